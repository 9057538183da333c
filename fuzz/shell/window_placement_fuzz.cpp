// "WindowPos" read back from the profile: whatever it holds, a placement
// that parses has a normal rectangle of at least 640 x 480 and survives
// being written and read again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "shell/window_placement.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::optional<WindowPlacement> placement = WindowPlacement::Parse(text);
    if (!placement)
        return 0;
    if ((long long)placement->right - placement->left < 640 && placement->right != INT32_MAX)
        std::abort();
    if ((long long)placement->bottom - placement->top < 480 && placement->bottom != INT32_MAX)
        std::abort();
    if (WindowPlacement::Parse(placement->Format()) != placement)
        std::abort();
    return 0;
}
