#include <gtest/gtest.h>

#include <string>

#include "shell/tab_rules.h"

namespace {

TEST(ReuseTab, WebAddress)
{
    struct Case { bool newTab; CurrentTab current; bool reuse; };
    const Case cases[] = {
        {true, {PageKind::Web, "about:blank", kTermIdle}, true},
        {true, {PageKind::Web, "http://h/", kTermIdle}, false},
        {false, {PageKind::Web, "http://h/", kTermIdle}, true},
        {false, {PageKind::Terminal, "", kTermIdle}, false},
        {false, {PageKind::None, "", kTermIdle}, false}, // no tab at all
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReuseTabForWeb(c.newTab, c.current), c.reuse) << c.newTab << " " << c.current.webAddress;
}

TEST(ReuseTab, TerminalAddress)
{
    struct Case { bool newTab; CurrentTab current; bool reuse; };
    const Case cases[] = {
        {false, {PageKind::Terminal, "", kTermIdle}, true},
        {false, {PageKind::Terminal, "", kTermConnected}, false},
        {false, {PageKind::Terminal, "", kTermConnecting}, false},
        {true, {PageKind::Terminal, "", kTermIdle}, false},
        {false, {PageKind::Web, "about:blank", kTermIdle}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReuseTabForTerminal(c.newTab, c.current), c.reuse) << c.newTab << " " << c.current.termState;
}

TEST(OpensOutside, FtpExternalOrNoBrowser)
{
    EXPECT_TRUE(OpensOutside("ftp.host/pub", false, true));
    EXPECT_TRUE(OpensOutside("http://h/", true, true));
    EXPECT_TRUE(OpensOutside("http://h/", false, false));
    EXPECT_FALSE(OpensOutside("http://ftp.h/", false, true));
}

TEST(TabAfterClose, Choice)
{
    EXPECT_EQ(TabAfterClose(2, 0, 1), 1);
    EXPECT_EQ(TabAfterClose(2, 1, 0), 0);
    EXPECT_EQ(TabAfterClose(5, 2, 4), 4); // the one activated before
    EXPECT_EQ(TabAfterClose(5, 2, 2), 0); // the closing tab itself: first other
    EXPECT_EQ(TabAfterClose(5, 0, -1), 1);
}

TEST(SecondStart, HandOffLengthAndShowRule)
{
    EXPECT_FALSE(CommandLineFitsHandOff(""));
    EXPECT_TRUE(CommandLineFitsHandOff(std::string(259, 'a')));
    EXPECT_FALSE(CommandLineFitsHandOff(std::string(260, 'a')));
    EXPECT_TRUE(ShowRunningWindowMaximized(-4, -4));
    EXPECT_FALSE(ShowRunningWindowMaximized(-4, 10));
    EXPECT_FALSE(ShowRunningWindowMaximized(0, 0));
}

TEST(BrowserVersionClass, Values)
{
    struct Case { BrowserVersionValues values; int cls; bool embedded; };
    const Case cases[] = {
        {{"4.72.3110.0", {}, {}}, 11, true},
        {{"4.71.1008.3", {}, {}}, 9, false},
        {{"4.72.2105", {}, {}}, 10, true},
        {{"5.00.2920", {}, {}}, 12, true},
        {{"4.70.1300", {}, {}}, 0, true},
        {{"4.71.543", {}, {}}, 0, true},
        {{"4.71.544", {}, {}}, 8, false},
        {{{}, 1155u, {}}, 4, false},
        {{{}, 1300u, {}}, 7, false},
        {{{}, {}, 101u}, 3, false},
        {{{}, {}, 7u}, 0, true},
        {{}, 0, true}, // key missing
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BrowserVersionClass(c.values), c.cls) << c.values.version.value_or("-");
        EXPECT_EQ(EmbeddedBrowserForClass(c.cls), c.embedded) << c.cls;
    }
}

} // namespace
