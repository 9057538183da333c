// Arbitrary bytes as a server's text: the result must be valid UTF-8 without
// control characters, and stay within its bound.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "terminal/ssh/ssh_display_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text = zelto::ssh::SshDisplayText(std::string_view(reinterpret_cast<const char*>(data), size), 64);
    size_t characters = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<uint8_t>(text[i]);
        if (b < 0x20 || b == 0x7F)
            std::abort();
        if ((b & 0xC0) != 0x80)
            ++characters;
    }
    // 64 characters and the ellipsis.
    if (characters > 65)
        std::abort();
    return 0;
}
