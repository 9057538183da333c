#include "terminal/image_jpg.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/terminal/image_fixtures.h"

namespace {

using zelto::test::PixelFromTop;
using zelto::test::ReadPictureFixture;

using Bytes = std::vector<uint8_t>;

bool ReadJpeg(CImageJPG& jpeg, const Bytes& bytes)
{
    return jpeg.ReadImageData(bytes.data(), bytes.size());
}

int RedAt(const CImageImpl& image, int x, int y)
{
    return int(PixelFromTop(image, x, y) >> 16 & 0xff);
}

int LargestDifference(const CImageImpl& a, const CImageImpl& b, int rows)
{
    int worst = 0;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < a.GetWidth(); ++x) {
            const uint32_t p = PixelFromTop(a, x, y), q = PixelFromTop(b, x, y);
            for (int shift : {0, 8, 16})
                worst = std::max(worst, std::abs(int(p >> shift & 0xff) - int(q >> shift & 0xff)));
        }
    return worst;
}

TEST(JpegReaderTest, PicturesAppearUpright)
{
    // The fixture's red channel grows from 0 in the first scan line to 255 in the last.
    CImageJPG jpeg;
    ASSERT_TRUE(ReadJpeg(jpeg, ReadPictureFixture("jpeg_rgb.jpg")));
    ASSERT_EQ(jpeg.GetWidth(), 48);
    ASSERT_EQ(jpeg.GetHeight(), 32);
    EXPECT_EQ(jpeg.GetDepth(), 24);
    EXPECT_EQ(jpeg.GetColorType(), 2);
    EXPECT_LT(RedAt(jpeg, 24, 0), 16);
    EXPECT_GT(RedAt(jpeg, 24, 31), 239);
    // Green grows from left to right: red and blue are not swapped or mirrored.
    EXPECT_LT(int(PixelFromTop(jpeg, 0, 16) >> 8 & 0xff), 16);
    EXPECT_GT(int(PixelFromTop(jpeg, 47, 16) >> 8 & 0xff), 239);
}

TEST(JpegReaderTest, GreyPicturesBecomeColourPictures)
{
    CImageJPG jpeg;
    ASSERT_TRUE(ReadJpeg(jpeg, ReadPictureFixture("jpeg_grey.jpg")));
    EXPECT_EQ(jpeg.GetDepth(), 24);
    for (int y = 0; y < jpeg.GetHeight(); ++y)
        for (int x = 0; x < jpeg.GetWidth(); ++x) {
            const uint32_t pixel = PixelFromTop(jpeg, x, y);
            ASSERT_EQ(pixel >> 16 & 0xff, pixel & 0xff);
            ASSERT_EQ(pixel >> 8 & 0xff, pixel & 0xff);
        }
    EXPECT_LT(RedAt(jpeg, 0, 0), RedAt(jpeg, 0, 31));
}

TEST(JpegReaderTest, ProgressiveAndBaselineFilesAgree)
{
    CImageJPG baseline, progressive;
    ASSERT_TRUE(ReadJpeg(baseline, ReadPictureFixture("jpeg_rgb.jpg")));
    ASSERT_TRUE(ReadJpeg(progressive, ReadPictureFixture("jpeg_progressive.jpg")));
    EXPECT_LE(LargestDifference(baseline, progressive, baseline.GetHeight()), 8);
}

TEST(JpegReaderTest, ATruncatedFileKeepsItsFirstRows)
{
    const Bytes file = ReadPictureFixture("jpeg_rgb.jpg");
    CImageJPG whole, cut;
    ASSERT_TRUE(ReadJpeg(whole, file));
    ASSERT_TRUE(ReadJpeg(cut, Bytes(file.begin(), file.begin() + long(file.size() * 9 / 10))));
    EXPECT_EQ(LargestDifference(whole, cut, 8), 0);
}

// jpeg_rgb.jpg with another size in its frame header.
Bytes WithSize(unsigned width, unsigned height)
{
    Bytes bytes = ReadPictureFixture("jpeg_rgb.jpg");
    for (size_t i = 2; i + 9 < bytes.size(); ++i)
        if (bytes[i] == 0xff && bytes[i + 1] == 0xc0) {
            bytes[i + 5] = uint8_t(height >> 8);
            bytes[i + 6] = uint8_t(height);
            bytes[i + 7] = uint8_t(width >> 8);
            bytes[i + 8] = uint8_t(width);
            return bytes;
        }
    ADD_FAILURE() << "no frame header";
    return bytes;
}

TEST(JpegReaderTest, RefusesCmykDamagedAndOversizedFiles)
{
    const Bytes good = ReadPictureFixture("jpeg_rgb.jpg");
    const struct {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"CMYK", ReadPictureFixture("jpeg_cmyk.jpg")},
        {"empty", {}},
        {"not a JPEG", ReadPictureFixture("png_rgb.png")},
        {"only the start marker", Bytes{0xff, 0xd8}},
        {"cut inside the headers", Bytes(good.begin(), good.begin() + 100)},
        {"more pixels than a picture may hold", WithSize(65000, 65000)},
        {"zero height", WithSize(48, 0)},
    };
    for (const auto& c : cases) {
        CImageJPG jpeg;
        EXPECT_FALSE(ReadJpeg(jpeg, c.bytes)) << c.what;
        EXPECT_FALSE(jpeg.IsValid()) << c.what;
    }
    CImageJPG none;
    EXPECT_FALSE(none.ReadImageData(nullptr, 0));
}

} // namespace
