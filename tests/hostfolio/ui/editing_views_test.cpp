// Editing on the real views: label edits keep their keys, drags obey the
// permissions, and the Favorites folder on disk follows and is followed.
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "hostfolio/bbs_catalog.h"
#include "hostfolio/hostfolio_ids.h"
#include "hostfolio/ui/der_ozaveza_app.h"
#include "hostfolio/ui/der_ozaveza_list_view.h"
#include "hostfolio/ui/der_ozaveza_tree_view.h"
#include "platform/folder_tree_watcher.h"
#include "hostfolio/ui/main_frame.h"
#include "platform/big5.h"
#include "platform/profile.h"
#include "platform/ui/posted_message.h"
#include "tests/hostfolio/catalog_home.h"

namespace fs = std::filesystem;

namespace {

void Write(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

QLineEdit* Editor(QTreeWidget* view) { return qobject_cast<QLineEdit*>(view->indexWidget(view->currentIndex())); }

QTreeWidgetItem* FindItem(QTreeWidget* tree, const QString& text)
{
    const auto found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

void SendMouse(QWidget* view, QEvent::Type type, QTreeWidgetItem* item, QPoint offset, Qt::MouseButtons buttons)
{
    auto* tree = static_cast<QTreeWidget*>(view);
    const QPoint local = tree->visualItemRect(item).center() + offset;
    const QPoint global = tree->viewport()->mapToGlobal(local);
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(local), QPointF(global), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(tree->viewport(), &event);
}

// Press on from, move beyond the drag distance and on to over, release there.
void Drag(QTreeWidget* view, QTreeWidgetItem* from, QTreeWidget* overView, QTreeWidgetItem* over)
{
    SendMouse(view, QEvent::MouseButtonPress, from, {}, Qt::LeftButton);
    SendMouse(view, QEvent::MouseMove, from, {0, QApplication::startDragDistance() + 2}, Qt::LeftButton);
    // While dragging the moves come to the dragging view, in its coordinates.
    const QPoint global = overView->viewport()->mapToGlobal(overView->visualItemRect(over).center());
    const QPoint local = view->viewport()->mapFromGlobal(global);
    QMouseEvent move(QEvent::MouseMove, QPointF(local), QPointF(global), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &move);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(local), QPointF(global), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &release);
}

} // namespace

class EditingViewsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void deleteWhileEditingAFolderNameEditsTheName();
    void fixedFolderIsNeverDragged();
    void multiRowDropWithFavoritesMovesOnlyTheOthers();
    void favoritesSubFolderListsDeletesAndConnects();
    void shortcutsMadeElsewhereShowUp();
    void queuedChangeMessagesMakeOneReload();
    void aDragEndsWhenThePointerIsLost();

private:
    CMainFrame* Start();

    std::unique_ptr<zelto::test::CatalogHome> m_home;
    std::unique_ptr<CBbsCatalog> m_catalog;
    std::unique_ptr<CDerOzavezaApp> m_app;
};

void EditingViewsTest::init()
{
    m_home = std::make_unique<zelto::test::CatalogHome>();
    m_home->WriteInstallFile("ZEBbsList.txt", "/A\r\r\n-//a site;h;23\r\r\n/B\r\r\n");
}

void EditingViewsTest::cleanup()
{
    m_app.reset();
    m_catalog.reset();
    m_home.reset();
}

CMainFrame* EditingViewsTest::Start()
{
    m_catalog = std::make_unique<CBbsCatalog>();
    m_app = std::make_unique<CDerOzavezaApp>(*m_catalog);
    if (!m_app->InitInstance())
        return nullptr;
    return m_app->MainFrame();
}

void EditingViewsTest::deleteWhileEditingAFolderNameEditsTheName()
{
    CMainFrame* frame = Start();
    QVERIFY(frame);
    CDerOzavezaTreeView* tree = frame->TreeView();
    QTreeWidgetItem* a = FindItem(tree, QStringLiteral("A"));
    frame->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(frame));
    tree->setCurrentItem(a);
    tree->setFocus();
    tree->editItem(a, 0);
    QLineEdit* editor = Editor(tree);
    QVERIFY(editor);
    QTest::keyClick(editor, Qt::Key_Home);
    QTest::keyClick(editor, Qt::Key_Delete);
    QCOMPARE(editor->text(), QString());
    // Ctrl keys stay in the box too: Ctrl+N would rebuild the tree under it.
    QTest::keyClick(editor, Qt::Key_N, Qt::ControlModifier);
    QCoreApplication::processEvents();
    QCOMPARE(Editor(tree), editor);
    QCOMPARE(FindItem(tree, QStringLiteral("A")), a);
    QTest::keyClicks(editor, QStringLiteral("Renamed"));
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(FindItem(tree, QStringLiteral("Renamed")) != nullptr, true);
    QCOMPARE(m_catalog->Root().Child(4)->Name(), std::string("Renamed"));
    QCOMPARE(m_catalog->Root().Child(4)->ChildCount(), 1);

    // Escape leaves the name; Delete outside the edit box deletes the folder.
    tree->editItem(FindItem(tree, QStringLiteral("Renamed")), 0);
    editor = Editor(tree);
    QVERIFY(editor);
    QTest::keyClicks(editor, QStringLiteral("zz"));
    QTest::keyClick(editor, Qt::Key_Escape);
    QCOMPARE(m_catalog->Root().Child(4)->Name(), std::string("Renamed"));
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_Delete);
    QCOMPARE(FindItem(tree, QStringLiteral("Renamed")), nullptr);
}

void EditingViewsTest::fixedFolderIsNeverDragged()
{
    CMainFrame* frame = Start();
    QVERIFY(frame);
    CDerOzavezaTreeView* tree = frame->TreeView();
    QTreeWidgetItem* recent = FindItem(tree, QStringLiteral("最近連線列表"));
    QTreeWidgetItem* b = FindItem(tree, QStringLiteral("B"));
    SendMouse(tree, QEvent::MouseButtonPress, recent, {}, Qt::LeftButton);
    SendMouse(tree, QEvent::MouseMove, recent, {0, QApplication::startDragDistance() + 2}, Qt::LeftButton);
    QVERIFY(!tree->IsDragging());
    SendMouse(tree, QEvent::MouseButtonRelease, recent, {}, Qt::NoButton);
    // A user folder is, and lands in the folder it is dropped on.
    Drag(tree, FindItem(tree, QStringLiteral("A")), tree, b);
    QVERIFY(!tree->IsDragging());
    QCOMPARE(FindItem(tree, QStringLiteral("A"))->parent(), FindItem(tree, QStringLiteral("B")));
}

void EditingViewsTest::multiRowDropWithFavoritesMovesOnlyTheOthers()
{
    CMainFrame* frame = Start();
    QVERIFY(frame);
    CDerOzavezaTreeView* tree = frame->TreeView();
    CDerOzavezaListView* list = frame->ListView();
    tree->setCurrentItem(tree->topLevelItem(0));
    QTreeWidgetItem* favorites = FindItem(list, QStringLiteral("我的最愛"));
    QTreeWidgetItem* a = FindItem(list, QStringLiteral("A"));
    QTreeWidgetItem* b = FindItem(list, QStringLiteral("B"));
    favorites->setSelected(true);
    a->setSelected(true);
    list->setCurrentItem(a, 0, QItemSelectionModel::NoUpdate);
    Drag(list, a, list, b);
    const fs::path favoritesFolder = m_home->Favorites();
    QVERIFY(fs::is_directory(favoritesFolder));
    QCOMPARE(m_catalog->Root().Child(0), &m_catalog->FavoritesFolderNode());
    QTreeWidgetItem* bItem = FindItem(tree, QStringLiteral("B"));
    QCOMPARE(bItem->childCount(), 1);
    QCOMPARE(bItem->child(0)->text(0), QStringLiteral("A"));
    // Dragged onto a tree item from the list works the same way.
    tree->setCurrentItem(bItem);
    QTreeWidgetItem* row = FindItem(list, QStringLiteral("A"));
    list->setCurrentItem(row);
    Drag(list, row, tree, FindItem(tree, QStringLiteral("內建的BBS列表")));
    QCOMPARE(FindItem(tree, QStringLiteral("A"))->parent()->text(0), QStringLiteral("內建的BBS列表"));
}

void EditingViewsTest::favoritesSubFolderListsDeletesAndConnects()
{
    const fs::path games = m_home->Favorites() / "Games";
    Write(games / "a.url", "[InternetShortcut]\r\nURL=bbs://a.example:23\r\n");
    const std::string bBytes = "[BBSSiteSetting]\r\nSITE=B\r\nADDR=192.0.2.5\r\nPORT=2323\r\nCOMMENT=\r\n"
                               "[InternetShortcut]\r\nURL=telnet://192.0.2.5:2323/#vuno#x\r\n";
    const std::string cBytes = "[BBSSiteSetting]\r\nSITE=c\r\nADDR=c.example\r\nPORT=23\r\nCOMMENT=\r\n";
    Write(games / "B.url", bBytes);
    Write(games / "c.bbs", cBytes);
    platform::Profile("Zelto", "DerOzaveza")
        .WriteProfileString("Core Setting", "CurrentTreePath", platform::Utf8ToBig5("/BBS列表/我的最愛/Games"));
    CMainFrame* frame = Start();
    QVERIFY(frame);
    CDerOzavezaListView* list = frame->ListView();
    QCOMPARE(list->topLevelItemCount(), 3);
    QCOMPARE(list->topLevelItem(0)->text(0), QStringLiteral("a"));
    QCOMPARE(list->topLevelItem(1)->text(0), QStringLiteral("B"));
    QCOMPARE(list->topLevelItem(2)->text(0), QStringLiteral("c"));
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Home);
    QTest::keyClick(list, Qt::Key_Delete);
    QVERIFY(!fs::exists(games / "a.url"));
    QTest::keyClick(list, Qt::Key_Home);
    QTest::keyClick(list, Qt::Key_Return);
    const auto starts = m_home->WaitForStarts(1);
    QCOMPARE(starts.size(), size_t(1));
    QCOMPARE(starts[0], std::vector<std::string>{"telnet://192.0.2.5:2323"});
    std::ifstream b(games / "B.url", std::ios::binary);
    QCOMPARE(std::string(std::istreambuf_iterator<char>(b), {}), bBytes);
    std::ifstream c(games / "c.bbs", std::ios::binary);
    QCOMPARE(std::string(std::istreambuf_iterator<char>(c), {}), cBytes);
}

void EditingViewsTest::shortcutsMadeElsewhereShowUp()
{
    fs::create_directories(m_home->Favorites() / "Games");
    platform::Profile("Zelto", "DerOzaveza")
        .WriteProfileString("Core Setting", "CurrentTreePath", platform::Utf8ToBig5("/BBS列表/我的最愛/Games"));
    CMainFrame* frame = Start();
    QVERIFY(frame);
    QCOMPARE(frame->ListView()->topLevelItemCount(), 0);
    for (int i = 0; i < 20; ++i)
        Write(m_home->Favorites() / "Games" / (std::string("s") + std::to_string(i) + ".url"), "[InternetShortcut]\r\nURL=http://x/\r\n");
    QTRY_COMPARE_WITH_TIMEOUT(frame->ListView()->topLevelItemCount(), 20, 15000);
    QCOMPARE(frame->ReloadCount(), 1);
    QVERIFY(!frame->FavoritesWatcher()->Pending());
    QCOMPARE(frame->TreeView()->currentItem()->text(0), QStringLiteral("Games"));
}

void EditingViewsTest::queuedChangeMessagesMakeOneReload()
{
    CMainFrame* frame = Start();
    QVERIFY(frame);
    for (int i = 0; i < 20; ++i)
        platform::PostMessage(frame, WM_FAVORITES_CHANGED);
    QTRY_COMPARE(frame->ReloadCount(), 1);
    QCoreApplication::processEvents();
    QCOMPARE(frame->ReloadCount(), 1);
}

void EditingViewsTest::aDragEndsWhenThePointerIsLost()
{
    CMainFrame* frame = Start();
    QVERIFY(frame);
    frame->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(frame));
    CDerOzavezaTreeView* tree = frame->TreeView();
    QWidget other;
    const struct {
        const char* name;
        std::function<void()> lose;
    } cases[] = {
        {"a move without the button: the release went elsewhere",
         [&] { SendMouse(tree, QEvent::MouseMove, FindItem(tree, QStringLiteral("B")), {}, Qt::NoButton); }},
        {"another window takes the keyboard and mouse",
         [&] {
             other.show();
             other.activateWindow();
             QVERIFY(QTest::qWaitForWindowActive(&other));
         }},
        {"the view is hidden", [&] { tree->hide(); }},
    };
    for (const auto& c : cases) {
        tree->show();
        frame->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(frame));
        QTreeWidgetItem* a = FindItem(tree, QStringLiteral("A"));
        SendMouse(tree, QEvent::MouseButtonPress, a, {}, Qt::LeftButton);
        SendMouse(tree, QEvent::MouseMove, a, {0, QApplication::startDragDistance() + 2}, Qt::LeftButton);
        QVERIFY2(tree->IsDragging(), c.name);
        QCOMPARE(QWidget::mouseGrabber(), tree->viewport());
        c.lose();
        QTRY_VERIFY2(!tree->IsDragging(), c.name);
        QCOMPARE(QWidget::mouseGrabber(), nullptr);
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        // Nothing was dropped anywhere.
        QCOMPARE(FindItem(tree, QStringLiteral("A"))->parent()->text(0), QStringLiteral("BBS列表"));
        other.hide();
    }
}

QTEST_MAIN(EditingViewsTest)
#include "editing_views_test.moc"
