// The menu background bitmap: any bytes either give a picture whose pixels
// all exist, or nothing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "hostfolio/menu_bitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto bitmap = ParseMenuBitmap(std::string_view(reinterpret_cast<const char*>(data), size));
    if (bitmap && (bitmap->width <= 0 || bitmap->height <= 0 ||
                   bitmap->pixels.size() != size_t(bitmap->width) * size_t(bitmap->height)))
        std::abort();
    return 0;
}
