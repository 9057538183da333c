#include <gtest/gtest.h>

#include <string>

#include "hostfolio/bbs_node.h"
#include "hostfolio/site_list_file.h"
#include "platform/atomic_file.h"

namespace {

std::string Fixture(const char* name)
{
    std::string bytes;
    EXPECT_EQ(platform::ReadWholeFile(std::string(ZELTO_FIXTURES_DIR) + "/hostfolio/" + name, &bytes),
              platform::FileRead::Ok);
    return bytes;
}

// Each node as depth-indented name, one per line.
void Outline(const CBbsNode& folder, int depth, std::string& out)
{
    for (int i = 0; i < folder.ChildCount(); ++i) {
        out += std::string(static_cast<size_t>(depth) * 2, ' ') + folder.Child(i)->Name() + "\n";
        Outline(*folder.Child(i), depth + 1, out);
    }
}

std::string OutlineOf(std::string_view bytes)
{
    CBbsNode folder;
    AddSiteListLines(KeptSiteListLines(bytes), folder);
    std::string out;
    Outline(folder, 0, out);
    return out;
}

TEST(SiteListFileTest, NestedListRoundTripsByteForByte)
{
    const std::string bytes = Fixture("nested_list.txt");
    CBbsNode folder;
    AddSiteListLines(KeptSiteListLines(bytes), folder);
    std::string outline;
    Outline(folder, 0, outline);
    EXPECT_EQ(outline, "Games\n  Classic\n    Old BBS\n  Example BBS\n    Under a site\n\xB3\x5C\xA6\x68\nOther BBS\n");
    EXPECT_EQ(folder.Child(0)->Child(1)->Comment(), "opened 1999\r\nsecond line");
    EXPECT_EQ(FormatSiteList(folder), bytes);
}

TEST(SiteListFileTest, DepthAndKeepRules)
{
    // clean: every byte of the file made it into the tree.
    const struct {
        const char* name;
        std::string bytes;
        std::string outline;
        bool clean;
    } cases[] = {
        {"first line one level down hangs under the folder", "-/A\n//B;h;23\n", "A\nB\n", true},
        {"a site under a site", "//S;h;23\n-//T;h;23\n", "S\n  T\n", true},
        {"a jump of two levels hangs under the line before", "/A\n---/B\n---/C\n-/D\n", "A\n  B\n    C\n  D\n", true},
        {"html, no slash and blank lines are dropped", "<html>/x</html>\nplain text\n\n   \n  /Kept\n", "Kept\n", false},
        {"blank lines alone lose nothing", "/A\r\r\n\r\r\n   \r\r\n/B\r\r\n", "A\nB\n", true},
        {"LF, CR LF and CR CR LF ends", "/A\n/B\r\n/C\r\r\n", "A\nB\nC\n", true},
        {"a trailing slash makes the same folder", "/A/\n-//s;h;23\n", "A\n  s\n", true},
        {"no end of line on the last line: cut short", "/A\n-/B", "A\n  B\n", false},
        {"a file cut inside a line", "/A\r\r\n-//s;h;2", "A\n  s\n", false},
        {"a NUL byte inside a line", std::string("/A\r\r\n//s;h\0;23\r\r\n", 17), "A\ns\n", false},
        {"an empty file", "", "", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(OutlineOf(c.bytes), c.outline) << c.name;
        EXPECT_EQ(SiteListReadsCleanly(c.bytes), c.clean) << c.name;
    }
}

TEST(SiteListFileTest, LongLineStaysOneSite)
{
    const std::string comment(3000, 'x');
    CBbsNode folder;
    AddSiteListLines(KeptSiteListLines("//Long;h;23;" + comment + "\r\n"), folder);
    ASSERT_EQ(folder.ChildCount(), 1);
    EXPECT_EQ(folder.Child(0)->Comment(), comment);
}

TEST(SiteListFileTest, SkipLeavesOutWholeSubtrees)
{
    CBbsNode root;
    AddSiteListLines(KeptSiteListLines("/Fixed\n-//in;h;23\n/Mine\n-//s;h;1\n//top;h;2\n"), root);
    const CBbsNode* fixed = root.Child(0);
    const std::string written = FormatSiteList(root, [&](const CBbsNode& n) { return &n == fixed; });
    EXPECT_EQ(written, "/Mine\r\r\n-//s;h;1\r\r\n//top;h;2\r\r\n");
    EXPECT_EQ(FormatSiteList(CBbsNode()), "");
}

} // namespace
