#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <vector>

#include "hostfolio/bbs_catalog.h"
#include "platform/big5.h"
#include "platform/profile.h"
#include "tests/hostfolio/catalog_home.h"
#include "tests/support/scripted_message_box.h"

namespace {

using platform::Utf8ToBig5;
using zelto::test::CatalogHome;

const std::string kRoot = std::string("/") + Utf8ToBig5("BBS列表");
const std::string kFavorites = kRoot + std::string("/") + Utf8ToBig5("我的最愛");
const std::string kRecent = kRoot + std::string("/") + Utf8ToBig5("最近連線列表");
const std::string kGamesList = "/Games\r\r\n-//Example BBS;192.0.2.10;23;opened 1999\r\r\n"
                               "-//Second;192.0.2.11;2323\r\r\n-//Third;192.0.2.12;23;a\tb\r\r\n"
                               "/Other\r\r\n//Top BBS;192.0.2.20;3456\r\r\n";

void SetTreePath(const std::string& path)
{
    platform::Profile("Zelto", "DerOzaveza").WriteProfileString("Core Setting", "CurrentTreePath", path);
}

TEST(BbsCatalogTest, FixedFoldersComeFirstAndKeepTheirPermissions)
{
    CatalogHome home;
    home.WriteInstallFile("ZEBbsList.txt", kGamesList);
    CBbsCatalog& catalog = home.Start();
    const CBbsNode& root = catalog.Root();
    ASSERT_EQ(root.FolderCount(), 6);
    const std::vector<std::string> names = {"我的最愛", "最近連線列表", "內建的BBS列表", "下載的BBS列表", "Games",
                                            "Other"};
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(root.Child(static_cast<int>(i))->Name(), Utf8ToBig5(names[i]));
    for (int i = 0; i < 4; ++i) {
        const CBbsNode& fixed = *root.Child(i);
        EXPECT_FALSE(fixed.MayDelete() || fixed.MayDrag() || fixed.MayCut() || fixed.MayRename() || fixed.MayCopy());
        EXPECT_TRUE(fixed.AcceptsDrop() && fixed.AcceptsPaste());
    }
    EXPECT_FALSE(root.MayDelete() || root.MayCopy());
    EXPECT_TRUE(root.Child(4)->MayDelete());
    // The tree holds folders only; the Favorites item shows the site image.
    EXPECT_EQ(home.Controls().ItemCount(), 7);
    int image = -1;
    int selected = -1;
    home.Controls().TreeItemImages(catalog.FavoritesFolderNode().TreeItem(), &image, &selected);
    EXPECT_EQ(image, kImageBbsSite);
    EXPECT_EQ(selected, kImageBbsSite);
}

TEST(BbsCatalogTest, SavedTreePathSelectsItsFolderElseFavorites)
{
    const struct {
        std::string saved;
        std::string selected;
    } cases[] = {
        {kRoot + "/Games", kRoot + "/Games"},
        {kRoot + "/Gone", kFavorites},
        {"", kFavorites},
        {kRoot, kFavorites},  // the root item is never matched
    };
    for (const auto& c : cases) {
        CatalogHome home;
        home.WriteInstallFile("ZEBbsList.txt", kGamesList);
        SetTreePath(c.saved);
        CBbsCatalog& catalog = home.Start();
        EXPECT_EQ(home.Controls().SelectedPath(), c.selected) << c.saved;
        EXPECT_EQ(catalog.CurrentTreePath(), c.selected);
    }
}

TEST(BbsCatalogTest, FillListShowsRowsStatusAndTitle)
{
    CatalogHome home;
    home.WriteInstallFile("ZEBbsList.txt", kGamesList);
    SetTreePath(kRoot + "/Games");
    home.Start();
    auto& controls = home.Controls();
    ASSERT_EQ(controls.RowNames(), (std::vector<std::string>{"Example BBS", "Second", "Third"}));
    EXPECT_EQ(controls.m_rows[0].columns[1], "192.0.2.10");
    EXPECT_EQ(controls.m_rows[1].columns[2], "2323");
    EXPECT_EQ(controls.m_rows[2].columns[3], "a..");
    EXPECT_EQ(controls.m_rows[0].image, kImageBbsSite);
    EXPECT_EQ(controls.m_status[0], std::string("3") + Utf8ToBig5(" 個物件"));
    EXPECT_EQ(controls.m_title, " " + kRoot + "/Games - Zelto");

    const struct {
        std::string before;
        std::string after;
    } titles[] = {
        {"Zelto", " " + kRoot + "/Games - Zelto"},
        {" /old/path - Zelto", " " + kRoot + "/Games - Zelto"},
        {" /a-b - Zelto", " " + kRoot + "/Games - Zelto"},
    };
    for (const auto& t : titles) {
        controls.m_title = t.before;
        home.Catalog().FillList();
        EXPECT_EQ(controls.m_title, t.after) << t.before;
    }
}

TEST(BbsCatalogTest, BackForwardAndUp)
{
    CatalogHome home;
    home.WriteInstallFile("ZEBbsList.txt", kGamesList);
    SetTreePath(kRoot + "/Games");
    CBbsCatalog& catalog = home.Start();
    auto& controls = home.Controls();
    EXPECT_FALSE(catalog.CanGoBack());
    controls.TreeSelect(controls.FindItem(kRoot + "/Other"));
    controls.TreeSelect(controls.FindItem(kRecent));
    catalog.GoBack();
    EXPECT_EQ(controls.SelectedPath(), kRoot + "/Other");
    catalog.GoBack();
    EXPECT_EQ(controls.SelectedPath(), kRoot + "/Games");
    EXPECT_FALSE(catalog.CanGoBack());
    EXPECT_TRUE(catalog.CanGoForward());
    catalog.GoForward();
    EXPECT_EQ(controls.SelectedPath(), kRoot + "/Other");
    // A new visit drops the entries ahead of the one shown.
    catalog.GoUp();
    EXPECT_EQ(controls.SelectedPath(), kRoot);
    EXPECT_FALSE(catalog.CanGoForward());
    EXPECT_FALSE(catalog.CanGoUp());
    catalog.GoBack();
    EXPECT_EQ(controls.SelectedPath(), kRoot + "/Other");
}

TEST(BbsCatalogTest, ThreeConnectsThenThreeBacksStayOnTheFolder)
{
    CatalogHome home;
    home.WriteInstallFile("ZEBbsList.txt", kGamesList);
    SetTreePath(kRoot + "/Other");
    CBbsCatalog& catalog = home.Start();
    auto& controls = home.Controls();
    controls.TreeSelect(controls.FindItem(kRoot + "/Games"));
    for (int i = 0; i < 3; ++i) {
        controls.SelectRows({i}, i);
        catalog.OpenListItem();
    }
    home.WaitForStarts(3);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(catalog.CanGoBack());
        catalog.GoBack();
        EXPECT_EQ(controls.SelectedPath(), kRoot + "/Games");
    }
    // The step after them is the folder shown before.
    catalog.GoBack();
    EXPECT_EQ(controls.SelectedPath(), kRoot + "/Other");
}

TEST(BbsCatalogTest, OpenListItemOnAFolderShowsIt)
{
    CatalogHome home;
    home.WriteInstallFile("ZEBbsList.txt", kGamesList);
    CBbsCatalog& catalog = home.Start();
    auto& controls = home.Controls();
    controls.TreeSelect(controls.FindItem(kRoot));
    const int games = controls.FindRow("Games");
    controls.SelectRows({games}, games);
    EXPECT_FALSE(catalog.CanConnect());
    catalog.OpenListItem();
    EXPECT_EQ(controls.SelectedPath(), kRoot + "/Games");
    // No anchor: the row under the mouse decides whether connect is offered.
    controls.SelectRows({}, -1);
    controls.m_rowUnderMouse = 0;
    EXPECT_TRUE(catalog.CanConnect());
    controls.m_rowUnderMouse = -1;
    EXPECT_FALSE(catalog.CanConnect());
}

TEST(BbsCatalogTest, FindMatchesNamesBothWays)
{
    CatalogHome home;
    // A4 61 is one Big5 character whose trail byte is "a".
    home.WriteInstallFile("ZEBbsList.txt", kGamesList + "//\xA4\x61;192.0.2.30;23\r\r\n//games;192.0.2.31;23\r\r\n");
    CBbsCatalog& catalog = home.Start();
    const auto find = [&](const std::string& keyword) {
        std::vector<FoundSite> found;
        catalog.FindInFolder(found, keyword, catalog.Root());
        std::vector<std::string> names;
        for (const FoundSite& f : found)
            names.push_back(f.name);
        return names;
    };
    EXPECT_EQ(find("a"), (std::vector<std::string>{"Example BBS", "games"}));
    EXPECT_EQ(find("SECOND"), (std::vector<std::string>{"Second"}));
    EXPECT_EQ(find("big games"), (std::vector<std::string>{"games"}));
    EXPECT_EQ(find("\xA4\x61"), (std::vector<std::string>{"\xA4\x61"}));
    std::vector<FoundSite> all;
    catalog.FindInFolder(all, "", catalog.Root());
    ASSERT_EQ(all.size(), 6u);
    EXPECT_EQ(all[0].folderPath, kRoot + "/Games");
    EXPECT_EQ(all[3].folderPath, kRoot);
    EXPECT_EQ(catalog.NodeBySerial(all[0].serial)->Name(), "Example BBS");
    EXPECT_EQ(catalog.NodeBySerial(0), nullptr);
}

TEST(BbsCatalogTest, SaveAndLoadRoundTrip)
{
    CatalogHome home;
    home.WriteInstallFile("ZEBbsList.txt", kGamesList);
    home.WriteInstallFile("ZEdefault.txt", "//Built;192.0.2.40;23\r\r\n");
    SetTreePath(kRoot + "/Games");
    CBbsCatalog& catalog = home.Start();
    catalog.SetCloseAfterConnect(true);
    catalog.SetRecentSiteNum(7);
    home.Controls().SelectRows({0}, 0);
    catalog.OpenListItem();
    home.Controls().TreeSelect(home.Controls().FindItem(kRoot + "/Other"));
    home.Stop();

    EXPECT_EQ(home.ReadInstallFile("ZEBbsList.txt"), kGamesList);
    EXPECT_EQ(home.ReadInstallFile("ZEdefault.txt"), "//Built;192.0.2.40;23\r\r\n");
    EXPECT_EQ(home.ReadInstallFile("ZErecent.txt"), "//Example BBS;192.0.2.10;23;opened 1999\r\r\n");
    EXPECT_EQ(home.ReadInstallFile("ZEdownload.txt"), "");

    CBbsCatalog& again = home.Start();
    EXPECT_TRUE(again.CloseAfterConnect());
    EXPECT_EQ(again.RecentSiteNum(), 7);
    EXPECT_EQ(home.Controls().SelectedPath(), kRoot + "/Other");
    EXPECT_EQ(again.RecentFolder().ChildCount(), 1);
}

TEST(BbsCatalogTest, UnreadableListFileIsNeverOverwritten)
{
    CatalogHome home;
    // A link to itself cannot be opened, not even by root.
    const auto list = home.Install() / "ZEBbsList.txt";
    std::filesystem::create_symlink("ZEBbsList.txt", list);
    home.WriteInstallFile("ZErecent.txt", "//A;h;23\r\r\n");
    home.Start();
    home.Stop();
    EXPECT_TRUE(std::filesystem::is_symlink(list));
    EXPECT_EQ(home.ReadInstallFile("ZErecent.txt"), "//A;h;23\r\r\n");
}

// While alive, no file of this process may grow past a few bytes: a write
// fails as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old {};
    void (*m_oldHandler)(int) = nullptr;
};

std::vector<std::filesystem::path> DamagedCopies(const std::filesystem::path& folder, const std::string& name)
{
    std::vector<std::filesystem::path> copies;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().rfind(name + ".damaged-", 0) == 0)
            copies.push_back(entry.path());
    }
    return copies;
}

TEST(BbsCatalogTest, ListThatCannotBeWrittenIsReportedOnceAndKept)
{
    CatalogHome home;
    std::string list;
    for (int i = 0; i < 27; ++i)
        list += "//Imported " + std::to_string(i) + ";192.0.2." + std::to_string(i) + ";23\r\r\n";
    home.WriteInstallFile("ZEBbsList.txt", list);
    CBbsCatalog& catalog = home.Start();
    catalog.Root().AddChild(CBbsNode::ParseLine("/New"));
    zelto::test::ScriptedMessageBox box;
    box.Answer(platform::MessageBoxResult::Ok);
    {
        FileSizeLimit full(64);
        catalog.SaveAll();
    }
    ASSERT_EQ(box.Asked().size(), 1u);
    const std::string text = box.Asked()[0].text;
    EXPECT_NE(text.find(Utf8ToBig5("無法儲存站台列表檔 ") + (home.Install() / "ZEBbsList.txt").string()),
              std::string::npos);
    EXPECT_NE(text.find(Utf8ToBig5("原來的檔案保留不變")), std::string::npos);
    EXPECT_EQ(home.ReadInstallFile("ZEBbsList.txt"), list);
    // Only the file that failed is named.
    EXPECT_EQ(text.find("ZErecent.txt"), std::string::npos);
}

TEST(BbsCatalogTest, ListThatLostLinesIsKeptAsideBeforeItsFirstRewrite)
{
    const struct {
        const char* name;
        const char* file;
        std::string bytes;
        std::string rewritten;
    } cases[] = {
        {"cut inside a line", "ZEdefault.txt", "//Built;192.0.2.40;23\r\r\n//Cut;192.0.2.4", "//Built;192.0.2.40;23\r\r\n//Cut;192.0.2.4;\r\r\n"},
        {"damaged bytes", "ZErecent.txt", std::string("//A;h;23\r\r\n\x01\x02\0\x03\r\r\n", 17), "//A;h;23\r\r\n"},
        {"the user's list", "ZEBbsList.txt", "/Games\r\r\nnot a site line\r\r\n", "/Games\r\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CatalogHome home;
        home.WriteInstallFile(c.file, c.bytes);
        {
            zelto::test::ScriptedMessageBox box;
            box.Answer(platform::MessageBoxResult::Ok);
            home.Start();
            home.Stop();
            const auto copies = DamagedCopies(home.Install(), c.file);
            ASSERT_EQ(copies.size(), 1u);
            std::ifstream copy(copies[0], std::ios::binary);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(copy), {}), c.bytes);
            ASSERT_EQ(box.Asked().size(), 1u);
            EXPECT_NE(box.Asked()[0].text.find(copies[0].string()), std::string::npos);
            EXPECT_EQ(home.ReadInstallFile(c.file), c.rewritten);
        }
        // Read cleanly now: nothing more is kept or said.
        zelto::test::ScriptedMessageBox quiet;
        home.Start();
        home.Stop();
        EXPECT_EQ(DamagedCopies(home.Install(), c.file).size(), 1u);
        EXPECT_TRUE(quiet.Asked().empty());
    }
}

} // namespace
