#include "terminal/image_png.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstdlib>

#include "tests/terminal/image_fixtures.h"

namespace {

using zelto::test::PixelFromTop;
using zelto::test::ReadPictureFixture;

using Bytes = std::vector<uint8_t>;

bool ReadPng(CImagePNG& png, const Bytes& bytes)
{
    return png.ReadImageData(bytes.data(), bytes.size());
}

// Red, green, blue, alpha of every pixel, rows from the top, through
// libpng's simplified reader (a path of its own, without our transforms).
Bytes ReferenceRgba(const Bytes& file, int& width, int& height)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    EXPECT_NE(png_image_begin_read_from_memory(&image, file.data(), file.size()), 0);
    image.format = PNG_FORMAT_RGBA;
    Bytes pixels(PNG_IMAGE_SIZE(image));
    EXPECT_NE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr), 0);
    width = int(image.width);
    height = int(image.height);
    return pixels;
}

TEST(PngReaderTest, PicturesBecomeEightBitPaletteOrTwentyFourBit)
{
    const struct {
        const char* name;
        int depth;
        size_t paletteEntries; // 0: none
    } cases[] = {
        {"png_rgb.png", 24, 0},         {"png_rgb_interlaced.png", 24, 0}, {"png_rgb16.png", 24, 0},
        {"png_rgba.png", 24, 0},        {"png_rgba16.png", 24, 0},         {"png_grey1.png", 24, 0},
        {"png_grey2.png", 24, 0},       {"png_grey4.png", 24, 0},          {"png_grey8.png", 24, 0},
        {"png_grey16.png", 24, 0},      {"png_grey_alpha.png", 24, 0},     {"png_grey4_trns.png", 24, 0},
        {"png_palette1.png", 8, 2},     {"png_palette2.png", 8, 4},        {"png_palette4.png", 8, 16},
        {"png_palette8.png", 8, 256},   {"png_palette2_interlaced.png", 8, 4},
        {"png_palette_trns.png", 24, 0},
    };
    for (const auto& c : cases) {
        CImagePNG png;
        ASSERT_TRUE(ReadPng(png, ReadPictureFixture(c.name))) << c.name;
        EXPECT_EQ(png.GetWidth(), 17) << c.name;
        EXPECT_EQ(png.GetHeight(), 11) << c.name;
        EXPECT_EQ(png.GetDepth(), c.depth) << c.name;
        if (c.paletteEntries == 0) {
            EXPECT_EQ(png.GetPalette(), nullptr) << c.name;
            EXPECT_EQ(png.GetColorType(), 2) << c.name;
        } else {
            ASSERT_NE(png.GetPalette(), nullptr) << c.name;
            EXPECT_EQ(png.GetPalette()->size(), c.paletteEntries) << c.name;
            EXPECT_EQ(png.GetColorType(), 3) << c.name;
        }
    }
}

TEST(PngReaderTest, EightBitPicturesMatchTheReferenceWithAlphaOverTheBackground)
{
    for (const char* name : {"png_rgb.png", "png_rgb_interlaced.png", "png_rgba.png", "png_grey1.png",
                             "png_grey2.png", "png_grey4.png", "png_grey8.png", "png_grey_alpha.png",
                             "png_grey4_trns.png", "png_palette1.png", "png_palette4.png", "png_palette8.png",
                             "png_palette2_interlaced.png", "png_palette_trns.png"}) {
        SCOPED_TRACE(name);
        const Bytes file = ReadPictureFixture(name);
        int width = 0, height = 0;
        const Bytes rgba = ReferenceRgba(file, width, height);
        CImagePNG png;
        ASSERT_TRUE(ReadPng(png, file));
        int worst = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const uint8_t* in = &rgba[size_t(y * width + x) * 4];
                const int alpha = in[3];
                const int background[3] = {31, 127, 255};
                const uint32_t got = PixelFromTop(png, x, y);
                const int channels[3] = {int(got >> 16 & 0xff), int(got >> 8 & 0xff), int(got & 0xff)};
                for (int c = 0; c < 3; ++c) {
                    const int expected = (in[c] * alpha + background[c] * (255 - alpha) + 127) / 255;
                    worst = std::max(worst, std::abs(channels[c] - expected));
                }
            }
        EXPECT_LE(worst, 1);
    }
}

TEST(PngReaderTest, TransparentPixelsShowTheBackgroundColour)
{
    // The fixtures' first pixel is fully transparent.
    for (const char* name : {"png_rgba.png", "png_rgba16.png", "png_grey_alpha.png"}) {
        CImagePNG png;
        ASSERT_TRUE(ReadPng(png, ReadPictureFixture(name))) << name;
        EXPECT_EQ(PixelFromTop(png, 0, 0), 0xff1f7fffu) << name;
    }
}

// png_rgb.png with another size in its header (and a matching check value).
Bytes WithSize(uint32_t width, uint32_t height)
{
    Bytes bytes = ReadPictureFixture("png_rgb.png");
    for (int i = 0; i < 4; ++i) {
        bytes[16 + size_t(i)] = uint8_t(width >> (24 - 8 * i));
        bytes[20 + size_t(i)] = uint8_t(height >> (24 - 8 * i));
    }
    const uLong crc = crc32(0, bytes.data() + 12, 17);
    for (int i = 0; i < 4; ++i)
        bytes[29 + size_t(i)] = uint8_t(crc >> (24 - 8 * i));
    return bytes;
}

TEST(PngReaderTest, FailsOnDamagedOrOversizedFiles)
{
    const Bytes good = ReadPictureFixture("png_rgb.png");
    Bytes badCheck = good;
    badCheck[20] ^= 1;
    Bytes badData = good;
    badData[good.size() / 2] ^= 0x55;
    const struct {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"empty", {}},
        {"not a PNG", Bytes{'G', 'I', 'F', '8', '9', 'a', 0, 0}},
        {"signature only", Bytes(good.begin(), good.begin() + 8)},
        {"cut in half", Bytes(good.begin(), good.begin() + long(good.size() / 2))},
        {"header check value wrong", badCheck},
        {"damaged image data", badData},
        {"width beyond the limit", WithSize(100000, 11)},
        {"more pixels than a picture may hold", WithSize(30000, 30000)},
        {"zero width", WithSize(0, 11)},
    };
    for (const auto& c : cases) {
        CImagePNG png;
        EXPECT_FALSE(ReadPng(png, c.bytes)) << c.what;
    }
    CImagePNG none;
    EXPECT_FALSE(none.ReadImageData(nullptr, 0));
}

TEST(PngReaderTest, IgnoringChecksumsReadsPastAWrongOne)
{
    const Bytes good = ReadPictureFixture("png_rgb.png");
    Bytes wrongCheck = good;
    wrongCheck[29] ^= 0x80; // the header chunk's check value, not its data
    CImagePNG strict, lenient, reference;
    EXPECT_FALSE(ReadPng(strict, wrongCheck));
    lenient.SetIgnoreChecksums(true);
    ASSERT_TRUE(ReadPng(lenient, wrongCheck));
    ASSERT_TRUE(ReadPng(reference, good));
    EXPECT_EQ(lenient.GetDib(), reference.GetDib());
}

TEST(PngReaderTest, ThePictureEndingWithoutItsTrailerStillCounts)
{
    // IEND is the last 12 bytes; the picture is whole without them.
    const Bytes good = ReadPictureFixture("png_rgb.png");
    CImagePNG whole, cut;
    ASSERT_TRUE(ReadPng(whole, good));
    ASSERT_TRUE(ReadPng(cut, Bytes(good.begin(), good.end() - 12)));
    EXPECT_EQ(whole.GetDib(), cut.GetDib());
}

} // namespace
