#include "shell/shell_helpers.h"
#include "tests/support/scripted_message_box.h"

#include <gtest/gtest.h>

namespace {

using platform::MessageBoxIcon;
using platform::MessageBoxResult;
using platform::MessageBoxType;

int Sign(int v)
{
    return (v > 0) - (v < 0);
}

TEST(StrNCmpNoCaseTest, ComparesLikeStrncasecmp)
{
    struct Case {
        const char* a;
        const char* b;
        size_t n;
        int sign;
    };
    const Case cases[] = {
        {"Telnet://", "telnet://", 9, 0},
        {"HTTP:", "http:", 5, 0},
        {"abc", "xyz", 0, 0},
        {"abcX", "abcY", 3, 0},
        {"abcX", "abcY", 4, -1},
        {"ab", "abc", 3, -1},
        {"abc", "ab", 3, 1},
        {"ab", "ab", 10, 0},
        {"", "", 1, 0},
        {"", "a", 1, -1},
        {"[", "a", 1, -1},      // '[' sorts before 'a' though after 'A'
        {"\xB3\x5C", "\xB3\x7C", 2, -1},
        {"\xB3", "a", 1, 1},    // bytes compare unsigned
    };
    for (const auto& c : cases)
        EXPECT_EQ(Sign(StrNCmpNoCase(c.a, c.b, c.n)), c.sign) << c.a << " / " << c.b << " n " << c.n;
    EXPECT_EQ(StrNCmpNoCase("abcx", "ABCZ", 4), 'x' - 'z');
}

TEST(ShowCustomMessageBoxTest, TypeChoosesButtonsIconAndReturnedId)
{
    struct Case {
        int type;
        MessageBoxType shownType;
        MessageBoxIcon icon;
        MessageBoxResult answer;
        int id;
    };
    const Case cases[] = {
        {kMessageBoxOk, MessageBoxType::Ok, MessageBoxIcon::Information, MessageBoxResult::Ok, kButtonOk},
        {kMessageBoxOkCancel, MessageBoxType::OkCancel, MessageBoxIcon::Warning, MessageBoxResult::Ok, kButtonOk},
        {kMessageBoxOkCancel, MessageBoxType::OkCancel, MessageBoxIcon::Warning, MessageBoxResult::Cancel, kButtonCancel},
        {kMessageBoxYesNo, MessageBoxType::YesNo, MessageBoxIcon::Question, MessageBoxResult::Yes, kButtonYes},
        {kMessageBoxYesNo, MessageBoxType::YesNo, MessageBoxIcon::Question, MessageBoxResult::No, kButtonNo},
        {3, MessageBoxType::OkCancel, MessageBoxIcon::Question, MessageBoxResult::Cancel, kButtonCancel},
    };
    // "使用者名稱或密碼錯誤" and "驗證錯誤" in CP950
    const std::string text = "\xA8\xCF\xA5\xCE\xAA\xCC\xA6\x57\xBA\xD9\xA9\xCE\xB1\x4B\xBD\x58\xBF\xF9\xBB\x7E";
    const std::string caption = "\xC5\xE7\xC3\xD2\xBF\xF9\xBB\x7E";
    for (const auto& c : cases) {
        zelto::test::ScriptedMessageBox boxes;
        boxes.Answer(c.answer);
        EXPECT_EQ(ShowCustomMessageBox(text, c.type, caption), c.id) << "type " << c.type;
        auto asked = boxes.Asked();
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].text, text);
        EXPECT_EQ(asked[0].caption, caption);
        EXPECT_EQ(asked[0].type, c.shownType) << "type " << c.type;
        EXPECT_EQ(asked[0].icon, c.icon) << "type " << c.type;
    }
}

} // namespace

TEST(TextHelpersTest, ExtractTagTextWalksThroughTags)
{
    std::string text = "a<Zelto>b</Zelto>c";
    std::string content;
    ASSERT_TRUE(ExtractTagText("Zelto", text, content));
    EXPECT_EQ(content, "b");
    EXPECT_EQ(text, "c");

    struct Case {
        const char* text;
        bool found;
        const char* content;
        const char* rest;
    } cases[] = {
        {"<v>1</v><v>2</v>", true, "1", "<v>2</v>"},
        {"<v>1", false, "", "<v>1"},
        {"1</v>", false, "", "1</v>"},
        // A close tag before the open tag is no end: the first one after it counts.
        {"</v>x<v>2</v>y", true, "2", "y"},
        {"</v><v>", false, "", "</v><v>"},
        {"<v></v>", true, "", ""},
    };
    for (const auto& c : cases) {
        std::string t = c.text;
        std::string got = "stale";
        EXPECT_EQ(ExtractTagText("v", t, got), c.found) << c.text;
        EXPECT_EQ(got, c.content) << c.text;
        EXPECT_EQ(t, c.rest) << c.text;
    }
}

TEST(TextHelpersTest, SplitAtSeparatorTakesOneItemAtATime)
{
    std::string text = "one#Zelto#two#Zelto#";
    std::string head;
    ASSERT_TRUE(SplitAtSeparator(text, head, "#Zelto#"));
    EXPECT_EQ(head, "one");
    ASSERT_TRUE(SplitAtSeparator(text, head, "#Zelto#"));
    EXPECT_EQ(head, "two");
    EXPECT_FALSE(SplitAtSeparator(text, head, "#Zelto#"));

    text = "last";
    ASSERT_TRUE(SplitAtSeparator(text, head, ";"));
    EXPECT_EQ(head, "last");
    EXPECT_TRUE(text.empty());
}

TEST(TextHelpersTest, EncodingsAndHalves)
{
    EXPECT_EQ(PercentEncode("ab"), "%61%62");
    EXPECT_EQ(PercentEncode("ab c"), "%61%62%20%63");
    EXPECT_EQ(PercentEncode("\xA4\xA4"), "%A4%A4");
    EXPECT_EQ(FormEncode("a&b=c+d e@f.g\xA4"), "a%26b%3Dc%2Bd+e%40f.g%A4");

    struct Case {
        int total, first, second;
    } cases[] = {{7, 3, 4}, {8, 4, 4}, {1, 0, 1}, {0, 0, 0}, {-5, 0, 0}};
    for (const auto& c : cases) {
        int first = -1, second = -1;
        SplitInHalves(c.total, second, first);
        EXPECT_EQ(first, c.first) << c.total;
        EXPECT_EQ(second, c.second) << c.total;
    }
}
