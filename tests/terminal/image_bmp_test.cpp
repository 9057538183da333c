#include "terminal/image_bmp.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>

#include "tests/terminal/image_fixtures.h"

namespace {

using zelto::test::PixelFromTop;
using zelto::test::ReadPictureFixture;

using Bytes = std::vector<uint8_t>;

std::vector<uint32_t> ColorsFromTop(const CImageImpl& image)
{
    std::vector<uint32_t> colors;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            colors.push_back(PixelFromTop(image, x, y));
    return colors;
}

bool ReadBmp(CImageBMP& bmp, const Bytes& bytes)
{
    return bmp.ReadImageData(bytes.data(), bytes.size());
}

std::vector<uint32_t> DecodeColors(const Bytes& bytes)
{
    CImageBMP bmp;
    EXPECT_TRUE(ReadBmp(bmp, bytes));
    return ColorsFromTop(bmp);
}

void Put32(Bytes& bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + size_t(i)] = uint8_t(value >> (8 * i));
}

uint32_t ReadU32At(const Bytes& bytes, size_t at)
{
    return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
           uint32_t(bytes[at + 3]) << 24;
}

// The same bitmap with a 124-byte (V5) info header.
Bytes WithLongHeader(Bytes bytes)
{
    bytes.insert(bytes.begin() + 54, 84, 0);
    Put32(bytes, 14, 124);
    Put32(bytes, 10, uint32_t(14 + 124 + 256 * 4));
    return bytes;
}

TEST(BmpReaderTest, LayoutsOfTheSamePictureDecodeAlike)
{
    const Bytes bmp8 = ReadPictureFixture("bmp_8.bmp");
    const Bytes bmp24 = ReadPictureFixture("bmp_24.bmp");
    const std::vector<uint32_t> colors8 = DecodeColors(bmp8);
    const std::vector<uint32_t> colors24 = DecodeColors(bmp24);
    ASSERT_EQ(colors8.size(), 13u * 7u);

    const struct {
        const char* what;
        Bytes bytes;
        const std::vector<uint32_t>& expected;
    } cases[] = {
        {"OS/2 header", ReadPictureFixture("bmp_os2_8.bmp"), colors8},
        {"no file header", Bytes(bmp8.begin() + 14, bmp8.end()), colors8},
        {"V5 header", WithLongHeader(bmp8), colors8},
        {"top-down rows", ReadPictureFixture("bmp_24_topdown.bmp"), colors24},
        {"32 bits", ReadPictureFixture("bmp_32.bmp"), colors24},
        {"32 bits with masks", ReadPictureFixture("bmp_32_bitfields.bmp"), colors24},
        {"32 bits with masks a byte higher", ReadPictureFixture("bmp_32_masks.bmp"), colors24},
        {"OS/2 2.x header", ReadPictureFixture("bmp_os2v2_8.bmp"), colors8},
        {"RLE8", ReadPictureFixture("bmp_rle8.bmp"), DecodeColors(ReadPictureFixture("bmp_8_runs.bmp"))},
        {"RLE4", ReadPictureFixture("bmp_rle4.bmp"), DecodeColors(ReadPictureFixture("bmp_4_runs.bmp"))},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodeColors(c.bytes), c.expected) << c.what;
}

TEST(BmpReaderTest, SixteenBitPixelsKeepTheBitsOfTheirMasks)
{
    // The 16-bit fixtures hold the 24-bit one's colours cut to 5 bits a
    // channel, or to 5-6-5 by their masks.
    const struct {
        const char* name;
        uint32_t kept;
    } cases[] = {{"bmp_16.bmp", 0xfff8f8f8}, {"bmp_16_565.bmp", 0xfff8fcf8}};
    for (const auto& c : cases) {
        std::vector<uint32_t> expected = DecodeColors(ReadPictureFixture("bmp_24.bmp"));
        for (uint32_t& color : expected)
            color &= c.kept;
        CImageBMP bmp;
        ASSERT_TRUE(ReadBmp(bmp, ReadPictureFixture(c.name))) << c.name;
        EXPECT_EQ(bmp.GetDepth(), 24) << c.name;
        EXPECT_EQ(ColorsFromTop(bmp), expected) << c.name;
    }
}

TEST(BmpReaderTest, RunsStopAtTheirRowAndSkippedPixelsStayIndexZero)
{
    // A 4 x 3 RLE8 picture: a run longer than its row, a delta over a pixel
    // and a row, an absolute run of three (padded), and the end of the
    // picture before the top row is reached.
    Bytes bytes = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    Bytes header(40, 0);
    Put32(header, 0, 40);
    Put32(header, 4, 4);
    Put32(header, 8, 3);
    header[12] = 1;
    header[14] = 8;
    Put32(header, 16, 1);
    Put32(header, 32, 4);
    bytes.insert(bytes.end(), header.begin(), header.end());
    for (uint8_t i = 0; i < 4; ++i)
        bytes.insert(bytes.end(), {uint8_t(10 * i), uint8_t(20 * i), uint8_t(30 * i), 0});
    Put32(bytes, 10, uint32_t(bytes.size()));
    const Bytes runs = {9, 1, 0, 0, 0, 2, 1, 0, 0, 3, 2, 3, 1, 0, 0, 1};
    bytes.insert(bytes.end(), runs.begin(), runs.end());

    CImageBMP bmp;
    ASSERT_TRUE(ReadBmp(bmp, bytes));
    auto color = [](int i) { return 0xff000000u | uint32_t(30 * i) << 16 | uint32_t(20 * i) << 8 | uint32_t(10 * i); };
    const std::vector<uint32_t> expected = {
        color(0), color(0), color(0), color(0), // never reached
        color(0), color(2), color(3), color(1), // after the delta
        color(1), color(1), color(1), color(1), // the long run, cut
    };
    EXPECT_EQ(ColorsFromTop(bmp), expected);
}

TEST(BmpReaderTest, IndexedPicturesKeepTheirDepthAndPalette)
{
    const struct {
        const char* name;
        int depth;
        size_t entries;
    } cases[] = {{"bmp_1.bmp", 1, 2}, {"bmp_4.bmp", 4, 16}, {"bmp_8.bmp", 8, 256}, {"bmp_os2_8.bmp", 8, 256}};
    for (const auto& c : cases) {
        CImageBMP bmp;
        ASSERT_TRUE(ReadBmp(bmp, ReadPictureFixture(c.name))) << c.name;
        EXPECT_EQ(bmp.GetDepth(), c.depth) << c.name;
        EXPECT_EQ(bmp.GetColorType(), 3) << c.name;
        ASSERT_NE(bmp.GetPalette(), nullptr) << c.name;
        EXPECT_EQ(bmp.GetPalette()->size(), c.entries) << c.name;
    }
    // The 1-bit fixture's two colours, as written.
    CImageBMP bmp;
    ASSERT_TRUE(ReadBmp(bmp, ReadPictureFixture("bmp_1.bmp")));
    EXPECT_EQ((*bmp.GetPalette())[0], (PaletteEntry{0x1e, 0x14, 0x0a, 0}));
    EXPECT_EQ((*bmp.GetPalette())[1], (PaletteEntry{0x32, 0x64, 0xc8, 0}));
}

TEST(BmpReaderTest, RefusesWhatItCannotReadSafely)
{
    const Bytes bmp4 = ReadPictureFixture("bmp_4.bmp");
    const Bytes bmp8 = ReadPictureFixture("bmp_8.bmp");
    const Bytes bmp24 = ReadPictureFixture("bmp_24.bmp");
    const Bytes masks = ReadPictureFixture("bmp_32_bitfields.bmp");
    const Bytes rle8 = ReadPictureFixture("bmp_rle8.bmp");
    const Bytes os2v2 = ReadPictureFixture("bmp_os2v2_8.bmp");
    const struct {
        const char* what;
        const Bytes& base;
        std::function<void(Bytes&)> change;
    } cases[] = {
        {"RLE8 on a 4-bit picture", bmp4, [](Bytes& b) { Put32(b, 30, 1); }},
        {"RLE4 on an 8-bit picture", bmp8, [](Bytes& b) { Put32(b, 30, 2); }},
        {"RLE8 rows top-down", rle8, [](Bytes& b) { Put32(b, 22, uint32_t(-7)); }},
        {"RLE8 without its runs", rle8, [](Bytes& b) { b.resize(ReadU32At(b, 10) + 1); }},
        {"embedded PNG", bmp24, [](Bytes& b) { Put32(b, 30, 5); }},
        {"masks on an 8-bit picture", bmp8, [](Bytes& b) { Put32(b, 30, 3); }},
        {"masks on a 24-bit picture", bmp24, [](Bytes& b) { Put32(b, 30, 3); }},
        {"masks cut off by the end of the file", masks, [](Bytes& b) { b.resize(60); }},
        {"OS/2 2.x Huffman coding", os2v2, [](Bytes& b) { Put32(b, 30, 3); }},
        {"257 colours", bmp8, [](Bytes& b) { Put32(b, 46, 257); }},
        {"a huge colour count", bmp24, [](Bytes& b) { Put32(b, 46, 0x40000000); }},
        {"zero width", bmp8, [](Bytes& b) { Put32(b, 18, 0); }},
        {"negative width", bmp8, [](Bytes& b) { Put32(b, 18, uint32_t(-13)); }},
        {"zero height", bmp8, [](Bytes& b) { Put32(b, 22, 0); }},
        {"most negative height", bmp8, [](Bytes& b) { Put32(b, 22, uint32_t(INT_MIN)); }},
        {"width beyond the limit", bmp24, [](Bytes& b) { Put32(b, 18, 70000); }},
        {"more pixels than the file holds", bmp24, [](Bytes& b) { Put32(b, 18, 60000); Put32(b, 22, 60000); }},
        {"rows beyond the file", bmp24, [](Bytes& b) { Put32(b, 22, 8); }},
        {"last byte missing", bmp24, [](Bytes& b) { b.pop_back(); }},
        {"colour table cut short", bmp8, [](Bytes& b) { b.resize(600); }},
        {"bits offset past the end", bmp24, [](Bytes& b) { Put32(b, 10, 100000); }},
        {"bits offset near the size limit", bmp24, [](Bytes& b) { Put32(b, 10, 0xfffffff0); }},
        {"header size 64 without the bytes it names", bmp8, [](Bytes& b) { Put32(b, 14, 64); b.resize(70); }},
        {"header size 20", bmp8, [](Bytes& b) { Put32(b, 14, 20); }},
        {"header longer than the file", bmp24, [](Bytes& b) { Put32(b, 14, 124); b.resize(100); }},
        {"2 bits per pixel", bmp8, [](Bytes& b) { b[28] = 2; }},
        {"48 bits per pixel", bmp24, [](Bytes& b) { b[28] = 48; }},
        {"only a file header", bmp8, [](Bytes& b) { b.resize(16); }},
    };
    for (const auto& c : cases) {
        Bytes bytes = c.base;
        c.change(bytes);
        CImageBMP bmp;
        EXPECT_FALSE(ReadBmp(bmp, bytes)) << c.what;
        EXPECT_FALSE(bmp.IsValid()) << c.what;
    }
    CImageBMP empty;
    EXPECT_FALSE(empty.ReadImageData(nullptr, 0));
    EXPECT_FALSE(ReadBmp(empty, Bytes{'B', 'M'}));
}

TEST(BmpReaderTest, ACoreHeaderWithADeepPixelFormatIsRefused)
{
    Bytes os2 = ReadPictureFixture("bmp_os2_8.bmp");
    os2[24] = 16; // bit count of the 12-byte header
    CImageBMP bmp;
    EXPECT_FALSE(ReadBmp(bmp, os2));
}

} // namespace
