#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "hostfolio/bbs_catalog.h"
#include "platform/big5.h"
#include "tests/hostfolio/catalog_home.h"
#include "tests/support/scripted_message_box.h"

namespace {

namespace fs = std::filesystem;
using platform::Utf8ToBig5;
using zelto::test::CatalogHome;

void Write(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string Read(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// name|address|port|comment of each child.
std::vector<std::string> Sites(const CBbsNode& folder)
{
    std::vector<std::string> out;
    for (int i = 0; i < folder.ChildCount(); ++i) {
        const CBbsNode& n = *folder.Child(i);
        out.push_back(n.IsSite() ? n.Name() + "|" + n.Address() + "|" + n.PortText() + "|" + n.Comment()
                                 : "/" + n.Name());
    }
    return out;
}

void WriteFixtureFavorites(const fs::path& fav)
{
    Write(fav / "a.url", "[InternetShortcut]\r\nURL=bbs://a.example:23\r\n");
    Write(fav / "B.url", "[BBSSiteSetting]\r\nSITE=B site\r\nADDR=192.0.2.5\r\nPORT=2323\r\nCOMMENT=one<newline>two\r\n"
                         "[InternetShortcut]\r\nURL=telnet://192.0.2.5:2323/#vuno#C:\\Fav\\B.url\r\n");
    Write(fav / "c.bbs", "[BBSSiteSetting]\r\nSITE=Cee\r\nADDR=c.example\r\nPORT=23\r\nCOMMENT=\r\n");
    Write(fav / "Tarnex.url", "[InternetShortcut]\r\nURL=telnet://bbs.tarnex.example\r\n");
    Write(fav / "host.url", "[InternetShortcut]\r\nURL=telnet://h.example:2323/\r\nMYCOMMENT=x\r\n");
    Write(fav / "web.url", "[InternetShortcut]\r\nURL=http://www.example.org/\r\nMYCOMMENT=a<newline>b\r\n");
    Write(fav / "tag.url", "[InternetShortcut]\r\nURL=telnet://t.example:2424/#vuno#/some/where/tag.url\r\n");
    Write(fav / "mid.url", "[InternetShortcut]\r\nURL=http://x/?telnet://y\r\n");
    Write(fav / ".x.url", "[InternetShortcut]\r\nURL=http://hidden/\r\n");
    Write(fav / "d.URL", "[InternetShortcut]\r\nURL=http://wrong-case/\r\n");
    Write(fav / "Games" / "g.url", "[InternetShortcut]\r\nURL=http://g/\r\n");
    Write(fav / "alpha" / "x.url", "[InternetShortcut]\r\nURL=http://x/\r\n");
}

TEST(FavoritesMirrorTest, FolderAndShortcutsAreRead)
{
    CatalogHome home;
    WriteFixtureFavorites(home.Favorites());
    CBbsCatalog& catalog = home.Start();
    const CBbsNode& fav = catalog.FavoritesFolderNode();
    EXPECT_EQ(Sites(fav), (std::vector<std::string>{
                              "/alpha", "/Games", "a|bbs://a.example:23||", "B site|192.0.2.5|2323|one\r\ntwo",
                              "Cee|c.example|23|", "host|h.example|2323|x", "mid|http://x/?telnet://y||",
                              "tag|t.example|2424|", "Tarnex|bbs.tarnex.example|23|",
                              "web|http://www.example.org/||a\r\nb"}));
    EXPECT_TRUE(fav.Child(9)->IsWeb());
    EXPECT_EQ(home.Controls().RowNames().size(), 10u);
    // A sub-folder's shortcuts are read when it is first shown.
    EXPECT_EQ(fav.Child(1)->ChildCount(), 0);
    home.Controls().TreeSelect(fav.Child(1)->TreeItem());
    EXPECT_EQ(home.Controls().RowNames(), (std::vector<std::string>{"g"}));
}

TEST(FavoritesMirrorTest, NamesOnDiskAreUtf8)
{
    CatalogHome home;
    Write(home.Favorites() / "中文站.url", "[InternetShortcut]\r\nURL=telnet://z.example:23\r\n");
    fs::create_directories(home.Favorites() / "資料夾");
    CBbsCatalog& catalog = home.Start();
    EXPECT_EQ(Sites(catalog.FavoritesFolderNode()),
              (std::vector<std::string>{"/" + Utf8ToBig5("資料夾"), Utf8ToBig5("中文站") + "|z.example|23|"}));
}

TEST(FavoritesMirrorTest, NewSiteWritesItsShortcut)
{
    CatalogHome home;
    CBbsCatalog& catalog = home.Start();
    auto& controls = home.Controls();
    controls.TreeSelect(catalog.FavoritesFolderNode().TreeItem());
    controls.m_sitePropertiesAnswer = SiteFields{"Games BBS", "192.0.2.5", "23", ""};
    catalog.NewSiteInTree();
    const fs::path file = home.Favorites() / "Games BBS.url";
    EXPECT_EQ(Read(file), "[BBSSiteSetting]\r\nSITE=Games BBS\r\nADDR=192.0.2.5\r\nPORT=23\r\nCOMMENT=\r\n"
                          "[InternetShortcut]\r\nURL=telnet://192.0.2.5:23/#vuno#" +
                              file.string() + "\r\n");
    EXPECT_EQ(controls.m_sitePropertiesShown.port, "23");

    controls.m_sitePropertiesAnswer = SiteFields{"Two", "192.0.2.6", "23", "first\r\nsecond"};
    catalog.NewSiteInTree();
    EXPECT_NE(Read(home.Favorites() / "Two.url").find("COMMENT=first<newline>second\r\n"), std::string::npos);
    catalog.ReloadFavorites();
    EXPECT_EQ(Sites(catalog.FavoritesFolderNode()),
              (std::vector<std::string>{"Games BBS|192.0.2.5|23|", "Two|192.0.2.6|23|first\r\nsecond"}));
}

TEST(FavoritesMirrorTest, RefusedNamesChangeNothing)
{
    CatalogHome home;
    Write(home.Favorites() / "Site.url", "[InternetShortcut]\r\nURL=http://x/\r\n");
    CBbsCatalog& catalog = home.Start();
    auto& controls = home.Controls();
    const std::vector<std::string> refused = {"..", ".", "a/b", "a\\b", "\x01x", ".hidden", "a;b",
                                              std::string(300, 'n')};
    for (const std::string& name : refused) {
        zelto::test::ScriptedMessageBox box;
        box.Answer(platform::MessageBoxResult::Ok);
        controls.SelectRows({0}, 0);
        EXPECT_FALSE(catalog.RenameInList(name)) << name;
        ASSERT_EQ(box.Asked().size(), 1u) << name;
        EXPECT_EQ(catalog.FavoritesFolderNode().Child(0)->Name(), "Site");
    }
    EXPECT_TRUE(fs::exists(home.Favorites() / "Site.url"));
    // A Big5 name whose trail byte is a backslash is a name like any other;
    // on disk it is UTF-8.
    controls.SelectRows({0}, 0);
    EXPECT_TRUE(catalog.RenameInList("\xB3\x5C"));
    EXPECT_TRUE(fs::exists(home.Favorites() / "許.url"));
    EXPECT_FALSE(fs::exists(home.Favorites() / "Site.url"));
    // An empty name never comes from the label edit, and is refused quietly.
    controls.SelectRows({0}, 0);
    EXPECT_FALSE(catalog.RenameInList(""));
}

TEST(FavoritesMirrorTest, NothingIsWrittenThroughALink)
{
    CatalogHome home;
    fs::create_directories(home.Favorites() / "Real");
    const fs::path outside = home.Install() / "outside";
    fs::create_directories(outside);
    fs::create_symlink(outside, home.Favorites() / "Linked");
    CBbsCatalog& catalog = home.Start();
    auto& controls = home.Controls();
    // A link to a folder is not a folder of the mirror.
    EXPECT_EQ(Sites(catalog.FavoritesFolderNode()), (std::vector<std::string>{"/Real"}));
    // A folder replaced by a link after the scan takes nothing either.
    fs::remove(home.Favorites() / "Real");
    fs::create_symlink(outside, home.Favorites() / "Real");
    controls.TreeSelect(catalog.FavoritesFolderNode().Child(0)->TreeItem());
    controls.m_sitePropertiesAnswer = SiteFields{"S", "h", "23", ""};
    catalog.NewSiteInTree();
    catalog.DeleteTreeSelection();
    EXPECT_TRUE(fs::is_empty(outside));
    EXPECT_TRUE(fs::exists(outside));
}

TEST(FavoritesMirrorTest, UnopenedTreeMovedOutKeepsEverySite)
{
    CatalogHome home;
    Write(home.Favorites() / "Tree" / "t.url", "[InternetShortcut]\r\nURL=http://t/\r\n");
    Write(home.Favorites() / "Tree" / "Sub" / "s.url", "[InternetShortcut]\r\nURL=telnet://s.example:23\r\n");
    CBbsCatalog& catalog = home.Start();
    CBbsNode* tree = catalog.FavoritesFolderNode().Child(0);
    catalog.CutTreeItem(tree->TreeItem());
    catalog.PasteIntoTreeItem(catalog.Root().TreeItem());
    EXPECT_FALSE(fs::exists(home.Favorites() / "Tree"));
    home.Stop();
    EXPECT_EQ(home.ReadInstallFile("ZEBbsList.txt"),
              "/Tree\r\r\n-/Sub\r\r\n--//s;s.example;23\r\r\n-//t;http://t/;\r\r\n");
}

TEST(FavoritesMirrorTest, DiskFollowsMovesCopiesRenamesAndDeletes)
{
    CatalogHome home;
    home.WriteInstallFile("ZEdefault.txt", "//Built;192.0.2.40;23\r\r\n");
    Write(home.Favorites() / "Games" / "keep.url", "[InternetShortcut]\r\nURL=http://k/\r\n");
    CBbsCatalog& catalog = home.Start();
    auto& controls = home.Controls();
    CBbsNode* games = catalog.FavoritesFolderNode().Child(0);
    // In from the built-in folder: its shortcut is written.
    controls.TreeSelect(catalog.BuiltInFolder().TreeItem());
    catalog.MoveToFolder(catalog.BuiltInFolder().Child(0), games);
    const fs::path built = home.Favorites() / "Games" / "Built.url";
    EXPECT_TRUE(fs::exists(built));
    // A copy within Favorites copies the file.
    controls.TreeSelect(games->TreeItem());
    controls.SelectRows({0}, 0);
    catalog.CopyListSelection();
    catalog.PasteIntoTreeItem(catalog.FavoritesFolderNode().TreeItem());
    EXPECT_TRUE(fs::exists(home.Favorites() / "Built.url"));
    // Renaming the folder renames the directory; renaming a site rewrites its values.
    controls.m_treeFocus = true;
    EXPECT_TRUE(catalog.RenameInTree("Play"));
    EXPECT_TRUE(fs::exists(home.Favorites() / "Play" / "Built.url"));
    controls.m_treeFocus = false;
    controls.SelectRows({0}, 0);
    EXPECT_TRUE(catalog.RenameInList("Renamed"));
    const std::string renamed = Read(home.Favorites() / "Play" / "Renamed.url");
    EXPECT_NE(renamed.find("SITE=Renamed\r\n"), std::string::npos);
    EXPECT_NE(renamed.find("/#vuno#" + (home.Favorites() / "Play" / "Renamed.url").string()), std::string::npos);
    // Out again: the shortcut leaves the disk.
    catalog.MoveToFolder(games->Child(0), &catalog.BuiltInFolder());
    EXPECT_FALSE(fs::exists(home.Favorites() / "Play" / "Renamed.url"));
    // A deleted folder goes with everything in it, without a question.
    controls.m_treeFocus = true;
    controls.TreeSelect(games->TreeItem());
    catalog.DeleteSelected();
    EXPECT_FALSE(fs::exists(home.Favorites() / "Play"));
    EXPECT_TRUE(fs::exists(home.Favorites()));
}

} // namespace
