#include "terminal/image_bmp.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint32_t kCoreHeaderSize = 12;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kOs2HeaderSize = 64;
constexpr uint32_t kRgb = 0;
constexpr uint32_t kRle8 = 1;
constexpr uint32_t kRle4 = 2;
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
    bool os2 = false;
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
    // The OS/2 2.x header starts with the Windows fields and adds its own.
    layout.os2 = headerSize == kOs2HeaderSize;
    if ((!IsInfoHeaderSize(headerSize) && !layout.os2) || size - pos < headerSize)
        return false;
    layout.width = int32_t(ReadU32(data + pos + 4));
    layout.height = int32_t(ReadU32(data + pos + 8));
    layout.bitCount = ReadU16(data + pos + 14);
    layout.compression = ReadU32(data + pos + 16);
    layout.colorsUsed = ReadU32(data + pos + 32);
    layout.maskOffset = pos + kInfoHeaderSize;
    layout.tableOffset = pos + headerSize;
    // OS/2 numbers its own compressions from 3 (Huffman, 24-bit runs).
    if (layout.os2 && layout.compression > kRle4)
        return false;
    // A plain info header is followed by its three masks; longer headers hold them.
    if (headerSize == kInfoHeaderSize && layout.compression == kBitFields)
        layout.tableOffset += 12;
    return true;
}

// One colour channel of a pixel: where its mask sits and how wide it is.
struct Channel {
    uint32_t mask = 0;
    int shift = 0;
    int bits = 0;

    explicit Channel(uint32_t m) : mask(m)
    {
        if (mask == 0)
            return;
        while (!(mask >> shift & 1))
            ++shift;
        while (bits + shift < 32 && (mask >> (shift + bits) & 1))
            ++bits;
    }
    // The channel as 8 bits: wider fields keep their top bits, narrower ones
    // move up (5 bits become v << 3).
    uint8_t Of(uint32_t pixel) const
    {
        if (bits == 0)
            return 0;
        const uint32_t value = (pixel & mask) >> shift;
        return uint8_t(bits >= 8 ? value >> (bits - 8) : value << (8 - bits));
    }
};

// Red, green and blue masks of a 16- or 32-bit picture; false when the
// compression does not allow any.
bool ReadMasks(const uint8_t* data, size_t size, const BmpLayout& layout, uint32_t masks[3])
{
    if (layout.compression == kRgb) {
        const bool sixteen = layout.bitCount == 16;
        masks[0] = sixteen ? 0x7c00 : 0xff0000;
        masks[1] = sixteen ? 0x03e0 : 0x00ff00;
        masks[2] = sixteen ? 0x001f : 0x0000ff;
        return true;
    }
    if (layout.compression != kBitFields || layout.os2 || layout.maskOffset + 12 > size)
        return false;
    for (int i = 0; i < 3; ++i)
        masks[i] = ReadU32(data + layout.maskOffset + size_t(4 * i));
    return true;
}

// 16- and 32-bit pixels through their masks to b, g, r.
void ExpandRow(const uint8_t* in, uint8_t* out, int width, int bitCount, const Channel channels[3])
{
    for (int x = 0; x < width; ++x, out += 3) {
        const uint32_t pixel = bitCount == 16 ? ReadU16(in + x * 2) : ReadU32(in + x * 4);
        out[0] = channels[2].Of(pixel);
        out[1] = channels[1].Of(pixel);
        out[2] = channels[0].Of(pixel);
    }
}

// Run-length coded indexes into 8-bit rows (bottom row first, as stored).
// Pixels the runs skip or never reach keep index 0; a run past the row's
// end is cut; coding that stops early leaves the rest as it is.
void DecodeRuns(const uint8_t* in, size_t size, bool nibbles, uint8_t* bits, size_t rowBytes, int width,
                int height)
{
    int x = 0;
    int y = 0;
    auto put = [&](uint8_t index) {
        if (x < width && y < height)
            bits[size_t(y) * rowBytes + size_t(x)] = index;
        ++x;
    };
    size_t pos = 0;
    while (pos + 2 <= size && y < height) {
        const unsigned count = in[pos];
        const uint8_t value = in[pos + 1];
        pos += 2;
        if (count > 0) {
            for (unsigned i = 0; i < count && x < width; ++i)
                put(nibbles ? uint8_t(i % 2 ? value & 0x0f : value >> 4) : value);
        } else if (value == 0) {
            x = 0;
            ++y;
        } else if (value == 1) {
            return;
        } else if (value == 2) {
            if (pos + 2 > size)
                return;
            x = std::min(x + in[pos], width);
            y = std::min(y + in[pos + 1], height);
            pos += 2;
        } else {
            const size_t bytes = nibbles ? (value + 1u) / 2 : value;
            if (size - pos < bytes)
                return;
            for (unsigned i = 0; i < value && x < width; ++i) {
                const uint8_t byte = in[pos + (nibbles ? i / 2 : i)];
                put(nibbles ? uint8_t(i % 2 ? byte & 0x0f : byte >> 4) : byte);
            }
            // Absolute runs end on a 16-bit boundary.
            pos += bytes + bytes % 2;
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
    const bool runs = (layout.compression == kRle8 && bitCount == 8) || (layout.compression == kRle4 && bitCount == 4);
    uint32_t masks[3] = {};
    if (bitCount == 16 || bitCount == 32) {
        if (!ReadMasks(data, size, layout, masks))
            return false;
    } else if (layout.compression != kRgb && !runs) {
        // Embedded JPEG or PNG pictures, and codings that do not fit the depth.
        return false;
    }
    // Run-length pictures are stored bottom row first.
    if (runs && topDown)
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
    const uint64_t bitsBytes = runs ? 2 : uint64_t(srcRowBytes) * uint64_t(height);
    if (bitsOffset > size || size - bitsOffset < bitsBytes)
        return false;

    // Run-length pictures are decoded to one index a byte.
    const int depth = runs ? 8 : bitCount <= 8 ? bitCount : 24;
    if (!Create(width, int(height), depth))
        return false;

    uint8_t* bits = GetBits();
    const size_t rowBytes = size_t(GetEffWidth());
    if (runs) {
        std::memset(bits, 0, rowBytes * size_t(height));
        DecodeRuns(data + bitsOffset, size - bitsOffset, layout.compression == kRle4, bits, rowBytes, width,
                   int(height));
    } else {
        const Channel channels[3] = {Channel(masks[0]), Channel(masks[1]), Channel(masks[2])};
        for (int64_t r = 0; r < height; ++r) {
            const uint8_t* in = data + bitsOffset + size_t(r) * srcRowBytes;
            uint8_t* out = bits + size_t(topDown ? height - 1 - r : r) * rowBytes;
            if (bitCount == 16 || bitCount == 32)
                ExpandRow(in, out, width, bitCount, channels);
            else
                std::memcpy(out, in, rowBytes);
        }
    }

    if (bitCount <= 8) {
        // Entries past what the depth can address are never used.
        const size_t entries = std::min<size_t>(size_t(colors), size_t{1} << depth);
        ImagePalette palette(entries);
        for (size_t i = 0; i < entries; ++i) {
            const uint8_t* entry = data + layout.tableOffset + i * layout.tableEntrySize;
            palette[i] = PaletteEntry{entry[2], entry[1], entry[0], 0};
        }
        SetPalette(std::move(palette));
    }
    return true;
}
