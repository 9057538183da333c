#include "terminal/image_bmp.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint32_t kCoreHeaderSize = 12;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kRgb = 0;
constexpr uint32_t kBitFields = 3;

uint16_t ReadU16(const uint8_t* p)
{
    return uint16_t(p[0] | p[1] << 8);
}

uint32_t ReadU32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

struct BmpLayout {
    int64_t width = 0;
    int64_t height = 0; // negative for top-down rows
    int bitCount = 0;
    uint32_t compression = kRgb;
    uint32_t colorsUsed = 0;
    size_t tableEntrySize = 4;
    size_t tableOffset = 0;
    size_t maskOffset = 0;
};

bool IsInfoHeaderSize(uint32_t size)
{
    // BITMAPINFOHEADER and its longer successors (with masks, V4, V5).
    return size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
}

bool ReadInfoHeader(const uint8_t* data, size_t size, size_t pos, BmpLayout& layout)
{
    if (size - pos < 4)
        return false;
    const uint32_t headerSize = ReadU32(data + pos);
    if (headerSize == kCoreHeaderSize) {
        if (size - pos < kCoreHeaderSize)
            return false;
        layout.width = ReadU16(data + pos + 4);
        layout.height = ReadU16(data + pos + 6);
        layout.bitCount = ReadU16(data + pos + 10);
        layout.tableEntrySize = 3;
        layout.tableOffset = pos + kCoreHeaderSize;
        return layout.bitCount == 1 || layout.bitCount == 4 || layout.bitCount == 8 || layout.bitCount == 24;
    }
    if (!IsInfoHeaderSize(headerSize) || size - pos < headerSize)
        return false;
    layout.width = int32_t(ReadU32(data + pos + 4));
    layout.height = int32_t(ReadU32(data + pos + 8));
    layout.bitCount = ReadU16(data + pos + 14);
    layout.compression = ReadU32(data + pos + 16);
    layout.colorsUsed = ReadU32(data + pos + 32);
    layout.maskOffset = pos + kInfoHeaderSize;
    layout.tableOffset = pos + headerSize;
    // A plain info header is followed by its three masks; longer headers hold them.
    if (headerSize == kInfoHeaderSize && layout.compression == kBitFields)
        layout.tableOffset += 12;
    return true;
}

// Only masks that describe the plain layouts are accepted.
bool HasPlainMasks(const uint8_t* data, size_t size, const BmpLayout& layout)
{
    if (layout.maskOffset + 12 > size)
        return false;
    const uint32_t red = ReadU32(data + layout.maskOffset);
    const uint32_t green = ReadU32(data + layout.maskOffset + 4);
    const uint32_t blue = ReadU32(data + layout.maskOffset + 8);
    if (layout.bitCount == 16)
        return red == 0x7c00 && green == 0x03e0 && blue == 0x001f;
    return layout.bitCount == 32 && red == 0xff0000 && green == 0x00ff00 && blue == 0x0000ff;
}

// 16-bit pixels are x1r5g5b5, 32-bit ones b, g, r, x; both become b, g, r.
void ExpandRow(const uint8_t* in, uint8_t* out, int width, int bitCount)
{
    for (int x = 0; x < width; ++x, out += 3) {
        if (bitCount == 16) {
            const unsigned pixel = ReadU16(in + x * 2);
            out[0] = uint8_t((pixel & 0x1f) << 3);
            out[1] = uint8_t((pixel >> 5 & 0x1f) << 3);
            out[2] = uint8_t((pixel >> 10 & 0x1f) << 3);
        } else {
            std::memcpy(out, in + x * 4, 3);
        }
    }
}

} // namespace

bool CImageBMP::ReadImageData(const uint8_t* data, size_t size)
{
    if (!data)
        return false;
    size_t pos = 0;
    size_t bitsOffset = 0;
    if (size >= 14 && data[0] == 'B' && data[1] == 'M') {
        bitsOffset = ReadU32(data + 10);
        pos = 14;
    }
    BmpLayout layout;
    if (!ReadInfoHeader(data, size, pos, layout))
        return false;
    const bool topDown = layout.height < 0;
    const int64_t height = topDown ? -layout.height : layout.height;
    if (layout.width <= 0 || layout.width > kMaxDimension || height <= 0 || height > kMaxDimension)
        return false;
    const int width = int(layout.width);
    const int bitCount = layout.bitCount;
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 && bitCount != 32)
        return false;
    // Run-length and other compressed pictures are not read.
    if (layout.compression != kRgb &&
        !(layout.compression == kBitFields && HasPlainMasks(data, size, layout)))
        return false;

    uint64_t colors = layout.colorsUsed;
    if (colors == 0 && bitCount <= 8)
        colors = uint64_t{1} << bitCount;
    if (colors > 256)
        return false;
    const uint64_t tableBytes = colors * layout.tableEntrySize;
    if (layout.tableOffset > size || size - layout.tableOffset < tableBytes)
        return false;
    if (bitsOffset == 0)
        bitsOffset = layout.tableOffset + size_t(tableBytes);

    const size_t srcRowBytes = DibRowBytes(width, bitCount);
    const uint64_t bitsBytes = uint64_t(srcRowBytes) * uint64_t(height);
    if (bitsOffset > size || size - bitsOffset < bitsBytes)
        return false;

    const int depth = bitCount <= 8 ? bitCount : 24;
    if (!Create(width, int(height), depth))
        return false;

    uint8_t* bits = GetBits();
    const size_t rowBytes = size_t(GetEffWidth());
    for (int64_t r = 0; r < height; ++r) {
        const uint8_t* in = data + bitsOffset + size_t(r) * srcRowBytes;
        uint8_t* out = bits + size_t(topDown ? height - 1 - r : r) * rowBytes;
        if (bitCount == 16 || bitCount == 32)
            ExpandRow(in, out, width, bitCount);
        else
            std::memcpy(out, in, rowBytes);
    }

    if (bitCount <= 8) {
        // Entries past what the depth can address are never used.
        const size_t entries = std::min<size_t>(size_t(colors), size_t{1} << bitCount);
        ImagePalette palette(entries);
        for (size_t i = 0; i < entries; ++i) {
            const uint8_t* entry = data + layout.tableOffset + i * layout.tableEntrySize;
            palette[i] = PaletteEntry{entry[2], entry[1], entry[0], 0};
        }
        SetPalette(std::move(palette));
    }
    return true;
}
