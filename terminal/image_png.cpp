#include "terminal/image_png.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <vector>

// libpng reports errors by a long jump back to the setjmp of the function
// that called it. Only the functions below that contain a setjmp call
// libpng, and they hold nothing that needs a destructor.
namespace {

struct PngSource {
    const uint8_t* data;
    size_t size;
    size_t pos;
};

struct PngLayout {
    png_uint_32 width;
    png_uint_32 height;
    size_t rowBytes;
    int channels;
    int bitDepth;
    int paletteCount;
    uint8_t palette[256 * 3];
};

void ReadPngData(png_structp png, png_bytep out, size_t count)
{
    PngSource* source = static_cast<PngSource*>(png_get_io_ptr(png));
    if (source->size - source->pos < count)
        png_error(png, "truncated");
    std::memcpy(out, source->data + source->pos, count);
    source->pos += count;
}

void PngError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void PngWarning(png_structp, png_const_charp) {}

bool ReadPngHeader(png_structp png, png_infop info, PngLayout* layout)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_user_limits(png, CImageImpl::kMaxDimension, CImageImpl::kMaxDimension);
    png_read_info(png, info);
    const int colorType = png_get_color_type(png, info);
    const bool transparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (colorType == PNG_COLOR_TYPE_PALETTE && !transparency)
        png_set_packing(png);
    else
        png_set_expand(png);
    if ((colorType & PNG_COLOR_MASK_COLOR) == 0)
        png_set_gray_to_rgb(png);
    if ((colorType & PNG_COLOR_MASK_ALPHA) != 0 || transparency) {
        png_color_16 background{};
        background.red = 31;
        background.green = 127;
        background.blue = 255;
        png_set_background(png, &background, PNG_BACKGROUND_GAMMA_SCREEN, 0, 1.0);
    }
    png_set_strip_16(png);
    png_set_bgr(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);

    layout->width = png_get_image_width(png, info);
    layout->height = png_get_image_height(png, info);
    layout->rowBytes = png_get_rowbytes(png, info);
    layout->channels = png_get_channels(png, info);
    layout->bitDepth = png_get_bit_depth(png, info);
    layout->paletteCount = 0;
    png_colorp palette = nullptr;
    int count = 0;
    if (png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE &&
        png_get_PLTE(png, info, &palette, &count) != 0) {
        layout->paletteCount = count < 256 ? count : 256;
        for (int i = 0; i < layout->paletteCount; ++i) {
            layout->palette[i * 3] = palette[i].red;
            layout->palette[i * 3 + 1] = palette[i].green;
            layout->palette[i * 3 + 2] = palette[i].blue;
        }
    }
    return true;
}

bool ReadPngRows(png_structp png, png_bytepp rows)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_image(png, rows);
    return true;
}

// What follows the image data does not change the picture.
void ReadPngEnd(png_structp png)
{
    if (setjmp(png_jmpbuf(png)))
        return;
    png_read_end(png, nullptr);
}

} // namespace

bool CImagePNG::ReadImageData(const uint8_t* data, size_t size)
{
    if (!data)
        return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    PngSource source{data, size, 0};
    png_set_read_fn(png, &source, ReadPngData);
    if (m_bIgnoreChecksums)
        png_set_crc_action(png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);

    bool ok = false;
    PngLayout layout;
    if (ReadPngHeader(png, info, &layout) && layout.bitDepth == 8 &&
        (layout.channels == 3 || (layout.channels == 1 && layout.paletteCount > 0))) {
        const int depth = layout.channels * 8;
        ok = Create(int(layout.width), int(layout.height), depth,
                    layout.channels == 1 ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB) &&
             layout.rowBytes <= size_t(GetEffWidth());
    }
    if (ok) {
        if (layout.paletteCount > 0)
            SetPaletteTriples(layout.paletteCount, layout.palette);
        std::vector<png_bytep> rows(layout.height);
        for (png_uint_32 r = 0; r < layout.height; ++r)
            rows[r] = GetBits() + size_t(layout.height - 1 - r) * size_t(GetEffWidth());
        ok = ReadPngRows(png, rows.data());
        if (ok)
            ReadPngEnd(png);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return ok;
}
