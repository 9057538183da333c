#include "settings/tab_group.h"

#include "platform/big5.h"

#include <gtest/gtest.h>

namespace {

TEST(TabGroupTest, RemovingKeepsTheOrder)
{
    CTabGroup group;
    group.AddBbsEntry("one", "bbs://a:23");
    group.AddWebEntry("two", "http://b/");
    group.AddWebEntry("three", "http://c/");
    group.Remove(1);
    ASSERT_EQ(group.GetCount(), 2);
    EXPECT_EQ(group.GetTitle(1), "three");
    EXPECT_EQ(group.GetKind(0), 0);
    EXPECT_EQ(group.GetTitle(2), "");
    EXPECT_EQ(group.GetAddress(-1), "");
    EXPECT_EQ(group.GetKind(5), -1);
    group.Remove(7);
    EXPECT_EQ(group.GetCount(), 2);
    CTabGroup empty;
    empty.Remove(0);
    EXPECT_EQ(empty.GetCount(), 0);
}

TEST(TabGroupTest, GroupPageEscapesAndLinksOnlyKnownSchemes)
{
    CTabGroup group;
    group.SetFolderName("Mine & <yours>");
    group.AddBbsEntry("BBS", "bbs://Host.Example:23");
    group.AddWebEntry("<script>alert(1)</script>", "http://Web.Example/Path?a=1&b=2");
    group.AddWebEntry("js", "javascript:alert(1)");
    const std::string html = GroupPageHtml(group, "/data/Mine.html");

    EXPECT_NE(html.find("<TITLE>Mine &amp; &lt;yours&gt;</TITLE>"), std::string::npos);
    EXPECT_NE(html.find("<A HREF=\"telnet://host.example:23\" TARGET=_BLANK>telnet://host.example:23</A>"),
              std::string::npos);
    EXPECT_NE(html.find("HREF=\"http://Web.Example/Path?a=1&amp;b=2\""), std::string::npos);
    EXPECT_EQ(html.find("<script>alert"), std::string::npos);
    EXPECT_NE(html.find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
    EXPECT_EQ(html.find("HREF=\"javascript:"), std::string::npos);
    EXPECT_NE(html.find("<TD>javascript:alert(1)</TD>"), std::string::npos);
    EXPECT_NE(html.find(platform::Utf8ToBig5("<TD>項目</TD>")), std::string::npos);
    // Every line ends in CR LF.
    for (size_t at = html.find('\n'); at != std::string::npos; at = html.find('\n', at + 1))
        ASSERT_EQ(html[at - 1], '\r') << at;
}

} // namespace
