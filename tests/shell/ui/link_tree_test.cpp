// The Tab Manager's link tree over a temporary Favorites folder.
#include <QLineEdit>
#include <QtTest>

#include <filesystem>
#include <fstream>

#include "platform/big5.h"
#include "platform/message_box.h"
#include "shell/favorites_folder.h"
#include "shell/ui/link_tree_ctrl.h"
#include "tests/shell/ui/recording_tab_host.h"
#include "tests/support/scripted_message_box.h"
#include "tests/support/temp_home.h"

namespace fs = std::filesystem;

namespace {

void WriteShortcut(const fs::path& path, const std::string& url)
{
    fs::create_directories(path.parent_path());
    WriteShortcutUrl(path.string(), url);
}

QStringList Texts(const QTreeWidgetItem* parent)
{
    QStringList texts;
    for (int i = 0; i < parent->childCount(); ++i)
        texts << parent->child(i)->text(0);
    return texts;
}

} // namespace

class LinkTreeTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void foldersThenSshBbsWebByName();
    void reloadAddsToExpandedFoldersOnly();
    void folderGoneOnDiskIsPruned();
    void renameIsOnePathComponentAndNeverReplaces();
    void deleteLeavesWhatALinkPointsTo();
    void keysAndClicksOpenItems();
    void openTabsFollowTheTabView();

private:
    CLinkTreeCtrl& Tree() { return *m_tree; }
    fs::path m_fav;
    std::unique_ptr<zelto::test::TempHome> m_home;
    std::unique_ptr<zelto::test::RecordingTabHost> m_host;
    std::unique_ptr<CLinkTreeCtrl> m_tree;
};

void LinkTreeTest::init()
{
    m_home = std::make_unique<zelto::test::TempHome>();
    m_fav = m_home->Root() / "Favorites";
    fs::create_directories(m_fav / "A");
    WriteShortcut(m_fav / "b.url", "https://b.example/");
    WriteShortcut(m_fav / "c.url", "telnet://c.example:23");
    WriteShortcut(m_fav / "d.url", "ssh://d.example:22");
    WriteShortcut(m_fav / "A" / "inner.url", "http://inner.example/");
    m_host = std::make_unique<zelto::test::RecordingTabHost>();
    m_tree = std::make_unique<CLinkTreeCtrl>(*m_host, m_fav.string() + "/", "redirect.test",
                                             "0123456789abcdef0123456789abcdef");
    m_tree->resize(300, 600);
    m_tree->LoadFavorites(false);
}

void LinkTreeTest::cleanup()
{
    m_tree.reset();
    m_host.reset();
    m_home.reset();
}

void LinkTreeTest::foldersThenSshBbsWebByName()
{
    QTreeWidgetItem* root = Tree().GetFavoritesRoot();
    // Before the root opens it holds one entry, for its expand button.
    QCOMPARE(root->childCount(), 1);
    root->setExpanded(true);
    QCOMPARE(Texts(root), (QStringList{"A", "d", "c", "b"}));
    const QList<int> images = {0, 1, 2, 3};
    for (int i = 0; i < 4; ++i)
        QCOMPARE(CLinkTreeCtrl::ItemImage(root->child(i)), images[i]);
    QCOMPARE(Tree().GetItemPath(root->child(0)), m_fav.string() + "/A/");
    QCOMPARE(Tree().GetItemPath(root->child(3)), m_fav.string() + "/b.url");
    // The sub-folder shows an expand button before it was ever opened.
    QCOMPARE(root->child(0)->childCount(), 1);
}

void LinkTreeTest::reloadAddsToExpandedFoldersOnly()
{
    QTreeWidgetItem* root = Tree().GetFavoritesRoot();
    root->setExpanded(true);
    fs::create_directories(m_fav / "B");
    WriteShortcut(m_fav / "a.url", "http://a.example/");
    WriteShortcut(m_fav / "A" / "zz.url", "http://zz.example/");
    WriteShortcut(m_fav / "B" / "one.url", "http://one.example/");
    WriteShortcut(m_fav / "B" / "two.url", "http://two.example/");
    Tree().LoadFavorites(true);
    QCOMPARE(Texts(root), (QStringList{"A", "B", "d", "c", "a", "b"}));
    // A was never opened: it still holds only its first entry.
    QCOMPARE(root->child(0)->childCount(), 1);
    QCOMPARE(root->child(1)->childCount(), 1);
    root->child(0)->setExpanded(true);
    QCOMPARE(Texts(root->child(0)), (QStringList{"inner", "zz"}));
    WriteShortcut(m_fav / "A" / "mid.url", "http://mid.example/");
    Tree().LoadFavorites(true);
    QCOMPARE(Texts(root->child(0)), (QStringList{"inner", "mid", "zz"}));
}

void LinkTreeTest::folderGoneOnDiskIsPruned()
{
    QTreeWidgetItem* root = Tree().GetFavoritesRoot();
    root->setExpanded(true);
    root->child(0)->setExpanded(true);
    QCOMPARE(root->child(0)->childCount(), 1);
    fs::remove_all(m_fav / "A");
    Tree().LoadFavorites(true);
    QCOMPARE(Texts(root), (QStringList{"d", "c", "b"}));
    for (const char* name : {"b.url", "c.url", "d.url"})
        QVERIFY(fs::exists(m_fav / name));
}

void LinkTreeTest::renameIsOnePathComponentAndNeverReplaces()
{
    QTreeWidgetItem* root = Tree().GetFavoritesRoot();
    root->setExpanded(true);
    QTreeWidgetItem* b = CLinkTreeCtrl::FindChild(root, "b", false);
    QVERIFY(b);
    for (const char* refused : {"x/y", "..", ".", "", "c", "C"}) {
        Tree().OnEndLabelEdit(b, QString::fromUtf8(refused));
        QVERIFY2(fs::exists(m_fav / "b.url"), refused);
    }
    QCOMPARE(ReadShortcutUrl((m_fav / "c.url").string()), std::string("telnet://c.example:23"));
    QCOMPARE(m_host->changes, 0);
    // The tree keeps its text; the move on disk is what the watch reports.
    Tree().OnEndLabelEdit(b, QStringLiteral("新名"));
    QVERIFY(!fs::exists(m_fav / "b.url"));
    QCOMPARE(ReadShortcutUrl((m_fav / "新名.url").string()), std::string("https://b.example/"));
    QCOMPARE(b->text(0), QStringLiteral("b"));
    QCOMPARE(m_host->changes, 1);
    Tree().OnEndLabelEdit(CLinkTreeCtrl::FindChild(root, "A", true), QStringLiteral("Z"));
    QVERIFY(fs::is_directory(m_fav / "Z"));
    QVERIFY(fs::exists(m_fav / "Z" / "inner.url"));
    Tree().LoadFavorites(true);
    QCOMPARE(Texts(root), (QStringList{"Z", "d", "c", QStringLiteral("新名")}));
}

void LinkTreeTest::deleteLeavesWhatALinkPointsTo()
{
    const fs::path outside = m_home->Root() / "outside";
    fs::create_directories(outside);
    std::ofstream(outside / "keep.txt") << "keep";
    fs::create_directory_symlink(outside, m_fav / "A" / "link");
    QTreeWidgetItem* root = Tree().GetFavoritesRoot();
    root->setExpanded(true);
    zelto::test::ScriptedMessageBox boxes;
    boxes.Answer(platform::MessageBoxResult::No);
    boxes.Answer(platform::MessageBoxResult::Yes);
    QTreeWidgetItem* a = CLinkTreeCtrl::FindChild(root, "A", true);
    Tree().DeleteItem(a);
    QVERIFY(fs::exists(m_fav / "A" / "inner.url"));
    Tree().DeleteItem(a);
    QVERIFY(!fs::exists(m_fav / "A"));
    QVERIFY(fs::exists(outside / "keep.txt"));
    const auto asked = boxes.Asked();
    QCOMPARE(asked.size(), size_t(2));
    QCOMPARE(asked[0].text, platform::Utf8ToBig5("刪除A?"));
    QCOMPARE(asked[0].type, platform::MessageBoxType::YesNo);
    // Partner items and the roots cannot be deleted.
    Tree().DeleteItem(Tree().topLevelItem(0));
    Tree().DeleteItem(root);
    QCOMPARE(boxes.Asked().size(), size_t(2));
}

void LinkTreeTest::keysAndClicksOpenItems()
{
    Tree().show();
    QVERIFY(QTest::qWaitForWindowExposed(&Tree()));
    QTreeWidgetItem* root = Tree().GetFavoritesRoot();
    // Enter opens and closes a folder, and opens a shortcut.
    Tree().setCurrentItem(root);
    QTest::keyClick(&Tree(), Qt::Key_Return);
    QVERIFY(root->isExpanded());
    QTest::keyClick(&Tree(), Qt::Key_Return);
    QVERIFY(!root->isExpanded());
    root->setExpanded(true);
    Tree().setCurrentItem(CLinkTreeCtrl::FindChild(root, "c", false));
    QTest::keyClick(&Tree(), Qt::Key_Return);
    QCOMPARE(m_host->opened, (std::vector<std::string>{"telnet://c.example:23"}));
    // A double click on a folder's label opens it as a group.
    QTreeWidgetItem* a = CLinkTreeCtrl::FindChild(root, "A", true);
    Tree().OpenItem(a);
    QCOMPARE(m_host->groups, (std::vector<std::string>{m_fav.string() + "/A/"}));
    // One click on a partner link opens its redirect address.
    QTreeWidgetItem* section = Tree().topLevelItem(0);
    section->setExpanded(true);
    QTreeWidgetItem* link = section->child(1);
    const QPoint on = Tree().visualItemRect(link).topLeft() + QPoint(10, 5);
    QTest::mouseClick(Tree().viewport(), Qt::LeftButton, {}, on);
    QCOMPARE(m_host->opened.size(), size_t(2));
    const std::string& partner = m_host->opened.back();
    QVERIFY(partner.rfind("http://redirect.test/redirect.php?&ZEgid=0123456789abcdef0123456789abcdef&url=http", 0)
            == 0);
    QCOMPARE(partner, link->data(0, CLinkTreeCtrl::kAddressRole).toString().toStdString());
    // F2 edits favourites only.
    Tree().setCurrentItem(section);
    QTest::keyClick(&Tree(), Qt::Key_F2);
    QVERIFY(!Tree().findChild<QLineEdit*>());
    Tree().setCurrentItem(a);
    QTest::keyClick(&Tree(), Qt::Key_F2);
    auto* editor = Tree().findChild<QLineEdit*>();
    QVERIFY(editor && editor->isVisible());
    QCOMPARE(editor->text(), QStringLiteral("A"));
}

void LinkTreeTest::openTabsFollowTheTabView()
{
    Tree().show();
    QVERIFY(QTest::qWaitForWindowExposed(&Tree()));
    for (const char* title : {"one", "two", "three"})
        Tree().AddOpenTabItem(QString::fromUtf8(title));
    Tree().SetOpenTabItem(1, 5, QStringLiteral("TWO"));
    Tree().SetOpenTabItem(2, -1, QStringLiteral("three!"));
    QTreeWidgetItem* tabs = Tree().GetOpenTabsRoot();
    QCOMPARE(Texts(tabs), (QStringList{"one", "TWO", "three!"}));
    QCOMPARE(CLinkTreeCtrl::ItemImage(Tree().GetOpenTabItem(1)), 5);
    QCOMPARE(CLinkTreeCtrl::ItemImage(Tree().GetOpenTabItem(2)), 3);
    Tree().RemoveOpenTabItem(0);
    QCOMPARE(Texts(tabs), (QStringList{"TWO", "three!"}));
    QVERIFY(!Tree().GetOpenTabItem(2));
    // A click selects the tab, Delete closes it.
    const QPoint on = Tree().visualItemRect(Tree().GetOpenTabItem(1)).topLeft() + QPoint(10, 5);
    QTest::mouseClick(Tree().viewport(), Qt::LeftButton, {}, on);
    QCOMPARE(m_host->selected, (std::vector<int>{1}));
    QTest::keyClick(&Tree(), Qt::Key_Delete);
    QCOMPARE(m_host->closed, (std::vector<int>{1}));
}

QTEST_MAIN(LinkTreeTest)
#include "link_tree_test.moc"
