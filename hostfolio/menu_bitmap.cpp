#include "hostfolio/menu_bitmap.h"

#include <array>
#include <bit>
#include <cstring>

namespace {

constexpr size_t kFileHeader = 14;
constexpr size_t kInfoHeader = 40;
constexpr int64_t kMaxSide = 16384;
constexpr uint32_t kBiRgb = 0;
constexpr uint32_t kBiBitfields = 3;

uint32_t U32(std::string_view b, size_t at)
{
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
           uint32_t(uint8_t(b[at + 3])) << 24;
}

uint16_t U16(std::string_view b, size_t at) { return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8); }

// A channel under mask scaled to 8 bits.
uint32_t Channel(uint32_t value, uint32_t mask)
{
    if (!mask)
        return 0;
    const int shift = std::countr_zero(mask);
    const int bits = std::popcount(mask >> shift);
    const uint32_t v = (value & mask) >> shift;
    if (bits >= 8)
        return v >> (bits - 8);
    const uint32_t max = (1u << bits) - 1;
    return (v * 255 + max / 2) / max;
}

} // namespace

std::optional<MenuBitmap> ParseMenuBitmap(std::string_view file)
{
    if (file.size() < kFileHeader + kInfoHeader || file.substr(0, 2) != "BM")
        return std::nullopt;
    const std::string_view info = file.substr(kFileHeader);
    const uint32_t headerSize = U32(info, 0);
    const int64_t width = int32_t(U32(info, 4));
    const int64_t rawHeight = int32_t(U32(info, 8));
    const uint16_t bits = U16(info, 14);
    const uint32_t compression = U32(info, 16);
    const uint32_t colorsUsed = U32(info, 32);
    const int64_t height = rawHeight < 0 ? -rawHeight : rawHeight;
    if (headerSize < kInfoHeader || headerSize > info.size() || width <= 0 || height <= 0 || width > kMaxSide ||
        height > kMaxSide)
        return std::nullopt;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return std::nullopt;
    if (compression != kBiRgb && !(compression == kBiBitfields && (bits == 16 || bits == 32)))
        return std::nullopt;
    // The colour table: entries of 4 bytes, never more than the file holds.
    uint64_t tableEntries = 0;
    if (bits <= 8) {
        tableEntries = colorsUsed ? colorsUsed : (1u << bits);
        if (tableEntries > (1u << bits))
            return std::nullopt;
    } else {
        tableEntries = uint64_t(colorsUsed) + (compression == kBiBitfields ? 3 : 0);
    }
    const uint64_t tableAt = headerSize;
    if (tableAt + tableEntries * 4 > info.size())
        return std::nullopt;
    const uint64_t stride = ((uint64_t(width) * bits + 31) / 32) * 4;
    const uint64_t pixelsAt = tableAt + tableEntries * 4;
    if (pixelsAt + stride * uint64_t(height) > info.size())
        return std::nullopt;

    std::array<uint32_t, 3> masks = {0x7C00, 0x03E0, 0x001F};
    if (bits == 32)
        masks = {0x00FF0000, 0x0000FF00, 0x000000FF};
    if (compression == kBiBitfields) {
        // The masks follow a 40-byte header; a longer header holds them itself.
        const uint64_t maskAt = headerSize == kInfoHeader ? tableAt : kInfoHeader;
        for (size_t i = 0; i < 3; ++i)
            masks[i] = U32(info, maskAt + i * 4);
    }
    MenuBitmap bitmap;
    bitmap.width = int(width);
    bitmap.height = int(height);
    bitmap.pixels.resize(size_t(width * height));
    for (int64_t y = 0; y < height; ++y) {
        const int64_t sourceRow = rawHeight < 0 ? y : height - 1 - y;
        const std::string_view row = info.substr(pixelsAt + uint64_t(sourceRow) * stride, stride);
        for (int64_t x = 0; x < width; ++x) {
            uint32_t argb = 0;
            if (bits <= 8) {
                const uint64_t bit = uint64_t(x) * bits;
                const uint32_t index = (uint8_t(row[bit / 8]) >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
                const uint32_t entry = index < tableEntries ? U32(info, tableAt + index * 4) : 0;
                argb = 0xFF000000u | (entry & 0x00FFFFFFu);
            } else if (bits == 24) {
                const size_t at = size_t(x) * 3;
                argb = 0xFF000000u | uint32_t(uint8_t(row[at + 2])) << 16 | uint32_t(uint8_t(row[at + 1])) << 8 |
                       uint8_t(row[at]);
            } else {
                const uint32_t value = bits == 16 ? U16(row, size_t(x) * 2) : U32(row, size_t(x) * 4);
                argb = 0xFF000000u | Channel(value, masks[0]) << 16 | Channel(value, masks[1]) << 8 |
                       Channel(value, masks[2]);
            }
            bitmap.pixels[size_t(y * width + x)] = argb;
        }
    }
    return bitmap;
}
