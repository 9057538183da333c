#include "terminal/image_gif.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "tests/terminal/image_fixtures.h"

namespace {

using zelto::test::PictureFixturePath;
using zelto::test::ReadPictureFixture;

// The first image of a file as giflib decodes it, rows from the top.
struct GiflibImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
    std::vector<PaletteEntry> colors;
};

GiflibImage DecodeWithGiflib(const std::string& name)
{
    int error = 0;
    GifFileType* gif = DGifOpenFileName(PictureFixturePath(name).c_str(), &error);
    EXPECT_NE(gif, nullptr) << name;
    GiflibImage result;
    if (!gif)
        return result;
    EXPECT_EQ(DGifSlurp(gif), GIF_OK) << name;
    if (gif->ImageCount > 0) {
        const SavedImage& image = gif->SavedImages[0];
        result.width = image.ImageDesc.Width;
        result.height = image.ImageDesc.Height;
        // DGifSlurp has put the rows of interlaced images in place.
        result.pixels.assign(image.RasterBits, image.RasterBits + size_t(result.width) * size_t(result.height));
        const ColorMapObject* map = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
        for (int i = 0; map && i < map->ColorCount; ++i)
            result.colors.push_back({map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue, 0});
    }
    DGifCloseFile(gif, &error);
    return result;
}

std::vector<uint8_t> IndexesFromTop(const CImageImpl& image)
{
    std::vector<uint8_t> pixels;
    for (int y = image.GetHeight() - 1; y >= 0; --y)
        for (int x = 0; x < image.GetWidth(); ++x)
            pixels.push_back(uint8_t(image.GetPixelIndex(x, y)));
    return pixels;
}

bool ReadGif(CImageGIF& gif, const std::vector<uint8_t>& bytes)
{
    return gif.ReadImageData(bytes.data(), bytes.size());
}

TEST(GifReaderTest, DecodesLikeGiflib)
{
    for (const char* name : {"gif_random.gif", "gif_interlaced.gif", "gif_interlaced_short.gif",
                             "gif_local_table.gif", "gif_transparent.gif", "gif_full_table.gif"}) {
        SCOPED_TRACE(name);
        const GiflibImage expected = DecodeWithGiflib(name);
        CImageGIF gif;
        ASSERT_TRUE(ReadGif(gif, ReadPictureFixture(name)));
        ASSERT_TRUE(gif.IsValid());
        EXPECT_EQ(gif.GetWidth(), expected.width);
        EXPECT_EQ(gif.GetHeight(), expected.height);
        EXPECT_EQ(gif.GetDepth(), 8);
        EXPECT_EQ(gif.GetColorType(), 3);
        EXPECT_EQ(IndexesFromTop(gif), expected.pixels);
        ASSERT_NE(gif.GetPalette(), nullptr);
        const ImagePalette& palette = *gif.GetPalette();
        ASSERT_GE(palette.size(), expected.colors.size());
        for (size_t i = 0; i < expected.colors.size(); ++i) {
            if (int(i) != gif.GetTransparentIndex()) {
                EXPECT_EQ(palette[i], expected.colors[i]) << "entry " << i;
            }
        }
    }
}

TEST(GifReaderTest, InterlacedRowsFollowThePasses)
{
    // The fixture's first column holds each row's number; its rows were
    // written in the order 0, 8, 4, 2, 6, 1, 3, 5, 7, 9.
    CImageGIF gif;
    ASSERT_TRUE(ReadGif(gif, ReadPictureFixture("gif_interlaced.gif")));
    ASSERT_EQ(gif.GetHeight(), 10);
    for (int row = 0; row < 10; ++row)
        EXPECT_EQ(gif.GetPixelIndex(0, gif.GetHeight() - 1 - row), row);
}

TEST(GifReaderTest, TransparentSixteenColourTableGrowsToAWhitePadding)
{
    CImageGIF gif;
    ASSERT_TRUE(ReadGif(gif, ReadPictureFixture("gif_transparent.gif")));
    EXPECT_EQ(gif.GetTransparentIndex(), 5);
    const GiflibImage expected = DecodeWithGiflib("gif_transparent.gif");
    ASSERT_EQ(expected.colors.size(), 16u);
    const ImagePalette& palette = *gif.GetPalette();
    ASSERT_EQ(palette.size(), 256u);
    EXPECT_EQ(palette[5], (PaletteEntry{0, 0, 0, 0}));
    for (size_t i = 0; i < 16; ++i) {
        if (i != 5) {
            EXPECT_EQ(palette[i], expected.colors[i]);
        }
    }
    for (size_t i = 16; i < 256; ++i)
        EXPECT_EQ(palette[i], (PaletteEntry{255, 255, 255, 0})) << i;
}

TEST(GifReaderTest, WithoutTransparencyThePaletteKeepsTheTableSize)
{
    CImageGIF gif;
    ASSERT_TRUE(ReadGif(gif, ReadPictureFixture("gif_local_table.gif")));
    EXPECT_EQ(gif.GetTransparentIndex(), -1);
    EXPECT_EQ(gif.GetPalette()->size(), 8u); // the local table, not the global one of 4
}

// Header, logical screen of 2 x 2 without a colour table, then body.
std::vector<uint8_t> Gif(std::vector<uint8_t> body, const char* signature = "GIF89a")
{
    const std::string header = std::string(signature, 6) + std::string("\2\0\2\0\0\0\0", 7);
    body.insert(body.begin(), header.begin(), header.end());
    return body;
}

// An image descriptor of the given size and flags, then min code size and data.
std::vector<uint8_t> Image(int width, int height, std::vector<uint8_t> data, uint8_t flags = 0)
{
    std::vector<uint8_t> bytes = {',', 0, 0, 0, 0, uint8_t(width), uint8_t(width >> 8),
                                  uint8_t(height), uint8_t(height >> 8), flags};
    bytes.insert(bytes.end(), data.begin(), data.end());
    return bytes;
}

TEST(GifReaderTest, FilesWithoutAnImage)
{
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        bool ok;
    } cases[] = {
        {"trailer only", Gif({';'}), true},
        {"end of file after the header", Gif({}), true},
        {"extension, then the trailer", Gif({'!', 0xfe, 3, 'a', 'b', 'c', 0, ';'}), true},
        {"cut inside an extension", Gif({'!', 0xfe, 9, 'a'}), true},
        {"cut inside the image descriptor", Gif({',', 0, 0, 0}), true},
        {"GIF87a", Gif({';'}, "GIF87a"), true},
        {"not GIF8", Gif({';'}, "GIF9aa"), false},
        {"lower case", Gif({';'}, "gif89a"), false},
        {"shorter than a header", std::vector<uint8_t>{'G', 'I', 'F', '8', '9', 'a', 2, 0}, false},
        {"global table cut short", std::vector<uint8_t>{'G', 'I', 'F', '8', '9', 'a', 2, 0, 2, 0, 0x81, 0, 0, 1, 2}, false},
        {"empty image", Gif(Image(0, 2, {2, 0})), false},
    };
    for (const auto& c : cases) {
        CImageGIF gif;
        EXPECT_EQ(ReadGif(gif, c.bytes), c.ok) << c.what;
        EXPECT_FALSE(gif.IsValid()) << c.what;
    }
    CImageGIF none;
    EXPECT_FALSE(none.ReadImageData(nullptr, 0));
}

TEST(GifReaderTest, RefusesMinimumCodeSizesOutOfRange)
{
    // min code size, result
    const struct {
        uint8_t size;
        bool ok;
    } cases[] = {{0, false}, {1, false}, {2, true}, {9, true}, {10, false}, {255, false}};
    for (const auto& c : cases) {
        CImageGIF gif;
        // One sub-block with a clear code and the end code of 2-bit roots, 3 bits each.
        EXPECT_EQ(ReadGif(gif, Gif(Image(2, 2, {c.size, 1, 0x2c, 0}))), c.ok) << int(c.size);
    }
}

TEST(GifReaderTest, ATruncatedFileKeepsTheRowsItRead)
{
    const std::vector<uint8_t> file = ReadPictureFixture("gif_random.gif");
    CImageGIF full;
    ASSERT_TRUE(ReadGif(full, file));
    const std::vector<uint8_t> all = IndexesFromTop(full);
    const size_t width = size_t(full.GetWidth());

    CImageGIF cut;
    ASSERT_TRUE(ReadGif(cut, std::vector<uint8_t>(file.begin(), file.begin() + long(file.size() * 6 / 10))));
    ASSERT_TRUE(cut.IsValid());
    const std::vector<uint8_t> partial = IndexesFromTop(cut);
    const size_t rows = size_t(full.GetHeight());
    // The first quarter of the rows came before the cut, the last row after it.
    EXPECT_TRUE(std::equal(all.begin(), all.begin() + long(rows / 4 * width), partial.begin()));
    EXPECT_EQ(std::count(partial.end() - long(width), partial.end(), 0), long(width));
}

TEST(GifReaderTest, CodesAboveTheTableDoNotRunAway)
{
    // 2-bit roots: clear, 0, then codes 7 (beyond the next free slot, 6) and
    // 7 again, then the end code; 3-bit codes packed least significant first.
    // Each bad code is taken for the free slot: "00" then "000".
    const uint32_t codes[] = {4, 0, 7, 7, 5};
    std::vector<uint8_t> data;
    uint32_t bits = 0;
    int count = 0;
    for (uint32_t code : codes) {
        bits |= code << count;
        count += 3;
    }
    while (count > 0) {
        data.push_back(uint8_t(bits));
        bits >>= 8;
        count -= 8;
    }
    std::vector<uint8_t> stream = {2, uint8_t(data.size())};
    stream.insert(stream.end(), data.begin(), data.end());
    stream.push_back(0);
    CImageGIF gif;
    ASSERT_TRUE(ReadGif(gif, Gif(Image(6, 1, stream))));
    EXPECT_EQ(IndexesFromTop(gif), (std::vector<uint8_t>{0, 0, 0, 0, 0, 0}));
}

TEST(GifReaderTest, ReadingIsReentrant)
{
    const std::vector<uint8_t> full = ReadPictureFixture("gif_full_table.gif");
    const std::vector<uint8_t> random = ReadPictureFixture("gif_random.gif");
    CImageGIF reference;
    ASSERT_TRUE(ReadGif(reference, full));
    const std::vector<uint8_t> expected = IndexesFromTop(reference);

    std::vector<int> matches(4, 0);
    std::vector<std::thread> threads;
    for (size_t t = 0; t < matches.size(); ++t)
        threads.emplace_back([&, t] {
            for (int round = 0; round < 10; ++round) {
                CImageGIF gif;
                CImageGIF other;
                const bool ok = ReadGif(gif, full) && ReadGif(other, random);
                matches[t] += ok && IndexesFromTop(gif) == expected;
            }
        });
    for (auto& thread : threads)
        thread.join();
    for (int m : matches)
        EXPECT_EQ(m, 10);
}

} // namespace
