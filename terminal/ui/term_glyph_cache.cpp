#include "terminal/ui/term_glyph_cache.h"

#include <QFontMetrics>

#include <algorithm>
#include <cmath>

#include "terminal/box_glyph.h"

namespace {

// Tall and wide ideographs whose ink sets where double-byte characters sit.
constexpr char32_t kReferenceIdeographs[] = {0x4E2D, 0x81FA, 0x570B, 0x6587, 0x9F9C}; // 中臺國文龜
// Cells within this share of the font's own width keep the glyphs unscaled.
constexpr double kStretchTolerance = 0.05;

} // namespace

void CTermGlyphCache::SetFont(const QFont& font, int cellWidth, int cellHeight)
{
    m_painter.reset();
    m_glyphs.clear();
    m_font = font;
    m_nCellWidth = std::max(1, cellWidth);
    m_nCellHeight = std::max(1, cellHeight);
    const QFontMetrics metrics(font);
    // A full-width character spans two cells.
    const int ideograph = metrics.horizontalAdvance(QChar(kReferenceIdeographs[0]));
    m_dStretch = ideograph > 0 ? std::clamp(2.0 * m_nCellWidth / ideograph, 0.25, 4.0) : 1.0;
    if (std::abs(m_dStretch - 1.0) < kStretchTolerance)
        m_dStretch = 1.0;
    const int extent = metrics.ascent() + metrics.descent();
    m_nBaseline = extent <= m_nCellHeight ? (m_nCellHeight - extent) / 2 + metrics.ascent() : m_nCellHeight * 7 / 8;

    const int pixelSize = std::max(1, font.pixelSize());
    m_nMargin = 2 * std::max(static_cast<int>(pixelSize * std::max(1.0, m_dStretch)), m_nCellHeight) + 2 * m_nCellWidth;
    m_canvas = QImage(2 * m_nCellWidth + 2 * m_nMargin, m_nCellHeight + 2 * m_nMargin, QImage::Format_RGB32);

    // The ideographs' ink, centred in their cells, sets the wide baseline;
    // a font whose ideographs cannot fit is made smaller until they do.
    m_wideFont = font;
    QRect ink;
    for (int size = pixelSize; size >= 1; --size) {
        m_wideFont.setPixelSize(size);
        ink = QRect();
        for (char32_t code : kReferenceIdeographs) {
            const int advance = Advance(m_wideFont, code);
            ink |= InkBox(m_wideFont, code).translated((2 * m_nCellWidth - advance) / 2, 0);
        }
        if (ink.isEmpty() || (ink.height() <= m_nCellHeight && ink.width() <= 2 * m_nCellWidth))
            break;
    }
    m_nWideBaseline = ink.isEmpty() ? m_nBaseline : (m_nCellHeight - ink.height()) / 2 - ink.top();
    m_painter.reset();
}

QRect CTermGlyphCache::Rasterise(const QFont& font, char32_t code, QPoint pen)
{
    if (!m_painter) {
        m_painter = std::make_unique<QPainter>(&m_canvas);
        m_painter->setPen(Qt::white);
    }
    m_painter->resetTransform();
    m_painter->fillRect(m_canvas.rect(), Qt::black);
    m_painter->setFont(font);
    m_painter->translate(pen);
    m_painter->scale(m_dStretch, 1.0);
    // The raster engine draws at once: the pixels are read with it open.
    m_painter->drawText(QPoint(0, 0), QString::fromUcs4(&code, 1));
    // The canvas's size is read once: the scan visits every pixel.
    const int width = m_canvas.width();
    const int height = m_canvas.height();
    int left = width, top = height, right = -1, bottom = -1;
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(m_canvas.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            if (qGreen(line[x]) == 0)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

int CTermGlyphCache::Advance(const QFont& font, char32_t code) const
{
    return static_cast<int>(QFontMetrics(font).horizontalAdvance(QString::fromUcs4(&code, 1)) * m_dStretch + 0.5);
}

QRect CTermGlyphCache::InkBox(const QFont& font, char32_t code)
{
    const QPoint pen(m_nMargin, m_nMargin + m_nCellHeight);
    const QRect ink = Rasterise(font, code, pen);
    return ink.isEmpty() ? ink : ink.translated(-pen);
}

CTermGlyphCache::Glyph CTermGlyphCache::CopyBox(int width, QPoint origin) const
{
    Glyph glyph;
    glyph.width = width;
    glyph.coverage.assign(size_t(width) * size_t(m_nCellHeight), 0);
    for (int y = 0; y < m_nCellHeight; ++y) {
        const int sy = origin.y() + y;
        if (sy < 0 || sy >= m_canvas.height())
            continue;
        const auto* line = reinterpret_cast<const QRgb*>(m_canvas.constScanLine(sy));
        for (int x = 0; x < width; ++x) {
            const int sx = origin.x() + x;
            if (sx >= 0 && sx < m_canvas.width())
                glyph.coverage[size_t(y) * size_t(width) + size_t(x)] = uint8_t(qGreen(line[sx]));
        }
    }
    return glyph;
}

void CTermGlyphCache::RasteriseWide(char32_t code, Glyph& glyph)
{
    const int width = 2 * m_nCellWidth;
    const QRect box(m_nMargin, m_nMargin, width, m_nCellHeight);
    QFont font = m_wideFont;
    const int wideSize = std::max(1, m_wideFont.pixelSize());
    for (int size = wideSize; size >= 1; --size) {
        font.setPixelSize(size);
        const int advance = Advance(font, code);
        const int baseline = m_nWideBaseline * size / wideSize;
        const QRect ink = Rasterise(font, code, QPoint(box.left() + (width - advance) / 2, box.top() + baseline));
        if (ink.isEmpty()) {
            glyph = CopyBox(width, box.topLeft());
            return;
        }
        if (ink.width() > box.width() || ink.height() > box.height())
            continue;
        // Moved just enough to lie inside the cells.
        QPoint shift(0, 0);
        if (ink.left() < box.left())
            shift.rx() = box.left() - ink.left();
        else if (ink.right() > box.right())
            shift.rx() = box.right() - ink.right();
        if (ink.top() < box.top())
            shift.ry() = box.top() - ink.top();
        else if (ink.bottom() > box.bottom())
            shift.ry() = box.bottom() - ink.bottom();
        glyph = CopyBox(width, box.topLeft() - shift);
        return;
    }
    glyph = CopyBox(width, box.topLeft());
}

const CTermGlyphCache::Glyph* CTermGlyphCache::Get(char32_t code, int cells)
{
    const uint64_t key = (static_cast<uint64_t>(code) << 2) | static_cast<uint64_t>(cells);
    auto found = m_glyphs.find(key);
    if (found != m_glyphs.end())
        return &found->second;

    Glyph glyph;
    const int width = cells * m_nCellWidth;
    if (cells == 2) {
        glyph.width = width;
        glyph.coverage.resize(size_t(width) * size_t(m_nCellHeight));
        if (!DrawBoxGlyph(code, width, m_nCellHeight, glyph.coverage.data()))
            RasteriseWide(code, glyph);
    } else {
        // Narrower glyphs sit in the middle of their cell; nothing spills over.
        const int advance = Advance(m_font, code);
        Rasterise(m_font, code, QPoint(m_nMargin + std::max(0, (width - advance) / 2), m_nMargin + m_nBaseline));
        glyph = CopyBox(width, QPoint(m_nMargin, m_nMargin));
    }
    return &m_glyphs.emplace(key, std::move(glyph)).first->second;
}
