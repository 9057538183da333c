#include "terminal/image.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstring>
#include <filesystem>

#include "terminal/image_gif.h"
#include "tests/support/temp_home.h"
#include "tests/terminal/image_fixtures.h"

namespace {

using zelto::test::PictureFixturePath;
using zelto::test::PixelFromTop;
using zelto::test::ReadPictureFixture;
using zelto::test::SurfaceBuffer;

BitmapInfoHeader HeaderOf(const CImageImpl& image)
{
    BitmapInfoHeader header;
    std::memcpy(&header, image.GetDib().data(), sizeof header);
    return header;
}

TEST(ImageTypeTest, ExtensionsAreFoundWithoutRegardToCase)
{
    const struct {
        const char* name;
        int type;
    } cases[] = {
        {"a.bmp", IMAGE_TYPE_BMP},   {"a.BMP", IMAGE_TYPE_BMP},  {"a.jpg", IMAGE_TYPE_JPG},
        {"a.JPG", IMAGE_TYPE_JPG},   {"a.jPg", IMAGE_TYPE_JPG},  {"a.Gif", IMAGE_TYPE_GIF},
        {"a.png", IMAGE_TYPE_PNG},   {"a.xpm", IMAGE_TYPE_XPM},  {"dir.x/a.b.PNG", IMAGE_TYPE_PNG},
        {"a", IMAGE_TYPE_UNKNOWN},   {"a.", IMAGE_TYPE_UNKNOWN}, {"a.jpeg", IMAGE_TYPE_UNKNOWN},
        {"a.jp", IMAGE_TYPE_UNKNOWN}, {"a.tif", IMAGE_TYPE_UNKNOWN},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindImageType(GetFileExtension(c.name)), c.type) << c.name;
}

TEST(ImageTypeTest, LoadPicksTheReaderByExtension)
{
    zelto::test::TempHome home;
    const auto copyAs = [&](const char* fixture, const char* name) {
        const auto path = home.Root() / name;
        std::filesystem::copy_file(PictureFixturePath(fixture), path);
        return path.string();
    };
    for (const char* name : {"upper.JPG", "lower.jpg", "mixed.jPg"}) {
        CImage picture;
        EXPECT_TRUE(picture.Load(copyAs("jpeg_rgb.jpg", name))) << name;
        EXPECT_EQ(picture.GetType(), IMAGE_TYPE_JPG);
        EXPECT_EQ(picture.GetWidth(), 48);
    }
    for (const char* name : {"picture.xpm", "picture", "picture."}) {
        CImage picture;
        EXPECT_FALSE(picture.Load(copyAs("jpeg_rgb.jpg", name))) << name;
        EXPECT_FALSE(picture.IsValid());
    }
    // A picture under the wrong extension goes to the wrong reader and fails.
    CImage misnamed;
    EXPECT_FALSE(misnamed.Load(copyAs("jpeg_rgb.jpg", "wrong.png")));
    // An explicit type overrides the extension.
    CImage typed;
    EXPECT_TRUE(typed.Load(copyAs("jpeg_rgb.jpg", "typed.png"), IMAGE_TYPE_JPG));

    CImage missing;
    EXPECT_FALSE(missing.Load((home.Root() / "absent.bmp").string()));
    EXPECT_FALSE(missing.Load(home.Root().string() + "/folder.gif"));
}

TEST(ImageTypeTest, LoadingAnotherTypeReplacesTheReader)
{
    CImage picture;
    ASSERT_TRUE(picture.Load(PictureFixturePath("gif_random.gif")));
    EXPECT_EQ(picture.GetWidth(), 37);
    ASSERT_TRUE(picture.Load(PictureFixturePath("png_rgb.png")));
    EXPECT_EQ(picture.GetType(), IMAGE_TYPE_PNG);
    EXPECT_EQ(picture.GetWidth(), 17);
    EXPECT_EQ(picture.GetDepth(), 24);
}

TEST(ImageCreateTest, BuildsTheDibLayout)
{
    const struct {
        int width, height, depth;
        int effWidth;
        uint32_t colorsUsed;
        int colorType;
    } cases[] = {
        {5, 3, 1, 4, 0, 0}, {9, 2, 4, 8, 16, 0}, {5, 3, 8, 8, 256, 0}, {5, 3, 24, 16, 0, 2}, {33, 1, 1, 8, 0, 0},
    };
    for (const auto& c : cases) {
        CImage picture;
        ASSERT_TRUE(picture.Create(c.width, c.height, c.depth)) << c.depth;
        EXPECT_EQ(picture.GetType(), IMAGE_TYPE_BMP);
        EXPECT_EQ(picture.GetEffWidth(), c.effWidth);
        EXPECT_EQ(picture.GetColorType(), c.colorType);
        const BitmapInfoHeader header = HeaderOf(*picture.GetImpl());
        EXPECT_EQ(header.size, 40u);
        EXPECT_EQ(header.width, c.width);
        EXPECT_EQ(header.height, c.height);
        EXPECT_EQ(header.planes, 1);
        EXPECT_EQ(header.bitCount, c.depth);
        EXPECT_EQ(header.compression, 0u);
        EXPECT_EQ(header.sizeImage, uint32_t(c.effWidth * c.height));
        EXPECT_EQ(header.clrUsed, c.colorsUsed);
        const size_t tableBytes = c.depth <= 8 ? (size_t{4} << c.depth) : 0;
        EXPECT_EQ(picture.GetImpl()->GetDib().size(), 40 + tableBytes + size_t(c.effWidth * c.height));
        EXPECT_EQ(picture.GetBits(), picture.GetImpl()->GetDib().data() + 40 + tableBytes);
    }
}

TEST(ImageCreateTest, RefusesSizesAndDepthsItCannotHold)
{
    const struct {
        int width, height, depth;
    } cases[] = {
        {0, 5, 8}, {5, 0, 8}, {-1, 5, 8}, {5, -1, 24}, {65536, 1, 8}, {1, 65536, 8},
        {20000, 20000, 24}, {5, 5, 2}, {5, 5, 16}, {5, 5, 32},
    };
    for (const auto& c : cases) {
        CImageImpl image;
        EXPECT_FALSE(image.Create(c.width, c.height, c.depth)) << c.width << "x" << c.height << "x" << c.depth;
        EXPECT_FALSE(image.IsValid());
        EXPECT_EQ(image.GetBits(), nullptr);
    }
}

TEST(ImageCreateTest, NewIndexedPicturesStartWithTheStandardColours)
{
    // 1-bit tables are not given the standard colours: both entries stay black.
    const struct {
        int depth;
        int index;
        uint32_t color;
    } cases[] = {{8, 0, 0xff000000}, {8, 1, 0xff800000}, {8, 7, 0xffc0c0c0}, {8, 9, 0xffff0000},
                 {8, 12, 0xff0000ff}, {8, 15, 0xffffffff}, {8, 16, 0xff000000}, {8, 255, 0xffffffff},
                 {4, 9, 0xffff0000}, {4, 15, 0xffffffff}, {1, 0, 0xff000000}, {1, 1, 0xff000000}};
    for (const auto& c : cases) {
        CImageImpl image;
        ASSERT_TRUE(image.Create(2, 1, c.depth));
        ASSERT_TRUE(image.SetPixelIndex(0, 0, c.index));
        EXPECT_EQ(PixelFromTop(image, 0, 0), c.color) << c.depth << "-bit index " << c.index;
    }
}

TEST(ImagePixelTest, IndexesArePackedWithinBytes)
{
    // depth, pixels set left to right, the first row bytes they make
    const struct {
        int depth;
        std::vector<int> indices;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {1, {1, 0, 1, 1, 0, 0, 0, 1, 1}, {0xb1, 0x80}},
        {4, {0xa, 0x3, 0xf}, {0xa3, 0xf0}},
        {8, {7, 200, 1}, {7, 200, 1}},
    };
    for (const auto& c : cases) {
        CImageImpl image;
        ASSERT_TRUE(image.Create(int(c.indices.size()), 2, c.depth));
        for (size_t x = 0; x < c.indices.size(); ++x)
            ASSERT_TRUE(image.SetPixelIndex(int(x), 1, c.indices[x]));
        const uint8_t* row = image.GetBits() + image.GetEffWidth();
        EXPECT_EQ(std::vector<uint8_t>(row, row + c.bytes.size()), c.bytes) << c.depth;
        for (size_t x = 0; x < c.indices.size(); ++x)
            EXPECT_EQ(image.GetPixelIndex(int(x), 1), c.indices[x]) << c.depth << " at " << x;
        // The other row is untouched.
        for (size_t x = 0; x < c.indices.size(); ++x)
            EXPECT_EQ(image.GetPixelIndex(int(x), 0), 0);
        EXPECT_FALSE(image.SetPixelIndex(0, 0, 1 << c.depth));
    }
}

TEST(ImagePixelTest, RefusesPixelsOutsideAndIndexesOfDeepPictures)
{
    CImageImpl image;
    ASSERT_TRUE(image.Create(3, 2, 8));
    for (auto [x, y] : {std::pair{-1, 0}, {3, 0}, {0, 2}, {0, -1}}) {
        EXPECT_FALSE(image.IsInside(x, y));
        EXPECT_EQ(image.GetPixelIndex(x, y), -1);
        EXPECT_FALSE(image.SetPixelIndex(x, y, 1));
        uint8_t r, g, b;
        EXPECT_FALSE(image.GetPixelColor(x, y, r, g, b));
        EXPECT_FALSE(image.SetPixelColor(x, y, 1, 2, 3));
    }
    CImageImpl deep;
    ASSERT_TRUE(deep.Create(3, 2, 24));
    EXPECT_EQ(deep.GetPixelIndex(1, 1), -1);
    EXPECT_FALSE(deep.SetPixelIndex(1, 1, 0));
    CImageImpl empty;
    EXPECT_EQ(empty.GetPixelIndex(0, 0), -1);
}

TEST(ImagePixelTest, ColoursOfDeepAndIndexedPictures)
{
    CImageImpl deep;
    ASSERT_TRUE(deep.Create(2, 2, 24));
    ASSERT_TRUE(deep.SetPixelColor(1, 0, 10, 20, 30));
    const uint8_t* pixel = deep.GetBits() + 3;
    EXPECT_EQ(pixel[0], 30); // stored blue, green, red
    EXPECT_EQ(pixel[1], 20);
    EXPECT_EQ(pixel[2], 10);
    uint8_t r, g, b;
    ASSERT_TRUE(deep.GetPixelColor(1, 0, r, g, b));
    EXPECT_EQ((std::array{r, g, b}), (std::array<uint8_t, 3>{10, 20, 30}));

    CImageImpl indexed;
    ASSERT_TRUE(indexed.Create(2, 2, 8));
    // Indexed rows cannot take a colour without a palette to choose from.
    EXPECT_FALSE(indexed.SetPixelColor(0, 0, 10, 20, 30));
    const uint8_t triples[] = {0, 0, 0, 250, 10, 10, 10, 250, 10};
    indexed.SetPaletteTriples(3, triples);
    ASSERT_TRUE(indexed.SetPixelColor(0, 0, 200, 40, 0));
    EXPECT_EQ(indexed.GetPixelIndex(0, 0), 1);
    ASSERT_TRUE(indexed.SetPixelColor(1, 0, 0, 255, 0));
    EXPECT_EQ(indexed.GetPixelIndex(1, 0), 2);
    ASSERT_TRUE(indexed.GetPixelColor(1, 0, r, g, b));
    EXPECT_EQ((std::array{r, g, b}), (std::array<uint8_t, 3>{10, 250, 10}));
}

TEST(ImagePaletteTest, AttachingAPaletteTurnsTheColourTableIntoIndexes)
{
    CImageImpl image;
    ASSERT_TRUE(image.Create(4, 1, 8));
    const uint8_t red[] = {1, 2, 3};
    image.SetPaletteRGB(3, red, nullptr, nullptr);
    ASSERT_NE(image.GetPalette(), nullptr);
    EXPECT_EQ(*image.GetPalette(), (ImagePalette{{1, 1, 1, 0}, {2, 2, 2, 0}, {3, 3, 3, 0}}));
    EXPECT_EQ(image.GetColorType(), 3);
    const uint8_t* table = image.GetDib().data() + 40;
    for (uint16_t i = 0; i < 3; ++i) {
        uint16_t index;
        std::memcpy(&index, table + i * 2, 2);
        EXPECT_EQ(index, i);
    }
    // An index beyond the palette draws black rather than reading past it.
    ASSERT_TRUE(image.SetPixelIndex(0, 0, 200));
    EXPECT_EQ(PixelFromTop(image, 0, 0), 0xff000000u);

    // A second palette simply replaces the first.
    const uint8_t triples[] = {9, 8, 7, 6, 5, 4};
    image.SetPaletteTriples(2, triples);
    EXPECT_EQ(*image.GetPalette(), (ImagePalette{{9, 8, 7, 0}, {6, 5, 4, 0}}));
}

TEST(ImagePaletteTest, NearestIndexAndEntryLookup)
{
    const ImagePalette palette{{0, 0, 0, 0}, {255, 255, 255, 0}, {255, 0, 0, 0}, {255, 0, 0, 0}};
    EXPECT_EQ(GetNearestIndex(palette, 10, 10, 10), 0);
    EXPECT_EQ(GetNearestIndex(palette, 240, 250, 230), 1);
    EXPECT_EQ(GetNearestIndex(palette, 200, 30, 30), 2); // the first of equals
    EXPECT_EQ(GetNearestIndex({}, 1, 2, 3), -1);
    uint8_t r = 0, g = 0, b = 0;
    EXPECT_TRUE(GetPaletteColor(palette, 2, r, g, b));
    EXPECT_EQ((std::array{r, g, b}), (std::array<uint8_t, 3>{255, 0, 0}));
    EXPECT_FALSE(GetPaletteColor(palette, 4, r, g, b));
    EXPECT_FALSE(GetPaletteColor(palette, -1, r, g, b));
    EXPECT_TRUE(CreatePaletteRGB(3, nullptr, nullptr, nullptr).empty());
    const uint8_t many[300] = {};
    EXPECT_EQ(CreatePaletteRGB(300, many, many, many).size(), 256u);
}

// A 3 x 2 picture: top row palette 1, 2, 3; bottom row 4, 5, 6.
void MakeSmallPicture(CImageImpl& image)
{
    ASSERT_TRUE(image.Create(3, 2, 8));
    const uint8_t triples[] = {0, 0, 0, 10, 0, 0, 20, 0, 0, 30, 0, 0, 40, 0, 0, 50, 0, 0, 60, 0, 0};
    image.SetPaletteTriples(7, triples);
    for (int x = 0; x < 3; ++x) {
        image.SetPixelIndex(x, 1, x + 1);
        image.SetPixelIndex(x, 0, x + 4);
    }
}

uint32_t Red(int value)
{
    return 0xff000000u | uint32_t(value) << 16;
}

TEST(ImageDrawTest, CopiesThePictureUprightAndClipped)
{
    CImageImpl image;
    MakeSmallPicture(image);
    const uint32_t fill = 0xff123456;

    SurfaceBuffer whole(5, 4, fill);
    ASSERT_TRUE(image.Draw(whole.Surface(), 1, 1));
    EXPECT_EQ(whole.At(1, 1), Red(10));
    EXPECT_EQ(whole.At(3, 1), Red(30));
    EXPECT_EQ(whole.At(1, 2), Red(40));
    EXPECT_EQ(whole.At(3, 2), Red(60));
    for (auto [x, y] : {std::pair{0, 0}, {4, 1}, {1, 3}, {0, 2}})
        EXPECT_EQ(whole.At(x, y), fill);

    SurfaceBuffer part(2, 2, fill);
    ASSERT_TRUE(image.Draw(part.Surface(), 0, 0, 1, 1, 2, 1));
    EXPECT_EQ(part.At(0, 0), Red(60));
    EXPECT_EQ(part.At(1, 0), fill);
    EXPECT_EQ(part.At(0, 1), fill);

    SurfaceBuffer clipped(2, 2, fill);
    ASSERT_TRUE(image.Draw(clipped.Surface(), -2, -1));
    EXPECT_EQ(clipped.At(0, 0), Red(60));
    EXPECT_EQ(clipped.At(1, 0), fill);

    // Far-off positions draw nothing and do not overflow.
    SurfaceBuffer untouched(2, 2, fill);
    ASSERT_TRUE(image.Draw(untouched.Surface(), INT_MAX - 1, INT_MIN + 1));
    ASSERT_TRUE(image.Stretch(untouched.Surface(), INT_MAX - 1, 0, INT_MAX, 2));
    for (auto [x, y] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}})
        EXPECT_EQ(untouched.At(x, y), fill);
    // A huge stretch is cut to the target: its left part shows the first column.
    SurfaceBuffer huge(2, 2, fill);
    ASSERT_TRUE(image.Stretch(huge.Surface(), 0, 0, INT_MAX, INT_MAX));
    EXPECT_EQ(huge.At(1, 1), Red(10));

    ImageSurface none;
    EXPECT_TRUE(image.Draw(none, 0, 0));
    EXPECT_FALSE(CImageImpl().Draw(whole.Surface(), 0, 0));
}

TEST(ImageStretchTest, ScalesWithNearestPixels)
{
    CImageImpl image;
    MakeSmallPicture(image);
    SurfaceBuffer target(6, 4, 0xff123456);
    ASSERT_TRUE(image.Stretch(target.Surface(), 0, 0, 6, 4));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(target.At(x, y), Red(10 * (x / 2 + 1 + (y / 2) * 3))) << x << "," << y;

    SurfaceBuffer source(4, 1, 0xff123456);
    ASSERT_TRUE(image.Stretch(source.Surface(), 0, 0, 4, 1, 1, 1, 2, 1));
    EXPECT_EQ(source.At(0, 0), Red(50));
    EXPECT_EQ(source.At(3, 0), Red(60));
}

TEST(ImageStretchTest, TheTransparentIndexLeavesTheTargetVisible)
{
    CImageImpl image;
    MakeSmallPicture(image);
    image.SetTransparentIndex(5);
    const uint32_t fill = 0xff123456;
    SurfaceBuffer target(6, 4, fill);
    ASSERT_TRUE(image.Stretch(target.Surface(), 0, 0, 6, 4));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) {
            const int index = x / 2 + 1 + (y / 2) * 3;
            EXPECT_EQ(target.At(x, y), index == 5 ? fill : Red(10 * index)) << x << "," << y;
        }
}

TEST(ImageStretchTest, AStretchedTransparentGifShowsTheTargetThrough)
{
    CImageGIF gif;
    const std::vector<uint8_t> file = ReadPictureFixture("gif_transparent.gif");
    ASSERT_TRUE(gif.ReadImageData(file.data(), file.size()));
    ASSERT_EQ(gif.GetTransparentIndex(), 5);
    const uint32_t fill = 0xff00ff00;
    SurfaceBuffer target(40, 24, fill);
    ASSERT_TRUE(gif.Stretch(target.Surface(), 0, 0, 40, 24));
    int seen = 0;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 40; ++x) {
            const int index = gif.GetPixelIndex(x / 2, gif.GetHeight() - 1 - y / 2);
            if (index == 5) {
                ++seen;
                EXPECT_EQ(target.At(x, y), fill) << x << "," << y;
            } else {
                EXPECT_EQ(target.At(x, y), PixelFromTop(gif, x / 2, y / 2)) << x << "," << y;
            }
        }
    EXPECT_GT(seen, 0);
}

} // namespace
