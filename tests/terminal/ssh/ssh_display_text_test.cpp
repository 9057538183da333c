#include "terminal/ssh/ssh_display_text.h"

#include <gtest/gtest.h>

#include <string>

namespace zelto::ssh {
namespace {

TEST(SshDisplayText, ServerTextBecomesOneSafeLine)
{
    struct Case {
        const char* name;
        std::string text;
        size_t bound;
        std::string shown;
    };
    const Case cases[] = {
        {"plain", "Too many users", 200, "Too many users"},
        {"line ends fold into one space", "maintenance\r\n\r\n\tback soon\r\n", 200, "maintenance back soon"},
        {"escape sequences lose their escape", "\x1b[2Jcleared", 200, "[2Jcleared"},
        {"direction overrides and C1 controls go", "abc\u202e\u2066def\xc2\x9b", 200, "abcdef"},
        {"Chinese stays", "系統維護中", 200, "系統維護中"},
        {"malformed bytes are replaced", "a\xff\xc0\xafz", 200, "a\uFFFD\uFFFD\uFFFDz"},
        {"truncated sequence at the end", "ok\xe4\xb8", 200, "ok\uFFFD\uFFFD"},
        {"encoded surrogate", "\xed\xa0\x80", 200, "\uFFFD\uFFFD\uFFFD"},
        {"long text is cut by characters", "一二三四五六", 4, "一二三四\u2026"},
        {"exactly the bound is kept", "abcd", 4, "abcd"},
        {"only controls", "\r\n\x07", 200, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SshDisplayText(c.text, c.bound), c.shown) << c.name;
}

} // namespace
} // namespace zelto::ssh
