#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/big5.h"
#include "shell/tab_labels.h"

namespace {

TEST(TabLabels, ShapeByLength)
{
    struct Case { std::string title; std::string label; };
    const Case cases[] = {
        {"abcde", "abcde  "},                  // 5: padded to 7
        {"", "       "},
        {"abcdef", "abcdef"},                  // 6: as it is
        {"abcdefghijklmn", "abcdefghijklmn"},  // 14: as it is
        {"abcdefghijklmno", "abcdefghijkl.."}, // 15: 12 and ".."
        {"abcdefghijklmnopqrst", "abcdefghijkl.."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShapeTabLabel(c.title), c.label) << c.title;
}

TEST(TabLabels, LongBig5TitleIsCutBetweenCharacters)
{
    // "a" then eight double-byte characters: byte 12 falls inside the sixth.
    std::string title = "a";
    for (int i = 0; i < 8; ++i)
        title += "\xA4\x40";
    const std::string label = ShapeTabLabel(title);
    EXPECT_EQ(label, title.substr(0, 11) + "..");
}

TEST(TabLabels, TextAndTip)
{
    EXPECT_EQ(FormatTabText(2, "abcde"), "3.abcde  ");
    EXPECT_EQ(platform::Big5ToUtf8(FormatTabTip(0, "bbs://h:23")), "bbs://h:23 熱鍵:Ctrl+1");
    EXPECT_EQ(platform::Big5ToUtf8(FormatTabTip(8, "x")), "x 熱鍵:Ctrl+9");
    EXPECT_EQ(FormatTabTip(9, "http://h/"), "http://h/");
}

TEST(TabLabels, TerminalAddress)
{
    EXPECT_EQ(FormatTerminalAddress("h", 23, false), "bbs://h:23");
    EXPECT_EQ(FormatTerminalAddress("h", 22, true), "ssh://h:22");
}

TEST(AddressBarText, Forms)
{
    struct Case { std::string in; std::optional<std::string> out; };
    const Case cases[] = {
        {"bbs://h:23", "bbs://h"},             // default port dropped
        {"  bbs://h:23  ", "bbs://h"},
        {"bbs://h:2323", "bbs://h:2323"},      // only exactly at the end
        {"bbs://h:23/x", "bbs://h:23/x"},
        {"http://p/?a=1&ZEgid=00", "about:blank"},
        {"   ", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AddressBarText(c.in), c.out) << c.in;
}

TEST(AddressBarText, Image)
{
    EXPECT_EQ(AddressBarImage("bbs://h"), 1);
    EXPECT_EQ(AddressBarImage("ssh://h"), 2);
    EXPECT_EQ(AddressBarImage("http://h"), 0);
    EXPECT_EQ(AddressBarImage("telnet://h"), 0);
}

} // namespace
