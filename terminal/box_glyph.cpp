#include "terminal/box_glyph.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

namespace {

constexpr uint8_t kNone = 0;
constexpr uint8_t kLight = 1;
constexpr uint8_t kDouble = 2;

// The weight of the line that leaves the centre towards each edge.
struct Arms {
    uint8_t up = kNone;
    uint8_t right = kNone;
    uint8_t down = kNone;
    uint8_t left = kNone;
};

struct LineChar {
    char32_t code;
    Arms arms;
};

constexpr LineChar kLineChars[] = {
    {0x2500, {0, 1, 0, 1}}, {0x2502, {1, 0, 1, 0}}, {0x250C, {0, 1, 1, 0}}, {0x2510, {0, 0, 1, 1}},
    {0x2514, {1, 1, 0, 0}}, {0x2518, {1, 0, 0, 1}}, {0x251C, {1, 1, 1, 0}}, {0x2524, {1, 0, 1, 1}},
    {0x252C, {0, 1, 1, 1}}, {0x2534, {1, 1, 0, 1}}, {0x253C, {1, 1, 1, 1}}, {0x2550, {0, 2, 0, 2}},
    {0x2551, {2, 0, 2, 0}}, {0x2552, {0, 2, 1, 0}}, {0x2553, {0, 1, 2, 0}}, {0x2554, {0, 2, 2, 0}},
    {0x2555, {0, 0, 1, 2}}, {0x2556, {0, 0, 2, 1}}, {0x2557, {0, 0, 2, 2}}, {0x2558, {1, 2, 0, 0}},
    {0x2559, {2, 1, 0, 0}}, {0x255A, {2, 2, 0, 0}}, {0x255B, {1, 0, 0, 2}}, {0x255C, {2, 0, 0, 1}},
    {0x255D, {2, 0, 0, 2}}, {0x255E, {1, 2, 1, 0}}, {0x255F, {2, 1, 2, 0}}, {0x2560, {2, 2, 2, 0}},
    {0x2561, {1, 0, 1, 2}}, {0x2562, {2, 0, 2, 1}}, {0x2563, {2, 0, 2, 2}}, {0x2564, {0, 2, 1, 2}},
    {0x2565, {0, 1, 2, 1}}, {0x2566, {0, 2, 2, 2}}, {0x2567, {1, 2, 0, 2}}, {0x2568, {2, 1, 0, 1}},
    {0x2569, {2, 2, 0, 2}}, {0x256A, {1, 2, 1, 2}}, {0x256B, {2, 1, 2, 1}}, {0x256C, {2, 2, 2, 2}},
};

class Canvas {
public:
    Canvas(int width, int height, uint8_t* coverage) : m_width(width), m_height(height), m_coverage(coverage)
    {
        std::memset(coverage, 0, size_t(width) * size_t(height));
    }
    // Inks columns [x0, x1) of rows [y0, y1), cut to the canvas.
    void Fill(int x0, int x1, int y0, int y1)
    {
        x0 = std::max(x0, 0);
        y0 = std::max(y0, 0);
        x1 = std::min(x1, m_width);
        y1 = std::min(y1, m_height);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                m_coverage[size_t(y) * size_t(m_width) + size_t(x)] = 255;
    }
    void Set(int x, int y) { Fill(x, x + 1, y, y + 1); }
    int Width() const { return m_width; }
    int Height() const { return m_height; }

private:
    int m_width;
    int m_height;
    uint8_t* m_coverage;
};

// Where the lines lie: a light line in the middle, a double one as two
// lines of the same thickness with a gap of that thickness between them.
struct Geometry {
    int t;     // line thickness
    int light; // first row (or column) of a light line
    int outer; // first row (or column) of the first line of a double one

    Geometry(int extent, int thickness)
        : t(thickness), light((extent - thickness) / 2), outer((extent - 3 * thickness) / 2)
    {
    }
    int LightEnd() const { return light + t; }
    int NearEnd() const { return outer + t; }      // end of the first double line
    int FarStart() const { return outer + 2 * t; } // start of the second one
    int FarEnd() const { return outer + 3 * t; }
};

// One axis of a junction: the arm towards the low edge (left or up), the
// one towards the high edge, and the weights across (before, after).
// Draws along the axis through `fill(from, to, band start, band end)`.
template <typename Fill>
void DrawAxis(uint8_t low, uint8_t high, uint8_t acrossLow, uint8_t acrossHigh, int extent, const Geometry& along,
              const Geometry& across, Fill fill)
{
    const bool acrossDouble = acrossLow == kDouble || acrossHigh == kDouble;
    const bool acrossBoth = acrossLow == kDouble && acrossHigh == kDouble;
    // A light arm ends on the near double line across when that runs
    // through, at the far one when it turns (a corner), else at the middle.
    auto lightEnd = [&]() {
        if (acrossBoth)
            return across.NearEnd();
        if (acrossDouble)
            return across.FarEnd();
        return across.LightEnd();
    };
    auto lightStart = [&]() {
        if (acrossBoth)
            return across.FarStart();
        if (acrossDouble)
            return across.outer;
        return across.light;
    };
    // Each line of a double arm: the inner one stops at the near line
    // across, the outer one goes round to the far line at a corner.
    auto doubleEnd = [&](uint8_t sameSide, uint8_t otherSide, bool throughOpposite) {
        if (sameSide == kDouble)
            return across.NearEnd();
        if (throughOpposite)
            return extent;
        if (otherSide == kDouble)
            return across.FarEnd();
        return across.LightEnd();
    };
    auto doubleStart = [&](uint8_t sameSide, uint8_t otherSide, bool throughOpposite) {
        if (sameSide == kDouble)
            return across.FarStart();
        if (throughOpposite)
            return 0;
        if (otherSide == kDouble)
            return across.outer;
        return across.light;
    };
    if (low == kLight)
        fill(0, high != kNone ? extent : lightEnd(), along.light, along.LightEnd());
    if (high == kLight)
        fill(low != kNone ? 0 : lightStart(), extent, along.light, along.LightEnd());
    if (low == kDouble) {
        fill(0, doubleEnd(acrossLow, acrossHigh, high != kNone), along.outer, along.NearEnd());
        fill(0, doubleEnd(acrossHigh, acrossLow, high != kNone), along.FarStart(), along.FarEnd());
    }
    if (high == kDouble) {
        fill(doubleStart(acrossLow, acrossHigh, low != kNone), extent, along.outer, along.NearEnd());
        fill(doubleStart(acrossHigh, acrossLow, low != kNone), extent, along.FarStart(), along.FarEnd());
    }
}

void DrawLines(Canvas& canvas, const Arms& arms, int thickness)
{
    const int w = canvas.Width();
    const int h = canvas.Height();
    const Geometry rows(h, thickness);
    const Geometry columns(w, thickness);
    // Horizontal arms: along x, the double lines across them are the
    // vertical ones (up is before the horizontal band, down after).
    DrawAxis(arms.left, arms.right, arms.up, arms.down, w, rows, columns,
             [&](int x0, int x1, int y0, int y1) { canvas.Fill(x0, x1, y0, y1); });
    DrawAxis(arms.up, arms.down, arms.left, arms.right, h, columns, rows,
             [&](int y0, int y1, int x0, int x1) { canvas.Fill(x0, x1, y0, y1); });
}

// A quarter of an ellipse through the middles of two edges, round the
// corner between them (cornerX, cornerY: 1 for the right or bottom edge).
void DrawArc(Canvas& canvas, int cornerX, int cornerY, int thickness)
{
    const int w = canvas.Width();
    const int h = canvas.Height();
    const double cx = (w - thickness) / 2 + thickness / 2.0;
    const double cy = (h - thickness) / 2 + thickness / 2.0;
    const double ox = cornerX ? w : 0;
    const double oy = cornerY ? h : 0;
    const double rx = std::abs(ox - cx);
    const double ry = std::abs(oy - cy);
    const double radius = (rx + ry) / 2;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const double px = x + 0.5;
            const double py = y + 0.5;
            // Only the quarter between the two edge middles.
            if ((cornerX ? px < cx - thickness / 2.0 : px > cx + thickness / 2.0) ||
                (cornerY ? py < cy - thickness / 2.0 : py > cy + thickness / 2.0))
                continue;
            const double d = std::hypot((px - ox) / rx, (py - oy) / ry);
            if (std::abs(d - 1) * radius <= thickness / 2.0)
                canvas.Set(x, y);
        }
    }
}

// A diagonal from corner to corner: rising (bottom left to top right) or falling.
void DrawDiagonal(Canvas& canvas, bool rising, int thickness)
{
    const double w = canvas.Width();
    const double h = canvas.Height();
    const double length = std::hypot(w, h);
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            const double px = x + 0.5;
            const double py = rising ? h - (y + 0.5) : y + 0.5;
            if (std::abs(px * h - py * w) / length <= thickness / 2.0 + 0.25)
                canvas.Set(x, y);
        }
    }
}

int Eighths(int extent, int n)
{
    return (extent * n + 4) / 8;
}

bool DrawBlock(Canvas& canvas, char32_t code)
{
    const int w = canvas.Width();
    const int h = canvas.Height();
    if (code >= 0x2581 && code <= 0x2588) { // lower eighths up to the full block
        canvas.Fill(0, w, h - Eighths(h, int(code - 0x2580)), h);
    } else if (code >= 0x2589 && code <= 0x258F) { // left seven eighths down to one
        canvas.Fill(0, Eighths(w, int(0x2590 - code)), 0, h);
    } else if (code == 0x2580) {
        canvas.Fill(0, w, 0, Eighths(h, 4));
    } else if (code == 0x2590) {
        canvas.Fill(w - Eighths(w, 4), w, 0, h);
    } else if (code == 0x2594) {
        canvas.Fill(0, w, 0, Eighths(h, 1));
    } else if (code == 0x2595) {
        canvas.Fill(w - Eighths(w, 1), w, 0, h);
    } else if (code >= 0x2591 && code <= 0x2593) {
        // Light, medium and dark shade: one, two or three pixels of four.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const bool even = (x + y) % 2 == 0;
                const bool ink = code == 0x2591 ? (even && y % 2 == 0)
                                 : code == 0x2592 ? even
                                                  : (even || y % 2 == 0);
                if (ink)
                    canvas.Set(x, y);
            }
    } else {
        return false;
    }
    return true;
}

} // namespace

bool DrawBoxGlyph(char32_t code, int width, int height, uint8_t* coverage)
{
    if (width <= 0 || height <= 0 || !coverage || code < 0x2500 || code > 0x259F)
        return false;
    // One pixel up to 24-pixel cells, thicker in larger ones; a double line
    // needs room for three thicknesses.
    const int thickness = std::max(1, std::min((height + 8) / 16, std::min(width, height) / 3));
    const auto line = std::find_if(std::begin(kLineChars), std::end(kLineChars),
                                   [code](const LineChar& c) { return c.code == code; });
    if (line != std::end(kLineChars)) {
        Canvas canvas(width, height, coverage);
        DrawLines(canvas, line->arms, thickness);
        return true;
    }
    if (code >= 0x256D && code <= 0x2570) { // arcs: ╭ ╮ ╯ ╰
        Canvas canvas(width, height, coverage);
        const int corner = int(code - 0x256D);
        DrawArc(canvas, corner == 0 || corner == 3 ? 1 : 0, corner <= 1 ? 1 : 0, thickness);
        return true;
    }
    if (code >= 0x2571 && code <= 0x2573) { // ╱ ╲ ╳
        Canvas canvas(width, height, coverage);
        if (code != 0x2572)
            DrawDiagonal(canvas, true, thickness);
        if (code != 0x2571)
            DrawDiagonal(canvas, false, thickness);
        return true;
    }
    Canvas canvas(width, height, coverage);
    return DrawBlock(canvas, code);
}
