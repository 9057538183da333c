#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "hostfolio/menu_bitmap.h"

namespace {

void Put32(std::string& b, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b += char((v >> (8 * i)) & 0xFF);
}

void Put16(std::string& b, uint16_t v)
{
    b += char(v & 0xFF);
    b += char(v >> 8);
}

// A bitmap file: headers, then table and rows as given.
std::string Bitmap(int32_t width, int32_t height, uint16_t bits, uint32_t compression, uint32_t colorsUsed,
                   const std::string& tableAndRows)
{
    std::string b = "BM";
    Put32(b, uint32_t(54 + tableAndRows.size()));
    Put32(b, 0);
    Put32(b, 54);
    Put32(b, 40);
    Put32(b, uint32_t(width));
    Put32(b, uint32_t(height));
    Put16(b, 1);
    Put16(b, bits);
    Put32(b, compression);
    for (int i = 0; i < 3; ++i)
        Put32(b, 0);
    Put32(b, colorsUsed);
    Put32(b, 0);
    return b + tableAndRows;
}

TEST(MenuBitmapTest, DecodesTheTakenDepths)
{
    // 24 bits, two rows stored bottom up, 4-byte aligned rows.
    const std::string rows24 = std::string("\x00\x00\xFF" "\x00\xFF\x00" "\x00\x00", 8) +
                               std::string("\xFF\x00\x00" "\xFF\xFF\xFF" "\x00\x00", 8);
    auto bitmap = ParseMenuBitmap(Bitmap(2, 2, 24, 0, 0, rows24));
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->pixels, (std::vector<uint32_t>{0xFF0000FF, 0xFFFFFFFF, 0xFFFF0000, 0xFF00FF00}));

    // 1 bit with a two-colour table, top-down.
    std::string table;
    Put32(table, 0x000000);
    Put32(table, 0xABCDEF);
    bitmap = ParseMenuBitmap(Bitmap(3, -1, 1, 0, 0, table + std::string("\xA0\x00\x00\x00", 4)));
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->pixels, (std::vector<uint32_t>{0xFFABCDEF, 0xFF000000, 0xFFABCDEF}));

    // 16 bits with 5-6-5 masks.
    std::string masks;
    Put32(masks, 0xF800);
    Put32(masks, 0x07E0);
    Put32(masks, 0x001F);
    std::string row;
    Put16(row, 0xF800);
    Put16(row, 0x001F);
    bitmap = ParseMenuBitmap(Bitmap(2, 1, 16, 3, 0, masks + row));
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->pixels, (std::vector<uint32_t>{0xFFFF0000, 0xFF0000FF}));
}

TEST(MenuBitmapTest, RefusesWhatTheFileCannotHold)
{
    std::string table;
    for (int i = 0; i < 16; ++i)
        Put32(table, 0);
    const struct {
        const char* name;
        std::string file;
    } cases[] = {
        {"not a bitmap", "GIF89a" + std::string(60, '\0')},
        {"cut inside the headers", Bitmap(1, 1, 24, 0, 0, "").substr(0, 30)},
        {"rows cut short", Bitmap(4, 4, 24, 0, 0, std::string(20, '\0'))},
        {"a colour count past the file", Bitmap(1, 1, 8, 0, 0x10000000u, std::string(8, '\0'))},
        {"more colours than the depth has", Bitmap(1, 1, 4, 0, 17, table + std::string(4, '\0'))},
        {"2 bits per pixel", Bitmap(1, 1, 2, 0, 0, table + std::string(4, '\0'))},
        {"run-length compressed", Bitmap(1, 1, 8, 1, 1, table + std::string(4, '\0'))},
        {"a width past every screen", Bitmap(0x7FFFFFFF, 1, 24, 0, 0, std::string(16, '\0'))},
        {"no width", Bitmap(0, 1, 24, 0, 0, std::string(16, '\0'))},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(ParseMenuBitmap(c.file)) << c.name;
}

} // namespace
