#include "terminal/ssh/ssh_display_text.h"

#include "platform/big5.h"

namespace zelto::ssh {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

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
        // A malformed sequence gives up one byte for the replacement character.
        const char32_t c = platform::DecodeUtf8(text, &used).value_or(kReplacement);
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
