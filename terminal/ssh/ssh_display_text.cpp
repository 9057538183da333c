#include "terminal/ssh/ssh_display_text.h"

#include "platform/big5.h"

#include <cstdint>

namespace zelto::ssh {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// One code point from the front of text; a malformed or overlong sequence
// takes one byte and gives the replacement character.
char32_t DecodeOne(std::string_view text, size_t& used)
{
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    const uint8_t lead = byte(0);
    used = 1;
    if (lead < 0x80)
        return lead;
    size_t length;
    char32_t code;
    char32_t least;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, code = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, code = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, code = lead & 0x07, least = 0x10000;
    } else {
        return kReplacement;
    }
    if (text.size() < length)
        return kReplacement;
    for (size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return kReplacement;
        code = (code << 6) | (byte(i) & 0x3F);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return kReplacement;
    used = length;
    return code;
}

// Characters that would break the line, hide text or turn its direction.
bool Hidden(char32_t c)
{
    return c == 0x7F || (c >= 0x80 && c <= 0x9F) || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E)
        || (c >= 0x2066 && c <= 0x2069) || c == 0xFEFF;
}

} // namespace

std::string SshDisplayText(std::string_view text, size_t maxCharacters)
{
    std::string out;
    size_t characters = 0;
    bool space = false;
    while (!text.empty()) {
        size_t used = 0;
        const char32_t c = DecodeOne(text, used);
        text.remove_prefix(used);
        if (Hidden(c))
            continue;
        // Line ends, tabs and the other C0 controls become one space.
        if (c < 0x20 || c == ' ') {
            space = characters != 0;
            continue;
        }
        if (characters + (space ? 1 : 0) >= maxCharacters) {
            platform::AppendUtf8(out, 0x2026);
            return out;
        }
        if (space) {
            out += ' ';
            ++characters;
            space = false;
        }
        platform::AppendUtf8(out, c);
        ++characters;
    }
    return out;
}

} // namespace zelto::ssh
