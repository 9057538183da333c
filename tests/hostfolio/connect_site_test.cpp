#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "hostfolio/bbs_catalog.h"
#include "platform/big5.h"
#include "tests/hostfolio/catalog_home.h"

namespace {

using platform::Utf8ToBig5;
using zelto::test::CatalogHome;

std::vector<std::string> RecentLines(CBbsCatalog& catalog)
{
    std::vector<std::string> lines;
    for (int i = 0; i < catalog.RecentFolder().ChildCount(); ++i)
        lines.push_back(catalog.RecentFolder().Child(i)->FormatLine());
    return lines;
}

TEST(ConnectSiteTest, CommandLineTable)
{
    CatalogHome home;
    CBbsCatalog& catalog = home.Start();
    const std::string zelto = home.Install().string() + "/zelto";
    const struct {
        const char* line;
        std::string argument;
    } cases[] = {
        {"//Example;192.0.2.10;23", "telnet://192.0.2.10:23"},
        {"//Empty port;192.0.2.10", "telnet://192.0.2.10:"},
        {"//Web;http://www.example.org/x;", "http://www.example.org/x"},
        {"//Secure;https://www.example.org/;23", "https://www.example.org/"},
        {"//Tab;bbs://192.0.2.10:23;", "bbs://192.0.2.10:23"},
        {"//Ssh;SSH://192.0.2.10:22;", "SSH://192.0.2.10:22"},
        {"//Telnet;telnet://192.0.2.10:23;", "telnet://192.0.2.10:23"},
        {"//Option;-rf;23", "telnet://-rf:23"},
        // Big5 bytes reach the program as UTF-8, as every argument does here.
        {"//Web;http://x/\xA4\xA4;", "http://x/中"},
    };
    for (const auto& c : cases) {
        const auto site = CBbsNode::ParseLine(c.line);
        EXPECT_EQ(catalog.ConnectCommand(*site), (std::vector<std::string>{zelto, c.argument})) << c.line;
    }
}

TEST(ConnectSiteTest, ConnectStartsTheInstallFoldersProgram)
{
    CatalogHome home;
    home.WriteInstallFile("ZEBbsList.txt", "//Example BBS;192.0.2.10;23\r\r\n//Web;http://www.example.org/;\r\r\n");
    CBbsCatalog& catalog = home.Start();
    auto& controls = home.Controls();
    controls.TreeSelect(controls.FindItem(std::string("/") + Utf8ToBig5("BBS列表")));
    const int site = controls.FindRow("Example BBS");
    controls.SelectRows({site}, site);
    catalog.ConnectSite();
    auto starts = home.WaitForStarts(1);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0], (std::vector<std::string>{"telnet://192.0.2.10:23"}));
    const int web = controls.FindRow("Web");
    controls.SelectRows({web}, web);
    catalog.ConnectSite();
    starts = home.WaitForStarts(2);
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[1], (std::vector<std::string>{"http://www.example.org/"}));
    EXPECT_EQ(RecentLines(catalog),
              (std::vector<std::string>{"//Web;http://www.example.org/;", "//Example BBS;192.0.2.10;23"}));
    EXPECT_EQ(controls.m_closePosts, 0);

    // A folder row connects nothing.
    controls.TreeSelect(controls.FindItem(std::string("/") + Utf8ToBig5("BBS列表")));
    controls.SelectRows({0}, 0);
    catalog.ConnectSite();
    EXPECT_EQ(catalog.RecentFolder().ChildCount(), 2);

    catalog.SetCloseAfterConnect(true);
    catalog.ConnectDirectoryItem();
    EXPECT_EQ(controls.m_closePosts, 1);
    starts = home.WaitForStarts(3);
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_EQ(starts[2], (std::vector<std::string>{"http://www.zelto.example/bbslist/bbsfind.php"}));
    EXPECT_TRUE(catalog.RecentFolder().Child(0)->IsWeb());
}

TEST(ConnectSiteTest, RecentFolderTable)
{
    const struct {
        const char* name;
        int count;
        std::vector<const char*> connects;
        std::vector<std::string> recent;
    } cases[] = {
        {"the same site twice is kept once, in front", 20,
         {"//A;h1;23", "//B;h2;23", "//A;h1;23"},
         {"//A;h1;23", "//B;h2;23"}},
        {"the same address under two names is kept twice", 20,
         {"//A;h;23", "//B;h;23"},
         {"//B;h;23", "//A;h;23"}},
        {"a different port is another site", 20, {"//A;h;23", "//A;h;24"}, {"//A;h;24", "//A;h;23"}},
        {"the count trims the oldest", 2, {"//A;h;1", "//B;h;2", "//C;h;3"}, {"//C;h;3", "//B;h;2"}},
        {"a count of 0 keeps nothing", 0, {"//A;h;1", "//B;h;2"}, {}},
    };
    for (const auto& c : cases) {
        CatalogHome home;
        CBbsCatalog& catalog = home.Start();
        catalog.SetRecentSiteNum(c.count);
        for (const char* line : c.connects)
            catalog.AddRecentSite(*CBbsNode::ParseLine(line));
        EXPECT_EQ(RecentLines(catalog), c.recent) << c.name;
    }
}

TEST(ConnectSiteTest, ConnectingFromTheRecentFolderKeepsTheSite)
{
    CatalogHome home;
    home.WriteInstallFile("ZErecent.txt", "//B;h2;23\r\r\n//A;h1;23\r\r\n");
    CBbsCatalog& catalog = home.Start();
    auto& controls = home.Controls();
    controls.TreeSelect(catalog.RecentFolder().TreeItem());
    const int a = controls.FindRow("A");
    controls.SelectRows({a}, a);
    // The anchor row's node is replaced while it is being connected.
    catalog.OpenListItem();
    EXPECT_EQ(RecentLines(catalog), (std::vector<std::string>{"//A;h1;23", "//B;h2;23"}));
    EXPECT_EQ(controls.RowNames(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(home.WaitForStarts(1).at(0), (std::vector<std::string>{"telnet://h1:23"}));
}

TEST(ConnectSiteTest, QuickConnect)
{
    CatalogHome home;
    home.WriteInstallFile("ZErecent.txt", "//B;h2;23\r\r\n//A;h1;23\r\r\n");
    CBbsCatalog& catalog = home.Start();
    auto& controls = home.Controls();
    catalog.QuickConnect();  // cancelled
    EXPECT_EQ(controls.m_quickConnectRecent, (std::vector<std::string>{"h2", "h1"}));
    EXPECT_EQ(catalog.RecentFolder().ChildCount(), 2);

    controls.m_quickConnectAnswer = QuickConnectFields{"Q", "https://www.example.org/", "23"};
    catalog.QuickConnect();
    controls.m_quickConnectAnswer = QuickConnectFields{"W", "http://www.example.org/", "23"};
    catalog.QuickConnect();
    controls.m_quickConnectAnswer = QuickConnectFields{"T", "192.0.2.9", "2323"};
    catalog.QuickConnect();
    EXPECT_EQ(RecentLines(catalog),
              (std::vector<std::string>{"//T;192.0.2.9;2323", "//W;http://www.example.org/;",
                                        "//Q;https://www.example.org/;23", "//B;h2;23", "//A;h1;23"}));
    EXPECT_TRUE(catalog.RecentFolder().Child(2)->IsWeb());
    const auto starts = home.WaitForStarts(3);
    ASSERT_EQ(starts.size(), 3u);
    std::vector<std::string> arguments;
    for (const auto& s : starts)
        arguments.push_back(s.at(0));
    std::sort(arguments.begin(), arguments.end());
    EXPECT_EQ(arguments, (std::vector<std::string>{"http://www.example.org/", "https://www.example.org/",
                                                   "telnet://192.0.2.9:2323"}));
}

TEST(ConnectSiteTest, LegacyHistoryImport)
{
    CatalogHome home;
    const std::string key = "Software\\Zelto\\history";
    zelto::test::StoreMachineString(key, "addr0", "bbs://host1");
    zelto::test::StoreMachineString(key, "addr1", "bbs:// host2:2323");
    zelto::test::StoreMachineString(key, "addr2", "telnet://skipped:23");
    zelto::test::StoreMachineString(key, "addr3", "bbs://host1");
    zelto::test::StoreMachineString(key, "addr5", "bbs://after-the-gap");
    CBbsCatalog& catalog = home.Start();
    const std::string quick = Utf8ToBig5("快速連線");
    EXPECT_EQ(RecentLines(catalog), (std::vector<std::string>{"//" + quick + ";host1;23",
                                                              "//" + quick + ";host2;2323"}));
}

TEST(ConnectSiteTest, MissingProgramStillRecordsTheSite)
{
    CatalogHome home;
    std::filesystem::remove(home.Install() / "zelto");
    CBbsCatalog& catalog = home.Start();
    catalog.SetCloseAfterConnect(true);
    auto site = CBbsNode::ParseLine("//A;h;23");
    catalog.ConnectSite(site.get());
    EXPECT_EQ(RecentLines(catalog), (std::vector<std::string>{"//A;h;23"}));
    EXPECT_EQ(home.Controls().m_closePosts, 1);
}

} // namespace
