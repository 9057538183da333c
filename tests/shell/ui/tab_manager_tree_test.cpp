// The Tab Manager tree's commands over a temporary Favorites folder.
#include <QtTest>

#include <filesystem>
#include <fstream>

#include "platform/big5.h"
#include "platform/message_box.h"
#include "resources/menu_resources.h"
#include "settings/ui/tab_group_save_dlg.h"
#include "shell/favorites_folder.h"
#include "shell/ui/tab_manager_tree.h"
#include "tests/shell/ui/recording_tab_host.h"
#include "tests/support/scripted_message_box.h"
#include "tests/support/temp_home.h"

namespace fs = std::filesystem;
using zelto::test::FakeTab;

namespace {

void WriteShortcut(const fs::path& path, const std::string& url)
{
    fs::create_directories(path.parent_path());
    WriteShortcutUrl(path.string(), url);
}

std::string Read(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

class TabManagerTreeTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void menusByItemNotByText();
    void copyFolderPasteOnAnother();
    void pasteOpenTabsRootOntoTabsInReverse();
    void saveAllTabsIntoAFolderThatExists();
    void groupPageGoesToTheDataFolder();
    void droppingItems();

private:
    QTreeWidgetItem* Fav(const char* name, bool folder, QTreeWidgetItem* parent = nullptr)
    {
        return CLinkTreeCtrl::FindChild(parent ? parent : m_tree->GetFavoritesRoot(), QString::fromUtf8(name), folder);
    }
    void SetTabs(std::vector<std::pair<std::string, FakeTab>> tabs)
    {
        for (auto& [title, tab] : tabs) {
            m_tree->AddOpenTabItem(QString::fromStdString(title));
            m_host->tabs.push_back(tab);
        }
    }
    fs::path m_fav;
    std::unique_ptr<zelto::test::TempHome> m_home;
    std::unique_ptr<zelto::test::RecordingTabHost> m_host;
    std::unique_ptr<CTabManagerTree> m_tree;
    int m_dialogs = 0;
};

void TabManagerTreeTest::init()
{
    m_home = std::make_unique<zelto::test::TempHome>();
    m_fav = m_home->Root() / "data" / "Favorites";
    WriteShortcut(m_fav / "A" / "inner.url", "http://inner.example/");
    WriteShortcut(m_fav / "A" / "sub" / "s.url", "telnet://s.example:23");
    std::ofstream(m_fav / "A" / "note.txt") << "not a shortcut";
    fs::create_directories(m_fav / "B");
    WriteShortcut(m_fav / "b.url", "http://b.example/");
    m_host = std::make_unique<zelto::test::RecordingTabHost>();
    m_tree = std::make_unique<CTabManagerTree>(*m_host, m_fav.string() + "/", "redirect.test",
                                               "0123456789abcdef0123456789abcdef");
    m_tree->LoadFavorites(false);
    m_tree->GetFavoritesRoot()->setExpanded(true);
    m_dialogs = 0;
}

void TabManagerTreeTest::cleanup()
{
    m_tree.reset();
    m_host.reset();
    m_home.reset();
}

void TabManagerTreeTest::menusByItemNotByText()
{
    fs::create_directories(m_fav / "目前連線");
    m_tree->LoadFavorites(true);
    SetTabs({{"one", {"http://one.example/", true}}});
    QCOMPARE(m_tree->MenuFor(nullptr), kMenuTreeNowhere);
    QCOMPARE(m_tree->MenuFor(m_tree->topLevelItem(0)), 0);
    QCOMPARE(m_tree->MenuFor(m_tree->GetFavoritesRoot()), kMenuTreeFavorites);
    QCOMPARE(m_tree->MenuFor(m_tree->GetOpenTabsRoot()), kMenuTreeTabs);
    QCOMPARE(m_tree->MenuFor(m_tree->GetOpenTabItem(0)), kMenuTreeTab);
    QCOMPARE(m_tree->MenuFor(Fav("b", false)), kMenuTreeFavorite);
    QCOMPARE(m_tree->MenuFor(Fav("目前連線", true)), kMenuTreeFolder);
}

void TabManagerTreeTest::copyFolderPasteOnAnother()
{
    const fs::path outside = m_home->Root() / "outside";
    WriteShortcut(outside / "x.url", "http://x.example/");
    fs::create_directory_symlink(outside, m_fav / "A" / "ext");
    m_tree->Copy(Fav("A", true));
    m_tree->PasteIntoFavorites(Fav("B", true));
    QVERIFY(fs::exists(m_fav / "B" / "A" / "inner.url"));
    QCOMPARE(ReadShortcutUrl((m_fav / "B" / "A" / "sub" / "s.url").string()), std::string("telnet://s.example:23"));
    QVERIFY(!fs::exists(m_fav / "B" / "A" / "note.txt"));
    QVERIFY(!fs::exists(m_fav / "B" / "A" / "ext"));
    // Again: the clash rule; onto a shortcut of B's: into B.
    m_tree->LoadFavorites(true);
    Fav("B", true)->setExpanded(true);
    m_tree->PasteIntoFavorites(Fav("B", true));
    QVERIFY(fs::exists(m_fav / "B" / "複製-A" / "inner.url"));
    // Into itself or below itself: refused, nothing written.
    Fav("A", true)->setExpanded(true);
    m_tree->PasteIntoFavorites(Fav("A", true));
    m_tree->PasteIntoFavorites(Fav("inner", false, Fav("A", true)));
    QVERIFY(!fs::exists(m_fav / "A" / "A"));
    QVERIFY(!fs::exists(m_fav / "A" / "複製-A"));
    // A shortcut pasted beside itself gets the prefix.
    m_tree->Copy(Fav("b", false));
    m_tree->PasteIntoFavorites(Fav("b", false));
    QCOMPARE(ReadShortcutUrl((m_fav / "複製-b.url").string()), std::string("http://b.example/"));
}

void TabManagerTreeTest::pasteOpenTabsRootOntoTabsInReverse()
{
    SetTabs({{"a", {"http://a.example/", true}}, {"b", {"bbs://b.example:23", false}}, {"c", {"http://c.example/", true}}});
    m_tree->Copy(m_tree->GetOpenTabsRoot());
    m_tree->PasteOntoTabs();
    QCOMPARE(m_host->opened,
             (std::vector<std::string>{"http://c.example/", "bbs://b.example:23", "http://a.example/"}));
    m_tree->Copy(m_tree->GetOpenTabItem(1));
    m_tree->PasteOntoTabs();
    QCOMPARE(m_host->opened.back(), std::string("bbs://b.example:23"));
}

void TabManagerTreeTest::saveAllTabsIntoAFolderThatExists()
{
    WriteShortcut(m_fav / "資料夾" / "old.url", "http://old.example/");
    SetTabs({{"t", {"http://t.example/", true}}, {"t", {"bbs://h.example:23", false}}});
    m_tree->m_runDialog = [this](QDialog& dialog) {
        ++m_dialogs;
        auto* group = qobject_cast<CTabGroupSaveDlg*>(&dialog);
        if (!group)
            return int(QDialog::Rejected);
        group->OnInitDialog();
        group->accept();
        return int(QDialog::Accepted);
    };
    {
        zelto::test::ScriptedMessageBox boxes;
        boxes.Answer(platform::MessageBoxResult::No);
        boxes.Answer(platform::MessageBoxResult::Cancel);
        m_tree->OnCommand(32988, m_tree->GetOpenTabsRoot());
        QCOMPARE(m_dialogs, 2);
        const auto asked = boxes.Asked();
        QCOMPARE(asked.size(), size_t(2));
        QCOMPARE(asked[0].text, platform::Utf8ToBig5("資料夾已存在。覆蓋？"));
        QCOMPARE(asked[0].caption, std::string("warning"));
        QCOMPARE(asked[0].type, platform::MessageBoxType::YesNoCancel);
    }
    QVERIFY(fs::exists(m_fav / "資料夾" / "old.url"));
    QVERIFY(!fs::exists(m_fav / "資料夾" / "t.url"));
    zelto::test::ScriptedMessageBox boxes;
    boxes.Answer(platform::MessageBoxResult::Yes);
    m_tree->OnCommand(32988, m_tree->GetOpenTabsRoot());
    QVERIFY(!fs::exists(m_fav / "資料夾" / "old.url"));
    QCOMPARE(ReadShortcutUrl((m_fav / "資料夾" / "t.url").string()), std::string("http://t.example/"));
    QCOMPARE(ReadShortcutUrl((m_fav / "資料夾" / "複製-t.url").string()), std::string("bbs://h.example:23"));
    QVERIFY(m_host->changes > 0);
}

void TabManagerTreeTest::groupPageGoesToTheDataFolder()
{
    SetTabs({{"BBS", {"bbs://Host.Example:23", false}},
             {"<script>x</script>", {"http://Web.Example/Path", true}},
             {"js", {"javascript:alert(1)", true}}});
    m_tree->m_runDialog = [](QDialog& dialog) {
        auto& group = static_cast<CTabGroupSaveDlg&>(dialog);
        group.OnInitDialog();
        group.accept();
        return int(QDialog::Accepted);
    };
    m_tree->OnCommand(33014, m_tree->GetOpenTabsRoot());
    const fs::path page = m_fav.parent_path() / "目前連線.html";
    QVERIFY(fs::exists(page));
    QCOMPARE(m_host->webPages, (std::vector<std::string>{"file://" + page.string()}));
    const std::string html = Read(page);
    QVERIFY(html.find("HREF=\"telnet://host.example:23\"") != std::string::npos);
    QVERIFY(html.find("HREF=\"http://Web.Example/Path\"") != std::string::npos);
    QVERIFY(html.find("&lt;script&gt;x&lt;/script&gt;") != std::string::npos);
    QVERIFY(html.find("<script>") == std::string::npos);
    QVERIFY(html.find("HREF=\"javascript:") == std::string::npos);
    // A folder's group: its shortcuts and those of its sub-folders, "#vuno#" cut.
    WriteShortcut(m_fav / "A" / "v.url", "telnet://v.example:23/#vuno#" + (m_fav / "A" / "v.url").string());
    CTabGroupSaveDlg dialog;
    m_tree->FillGroup(dialog, Fav("A", true));
    QCOMPARE(dialog.GetFolderName(), std::string("A"));
    QCOMPARE(dialog.GetCount(), 3);
    QCOMPARE(dialog.GetAddress(0), std::string("telnet://s.example:23"));
    QCOMPARE(dialog.GetAddress(1), std::string("telnet://v.example:23/"));
    QCOMPARE(dialog.GetKind(2), 1);
}

void TabManagerTreeTest::droppingItems()
{
    SetTabs({{"Page", {"http://page.example/", true}}, {"Term", {"bbs://t.example:23", false}}});
    // An open tab onto a folder: its shortcut, named by the title.
    m_tree->Drop(m_tree->GetOpenTabItem(0), Fav("B", true), QPoint());
    QCOMPARE(ReadShortcutUrl((m_fav / "B" / "Page.url").string()), std::string("http://page.example/"));
    // Onto another tab: the tab moves there.
    m_tree->Drop(m_tree->GetOpenTabItem(0), m_tree->GetOpenTabItem(1), QPoint());
    QCOMPARE(m_host->moves, (std::vector<std::pair<int, int>>{{0, 1}}));
    // A favourite onto its own folder stays; onto another folder it moves,
    // with the prefix when the name is taken there.
    WriteShortcut(m_fav / "B" / "b.url", "http://other.example/");
    m_tree->Drop(Fav("b", false), m_tree->GetFavoritesRoot(), QPoint());
    QVERIFY(fs::exists(m_fav / "b.url"));
    m_tree->Drop(Fav("b", false), Fav("B", true), QPoint());
    QVERIFY(!fs::exists(m_fav / "b.url"));
    QCOMPARE(ReadShortcutUrl((m_fav / "B" / "複製-b.url").string()), std::string("http://b.example/"));
    QCOMPARE(ReadShortcutUrl((m_fav / "B" / "b.url").string()), std::string("http://other.example/"));
    // A folder onto its own sub-folder: refused.
    Fav("A", true)->setExpanded(true);
    m_tree->Drop(Fav("A", true), Fav("sub", true, Fav("A", true)), QPoint());
    QVERIFY(fs::exists(m_fav / "A" / "sub" / "s.url"));
    // A favourite onto the open-tabs root opens after the current event.
    m_tree->Drop(Fav("inner", false, Fav("A", true)), m_tree->GetOpenTabsRoot(), QPoint());
    QVERIFY(m_host->opened.empty());
    QTRY_COMPARE(m_host->opened, (std::vector<std::string>{"http://inner.example/"}));
}

QTEST_MAIN(TabManagerTreeTest)
#include "tab_manager_tree_test.moc"
