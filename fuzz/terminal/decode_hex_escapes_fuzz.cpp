#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "terminal/term_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    // Anti-idle texts and key texts share the escape syntax; neither decoding
    // may grow the text, and the anti-idle bytes keep to their buffer.
    static CTermSettings settings;
    settings.DecodeHexEscapes(text);
    if (settings.m_antiIdleBytes.size() > size ||
        settings.m_antiIdleBytes.size() > CTermSettings::kAntiIdleBytesSize)
        std::abort();
    if (CTermSettings::DecodeKeyText(text).size() > size)
        std::abort();
    return 0;
}
