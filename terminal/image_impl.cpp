#include "terminal/image_impl.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

// The 16 colours a new indexed DIB starts with, as blue, green, red.
constexpr uint8_t kStandardColors[16][3] = {
    {0, 0, 0},       {0, 0, 128},     {0, 128, 0},   {0, 128, 128},
    {128, 0, 0},     {128, 0, 128},   {128, 128, 0}, {192, 192, 192},
    {128, 128, 128}, {0, 0, 255},     {0, 255, 0},   {0, 255, 255},
    {255, 0, 0},     {255, 0, 255},   {255, 255, 0}, {255, 255, 255},
};

constexpr uint32_t kOpaque = 0xff000000u;
constexpr int kMaxPaletteEntries = 256;

bool IsSupportedDepth(int depth)
{
    return depth == 1 || depth == 4 || depth == 8 || depth == 24;
}

int ColorTableEntries(int depth)
{
    return depth <= 8 ? 1 << depth : 0;
}

uint32_t Rgb(uint8_t red, uint8_t green, uint8_t blue)
{
    return kOpaque | uint32_t{red} << 16 | uint32_t{green} << 8 | blue;
}

// The offsets i in [0, extent) for which origin + i lies in [0, limit).
struct VisibleRange {
    int first;
    int end;
};

VisibleRange Visible(int origin, int extent, int limit)
{
    const int64_t first = std::max<int64_t>(0, -int64_t(origin));
    const int64_t end = std::min<int64_t>(extent, int64_t(limit) - origin);
    return {int(first), int(std::max(first, end))};
}

// Resolves a -1 extent and clips [origin, origin + extent) to [0, limit).
bool ClipSpan(int& origin, int& extent, int limit)
{
    if (origin < 0 || origin >= limit)
        return false;
    if (extent < 0 || extent > limit - origin)
        extent = limit - origin;
    return extent > 0;
}

} // namespace

size_t DibRowBytes(int width, int depth)
{
    if (width <= 0 || width > CImageImpl::kMaxDimension || depth <= 0 || depth > 32)
        return 0;
    const uint64_t bits = uint64_t(width) * uint64_t(depth);
    return size_t((bits + 31) / 32 * 4);
}

std::vector<uint8_t> CreateDib(int depth, int width, int height)
{
    if (!IsSupportedDepth(depth) || height <= 0 || height > CImageImpl::kMaxDimension)
        return {};
    const uint64_t rowBytes = DibRowBytes(width, depth);
    const uint64_t imageBytes = rowBytes * uint64_t(height);
    if (rowBytes == 0 || imageBytes > CImageImpl::kMaxImageBytes)
        return {};
    const int entries = ColorTableEntries(depth);

    BitmapInfoHeader header{};
    header.size = sizeof(BitmapInfoHeader);
    header.width = width;
    header.height = height;
    header.planes = 1;
    header.bitCount = uint16_t(depth);
    header.sizeImage = uint32_t(imageBytes);
    header.clrUsed = depth == 4 ? 16 : depth == 8 ? 256 : 0;

    std::vector<uint8_t> dib(sizeof header + size_t(entries) * 4 + size_t(imageBytes), 0);
    std::memcpy(dib.data(), &header, sizeof header);
    // Only 4- and 8-bit tables start with the standard colours; a 1-bit
    // table stays black until a palette is attached.
    uint8_t* table = dib.data() + sizeof header;
    for (int i = 0; depth >= 4 && i < entries; ++i)
        std::memcpy(table + i * 4, kStandardColors[i % 16], 3);
    return dib;
}

void SetDibColorTable(std::vector<uint8_t>& dib, const ImagePalette& palette)
{
    if (dib.size() < sizeof(BitmapInfoHeader))
        return;
    BitmapInfoHeader header;
    std::memcpy(&header, dib.data(), sizeof header);
    const int count = std::min<int>(int(palette.size()), ColorTableEntries(header.bitCount));
    uint8_t* table = dib.data() + sizeof header;
    for (int i = 0; i < count; ++i) {
        const uint16_t index = uint16_t(i);
        std::memcpy(table + i * 2, &index, 2);
    }
}

ImagePalette CreatePaletteRGB(int count, const uint8_t* red, const uint8_t* green, const uint8_t* blue)
{
    if (!green)
        green = red;
    if (!blue)
        blue = green;
    if (!red || count <= 0)
        return {};
    count = std::min(count, kMaxPaletteEntries);
    ImagePalette palette(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        palette[size_t(i)] = PaletteEntry{red[i], green[i], blue[i], 0};
    return palette;
}

int GetNearestIndex(const ImagePalette& palette, uint8_t red, uint8_t green, uint8_t blue)
{
    int best = -1;
    int bestDistance = std::numeric_limits<int>::max();
    for (size_t i = 0; i < palette.size(); ++i) {
        const int dr = palette[i].red - red;
        const int dg = palette[i].green - green;
        const int db = palette[i].blue - blue;
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = int(i);
        }
    }
    return best;
}

bool GetPaletteColor(const ImagePalette& palette, int index, uint8_t& red, uint8_t& green, uint8_t& blue)
{
    if (index < 0 || size_t(index) >= palette.size())
        return false;
    red = palette[size_t(index)].red;
    green = palette[size_t(index)].green;
    blue = palette[size_t(index)].blue;
    return true;
}

bool CImageImpl::Create(int width, int height, int depth, int colorType)
{
    m_dib.clear();
    m_bits = nullptr;
    m_palette.reset();
    m_transparentIndex = -1;
    m_width = m_height = m_depth = m_effWidth = 0;
    m_colorType = 0;

    std::vector<uint8_t> dib = CreateDib(depth, width, height);
    if (dib.empty())
        return false;
    m_dib = std::move(dib);
    m_width = width;
    m_height = height;
    m_depth = depth;
    m_colorType = colorType >= 0 ? colorType : depth < 9 ? 0 : 2;
    m_effWidth = int(DibRowBytes(width, depth));
    m_bits = m_dib.data() + sizeof(BitmapInfoHeader) + size_t(ColorTableEntries(depth)) * 4;
    return true;
}

bool CImageImpl::ReadImage(const std::string&)
{
    return false;
}

bool CImageImpl::IsInside(int x, int y) const
{
    return x >= 0 && x < m_width && y >= 0 && y < m_height;
}

int CImageImpl::IndexAt(const uint8_t* row, int x) const
{
    switch (m_depth) {
    case 8:
        return row[x];
    case 4:
        return (row[x / 2] >> (x % 2 ? 0 : 4)) & 0x0f;
    default:
        return (row[x / 8] >> (7 - x % 8)) & 0x01;
    }
}

int CImageImpl::GetPixelIndex(int x, int y) const
{
    if (!IsValid() || !IsInside(x, y) || m_depth > 8)
        return -1;
    return IndexAt(m_bits + size_t(y) * size_t(m_effWidth), x);
}

bool CImageImpl::SetPixelIndex(int x, int y, int index)
{
    if (!IsValid() || !IsInside(x, y) || m_depth > 8 || index < 0 || index >= ColorTableEntries(m_depth))
        return false;
    uint8_t* row = m_bits + size_t(y) * size_t(m_effWidth);
    switch (m_depth) {
    case 8:
        row[x] = uint8_t(index);
        break;
    case 4: {
        const int shift = x % 2 ? 0 : 4;
        row[x / 2] = uint8_t((row[x / 2] & ~(0x0f << shift)) | index << shift);
        break;
    }
    default: {
        const int shift = 7 - x % 8;
        row[x / 8] = uint8_t((row[x / 8] & ~(1 << shift)) | index << shift);
        break;
    }
    }
    return true;
}

uint32_t CImageImpl::ColorOfIndex(int index) const
{
    if (m_palette) {
        uint8_t red = 0, green = 0, blue = 0;
        GetPaletteColor(*m_palette, index, red, green, blue); // black beyond the palette
        return Rgb(red, green, blue);
    }
    const uint8_t* quad = m_dib.data() + sizeof(BitmapInfoHeader) + size_t(index) * 4;
    return Rgb(quad[2], quad[1], quad[0]);
}

uint32_t CImageImpl::ColorAt(int x, int row) const
{
    const uint8_t* line = m_bits + size_t(row) * size_t(m_effWidth);
    if (m_depth == 24) {
        const uint8_t* pixel = line + size_t(x) * 3;
        return Rgb(pixel[2], pixel[1], pixel[0]);
    }
    return ColorOfIndex(IndexAt(line, x));
}

bool CImageImpl::GetPixelColor(int x, int y, uint8_t& red, uint8_t& green, uint8_t& blue) const
{
    if (!IsValid() || !IsInside(x, y))
        return false;
    const uint32_t color = ColorAt(x, y);
    red = uint8_t(color >> 16);
    green = uint8_t(color >> 8);
    blue = uint8_t(color);
    return true;
}

bool CImageImpl::SetPixelColor(int x, int y, uint8_t red, uint8_t green, uint8_t blue)
{
    if (!IsValid() || !IsInside(x, y))
        return false;
    if (m_depth <= 8) {
        // Indexed rows hold no colours: the nearest palette entry stands in.
        if (!m_palette)
            return false;
        return SetPixelIndex(x, y, GetNearestIndex(*m_palette, red, green, blue));
    }
    uint8_t* pixel = m_bits + size_t(y) * size_t(m_effWidth) + size_t(x) * 3;
    pixel[0] = blue;
    pixel[1] = green;
    pixel[2] = red;
    return true;
}

void CImageImpl::SetPalette(ImagePalette palette)
{
    if (palette.size() > size_t(kMaxPaletteEntries))
        palette.resize(size_t(kMaxPaletteEntries));
    m_palette = std::move(palette);
    m_colorType |= 3;
    if (IsValid())
        SetDibColorTable(m_dib, *m_palette);
}

void CImageImpl::SetPaletteRGB(int count, const uint8_t* red, const uint8_t* green, const uint8_t* blue)
{
    SetPalette(CreatePaletteRGB(count, red, green, blue));
}

void CImageImpl::SetPaletteTriples(int count, const uint8_t* triples)
{
    count = std::clamp(count, 0, kMaxPaletteEntries);
    ImagePalette palette(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        palette[size_t(i)] = PaletteEntry{triples[i * 3], triples[i * 3 + 1], triples[i * 3 + 2], 0};
    SetPalette(std::move(palette));
}

bool CImageImpl::Draw(ImageSurface& target, int x, int y, int width, int height, int srcX, int srcY) const
{
    if (!IsValid())
        return false;
    if (!target.pixels)
        return true;
    if (!ClipSpan(srcX, width, m_width) || !ClipSpan(srcY, height, m_height))
        return true;
    const VisibleRange rows = Visible(y, height, target.height);
    const VisibleRange columns = Visible(x, width, target.width);
    for (int j = rows.first; j < rows.end; ++j) {
        uint32_t* out = target.pixels + size_t(y + j) * size_t(target.stride);
        const int row = m_height - 1 - (srcY + j);
        for (int i = columns.first; i < columns.end; ++i)
            out[x + i] = ColorAt(srcX + i, row);
    }
    return true;
}

bool CImageImpl::Stretch(ImageSurface& target, int destX, int destY, int destWidth, int destHeight,
                         int srcX, int srcY, int srcWidth, int srcHeight) const
{
    if (!IsValid())
        return false;
    if (!target.pixels)
        return true;
    if (!ClipSpan(srcX, srcWidth, m_width) || !ClipSpan(srcY, srcHeight, m_height))
        return true;
    if (destWidth < 0)
        destWidth = srcWidth;
    if (destHeight < 0)
        destHeight = srcHeight;
    if (destWidth == 0 || destHeight == 0)
        return true;
    const bool transparent = m_transparentIndex >= 0 && m_depth <= 8;
    const VisibleRange rows = Visible(destY, destHeight, target.height);
    const VisibleRange columns = Visible(destX, destWidth, target.width);
    for (int j = rows.first; j < rows.end; ++j) {
        const int row = m_height - 1 - (srcY + int(int64_t(j) * srcHeight / destHeight));
        const uint8_t* line = m_bits + size_t(row) * size_t(m_effWidth);
        uint32_t* out = target.pixels + size_t(destY + j) * size_t(target.stride);
        for (int i = columns.first; i < columns.end; ++i) {
            const int x = srcX + int(int64_t(i) * srcWidth / destWidth);
            if (transparent && IndexAt(line, x) == m_transparentIndex)
                continue;
            out[destX + i] = ColorAt(x, row);
        }
    }
    return true;
}
