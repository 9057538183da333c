#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "hostfolio/bbs_catalog.h"
#include "platform/big5.h"
#include "tests/hostfolio/catalog_home.h"

namespace {

using platform::Utf8ToBig5;
using zelto::test::CatalogHome;

const std::string kFixtures = std::string(ZELTO_FIXTURES_DIR) + "/hostfolio/";

std::vector<std::string> Lines(const CBbsNode& folder)
{
    std::vector<std::string> lines;
    for (int i = 0; i < folder.ChildCount(); ++i)
        lines.push_back(folder.Child(i)->FormatLine());
    return lines;
}

TEST(SiteImportsTest, NetTermSectionsWithPortAndPhone)
{
    CatalogHome home;
    CBbsCatalog& catalog = home.Start();
    EXPECT_EQ(catalog.ImportNetTermList(kFixtures + "Netterm.ini"), 3);
    const CBbsNode& folder = *catalog.Root().Child(4);
    EXPECT_EQ(folder.Name(), Utf8ToBig5("Netterm的BBS列表"));
    // The name ends at the ";", and the rest shifts one field on.
    EXPECT_EQ(Lines(folder), (std::vector<std::string>{"//Ptt;ptt.example;23", "//Semi;colon;s.example;2323",
                                                       "//Other;o.example;3000"}));
    // A second import makes a second folder of the same name.
    EXPECT_EQ(catalog.ImportNetTermList(kFixtures + "Netterm.ini"), 3);
    EXPECT_EQ(catalog.Root().Child(5)->Name(), folder.Name());
    EXPECT_EQ(Lines(*catalog.Root().Child(5)), Lines(folder));
    // The tree shows both, and the import is kept with the user's list.
    EXPECT_NE(home.Controls().FindItem("/" + Utf8ToBig5("BBS列表/Netterm的BBS列表")), nullptr);
    home.Stop();
    const std::string saved = home.ReadInstallFile("ZEBbsList.txt");
    EXPECT_NE(saved.find("/" + Utf8ToBig5("Netterm的BBS列表") + "\r\r\n-//Ptt;ptt.example;23\r\r\n"),
              std::string::npos);
}

TEST(SiteImportsTest, MultiTermPortRules)
{
    CatalogHome home;
    CBbsCatalog& catalog = home.Start();
    EXPECT_EQ(catalog.ImportMultiTermList(kFixtures + "Directory.ini"), 4);
    const CBbsNode& folder = *catalog.Root().Child(4);
    EXPECT_EQ(folder.Name(), Utf8ToBig5("Multiterm的BBS列表"));
    EXPECT_EQ(Lines(folder), (std::vector<std::string>{"//Telnet word;t.example;23", "//Zero;z.example;23",
                                                       "//Trailing;x.example;23", "//Empty value;e.example;0"}));
}

TEST(SiteImportsTest, NothingUsableLeavesTheTree)
{
    CatalogHome home;
    CBbsCatalog& catalog = home.Start();
    const int folders = catalog.Root().FolderCount();
    const int items = home.Controls().ItemCount();
    const std::string unreadable = (home.Install() / "folder.ini").string();
    std::filesystem::create_directories(unreadable);
    for (const std::string& path : {unreadable, (home.Install() / "missing.ini").string(), kFixtures + "nested_list.txt"}) {
        EXPECT_EQ(catalog.ImportNetTermList(path), 0) << path;
        EXPECT_EQ(catalog.ImportMultiTermList(path), 0) << path;
    }
    EXPECT_EQ(catalog.Root().FolderCount(), folders);
    EXPECT_EQ(home.Controls().ItemCount(), items);
}

TEST(SiteImportsTest, SectionNamesPastTheBufferAreNotSeen)
{
    CatalogHome home;
    std::string ini;
    // 2000 sections of 8-byte names fill 18000 bytes of names with their NULs.
    for (int i = 0; i < 2000; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "S%07d", i);
        ini += std::string("[") + name + "]\r\nPhone=h\r\nTELNETPORT=23\r\n";
    }
    home.WriteInstallFile("big.ini", ini);
    CBbsCatalog& catalog = home.Start();
    EXPECT_EQ(catalog.ImportNetTermList((home.Install() / "big.ini").string()), 10239 / 9);
}

} // namespace
