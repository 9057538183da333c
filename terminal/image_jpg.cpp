#include "terminal/image_jpg.h"

#include <cstdio> // jpeglib.h needs FILE and size_t first
#include <jpeglib.h>

#include <csetjmp>

// libjpeg reports errors through JpegErrorExit, which jumps back to the
// setjmp of the function that called the library. Only the functions below
// with a setjmp call libjpeg, and they hold nothing that needs a destructor.
namespace {

// Progressive files can ask for endless scans, each a pass over the picture.
constexpr int kMaxScans = 256;

struct JpegErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

struct JpegDecoder {
    jpeg_decompress_struct info;
    JpegErrorManager error;
    jpeg_progress_mgr progress;
};

[[noreturn]] void JpegErrorExit(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegErrorManager*>(info->err)->jump, 1);
}

void JpegDropMessage(j_common_ptr) {}

void JpegLimitScans(j_common_ptr info)
{
    const auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
    if (decompress->input_scan_number > kMaxScans)
        JpegErrorExit(info);
}

// Creates the decompressor on the file's bytes and starts it, with BGR rows.
// False when the file is unreadable, CMYK or too large; the decoder must be
// destroyed afterwards either way.
bool StartJpeg(JpegDecoder* decoder, const uint8_t* data, size_t size)
{
    decoder->info.err = jpeg_std_error(&decoder->error.base);
    decoder->error.base.error_exit = JpegErrorExit;
    decoder->error.base.output_message = JpegDropMessage;
    if (setjmp(decoder->error.jump))
        return false;
    jpeg_create_decompress(&decoder->info);
    decoder->progress.progress_monitor = JpegLimitScans;
    decoder->info.progress = &decoder->progress;
    jpeg_mem_src(&decoder->info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&decoder->info, TRUE);
    if (decoder->info.jpeg_color_space == JCS_CMYK || decoder->info.jpeg_color_space == JCS_YCCK)
        return false;
    decoder->info.out_color_space = JCS_EXT_BGR;
    const unsigned long long bytes =
        3ull * decoder->info.image_width * decoder->info.image_height;
    if (decoder->info.image_width > unsigned(CImageImpl::kMaxDimension) ||
        decoder->info.image_height > unsigned(CImageImpl::kMaxDimension) || bytes > CImageImpl::kMaxImageBytes)
        return false;
    jpeg_start_decompress(&decoder->info);
    return true;
}

// Fills a bottom-up picture, the first scan line at its top.
bool ReadJpegRows(JpegDecoder* decoder, uint8_t* bits, size_t rowBytes)
{
    if (setjmp(decoder->error.jump))
        return false;
    const JDIMENSION height = decoder->info.output_height;
    while (decoder->info.output_scanline < height) {
        JSAMPROW row = bits + size_t(height - 1 - decoder->info.output_scanline) * rowBytes;
        if (jpeg_read_scanlines(&decoder->info, &row, 1) != 1)
            return false;
    }
    jpeg_finish_decompress(&decoder->info);
    return true;
}

} // namespace

bool CImageJPG::ReadImageData(const uint8_t* data, size_t size)
{
    if (!data || size == 0)
        return false;
    JpegDecoder decoder{};
    bool ok = StartJpeg(&decoder, data, size) && decoder.info.output_components == 3 &&
              Create(int(decoder.info.output_width), int(decoder.info.output_height), 24, 2) &&
              size_t(decoder.info.output_width) * 3 <= size_t(GetEffWidth());
    if (ok)
        ok = ReadJpegRows(&decoder, GetBits(), size_t(GetEffWidth()));
    jpeg_destroy_decompress(&decoder.info);
    return ok;
}
