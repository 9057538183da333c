#include "fuzz/terminal/image_fuzz_reader.h"
#include "terminal/image_png.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return FuzzImageReader<CImagePNG>(data, size, [](CImagePNG& png) { png.SetIgnoreChecksums(true); });
}
