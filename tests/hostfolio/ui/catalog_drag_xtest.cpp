// Hostfolio's drags and list popup under a real X server, driven by xdotool:
// the pointer is captured only while a drag runs, and every way a drag ends
// gives it back.
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <memory>

#include "hostfolio/bbs_catalog.h"
#include "hostfolio/ui/der_ozaveza_app.h"
#include "hostfolio/ui/der_ozaveza_list_view.h"
#include "hostfolio/ui/der_ozaveza_tree_view.h"
#include "hostfolio/ui/main_frame.h"
#include "platform/big5.h"
#include "platform/profile.h"
#include "tests/hostfolio/catalog_home.h"
#include "tests/support/qt/modal_steps.h"
#include "tests/support/xdotool.h"

namespace fs = std::filesystem;
using zelto::test::Xdotool;

namespace {

constexpr int kWait = 20000;
const std::string kSite = "[InternetShortcut]\r\nURL=bbs://a.example:23\r\n";

QTreeWidgetItem* FindItem(QTreeWidget* view, const QString& text)
{
    const auto found = view->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

QPoint LabelOf(QTreeWidget* view, QTreeWidgetItem* item)
{
    return view->viewport()->mapToGlobal(view->visualItemRect(item).topLeft() + QPoint(30, 6));
}

bool PointerTo(const QPoint& global) { return zelto::test::PointerTo(global.x(), global.y()); }
bool ClickAt(const QPoint& global, int button = 1) { return zelto::test::ClickAt(global.x(), global.y(), button); }

bool Highlighted(QTreeWidgetItem* item) { return item->background(0) != QBrush(); }

// The shown popup menu with this title (empty for a context menu).
QWidget* MenuTitled(const QString& title)
{
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    return menu && menu->title() == title ? menu : nullptr;
}

void ClickItem(QWidget* popup, const QString& text)
{
    auto* menu = static_cast<QMenu*>(popup);
    for (QAction* action : menu->actions()) {
        if (action->text() == text)
            ClickAt(menu->mapToGlobal(menu->actionGeometry(action).center()));
    }
}

} // namespace

class CatalogDragXTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void listRowDroppedOnATreeFolderMovesItsShortcut();
    void treeFolderDroppedOnAnotherAndEscapeEndsADrag();
    void newFolderBesideTheRowsGoesIntoTheSelectedFolder();

private:
    bool Press(QTreeWidget* view, QTreeWidgetItem* item);
    // The next click lands: the tree selects what it is clicked on.
    void ClickStillReachesTheTree(const QString& text);

    std::unique_ptr<zelto::test::CatalogHome> m_home;
    std::unique_ptr<CBbsCatalog> m_catalog;
    std::unique_ptr<CDerOzavezaApp> m_app;
    CMainFrame* m_frame = nullptr;
    CDerOzavezaTreeView* m_tree = nullptr;
    CDerOzavezaListView* m_list = nullptr;
};

void CatalogDragXTest::init()
{
    m_home = std::make_unique<zelto::test::CatalogHome>();
    m_home->WriteInstallFile("ZEBbsList.txt", "/A\r\r\n-//a site;192.0.2.1;23\r\r\n/B\r\r\n");
    fs::create_directories(m_home->Favorites() / "Games");
    std::ofstream(m_home->Favorites() / "s.url", std::ios::binary) << kSite;
    platform::Profile("Zelto", "DerOzaveza")
        .WriteProfileString("Core Setting", "CurrentTreePath", platform::Utf8ToBig5("/BBS列表/我的最愛"));
    m_catalog = std::make_unique<CBbsCatalog>();
    m_app = std::make_unique<CDerOzavezaApp>(*m_catalog);
    QVERIFY(m_app->InitInstance());
    m_frame = m_app->MainFrame();
    m_frame->resize(700, 500);
    QVERIFY(QTest::qWaitForWindowExposed(m_frame));
    m_tree = m_frame->TreeView();
    m_list = m_frame->ListView();
    m_tree->expandAll();
}

void CatalogDragXTest::cleanup()
{
    Xdotool({"mouseup", "1"});
    m_app.reset();
    m_catalog.reset();
    m_home.reset();
}

bool CatalogDragXTest::Press(QTreeWidget* view, QTreeWidgetItem* item)
{
    const QPoint at = LabelOf(view, item);
    return PointerTo(at) && Xdotool({"mousedown", "1"}) && PointerTo(at + QPoint(0, 6)) &&
           PointerTo(at + QPoint(0, 12));
}

void CatalogDragXTest::ClickStillReachesTheTree(const QString& text)
{
    QTreeWidgetItem* item = FindItem(m_tree, text);
    QVERIFY(item);
    QVERIFY(ClickAt(LabelOf(m_tree, item)));
    QTRY_COMPARE_WITH_TIMEOUT(m_tree->currentItem(), item, kWait);
    QCOMPARE(QWidget::mouseGrabber(), nullptr);
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

void CatalogDragXTest::listRowDroppedOnATreeFolderMovesItsShortcut()
{
    QTreeWidgetItem* row = FindItem(m_list, QStringLiteral("s"));
    QVERIFY(row);
    QVERIFY(Press(m_list, row));
    QTRY_VERIFY_WITH_TIMEOUT(m_list->IsDragging(), kWait);
    QTreeWidgetItem* games = FindItem(m_tree, QStringLiteral("Games"));
    QVERIFY(PointerTo(LabelOf(m_tree, games)));
    QTRY_VERIFY_WITH_TIMEOUT(Highlighted(games), kWait);
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::ArrowCursor);
    // The dragged rows' picture hangs 15 pixels right of and below the pointer.
    auto* image = m_list->findChild<QLabel*>();
    QVERIFY(image && image->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(image->pos(), LabelOf(m_tree, games) + QPoint(15, 15), kWait);
    // Over the status bar nothing takes the drop.
    QVERIFY(PointerTo(m_frame->StatusPane(0)->mapToGlobal(QPoint(10, 5))));
    QTRY_VERIFY_WITH_TIMEOUT(!Highlighted(games), kWait);
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::ForbiddenCursor);
    QVERIFY(PointerTo(LabelOf(m_tree, games)));
    QTRY_VERIFY_WITH_TIMEOUT(Highlighted(games), kWait);
    QVERIFY(Xdotool({"mouseup", "1"}));
    QTRY_VERIFY_WITH_TIMEOUT(!m_list->IsDragging(), kWait);
    QVERIFY(!Highlighted(games));
    QVERIFY(!image->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(fs::exists(m_home->Favorites() / "Games" / "s.url"), kWait);
    QVERIFY(!fs::exists(m_home->Favorites() / "s.url"));
    QCOMPARE(m_list->topLevelItemCount(), 1);  // Games alone is left in 我的最愛
    ClickStillReachesTheTree(QStringLiteral("B"));
}

void CatalogDragXTest::treeFolderDroppedOnAnotherAndEscapeEndsADrag()
{
    QTreeWidgetItem* a = FindItem(m_tree, QStringLiteral("A"));
    QTreeWidgetItem* b = FindItem(m_tree, QStringLiteral("B"));
    QVERIFY(Press(m_tree, b));
    QTRY_VERIFY_WITH_TIMEOUT(m_tree->IsDragging(), kWait);
    QVERIFY(PointerTo(LabelOf(m_tree, a)));
    QTRY_VERIFY_WITH_TIMEOUT(Highlighted(a), kWait);
    QTRY_COMPARE(QGuiApplication::overrideCursor()->shape(), Qt::ArrowCursor);
    // Esc: the drag ends where it is, nothing moves, the pointer is free.
    QVERIFY(Xdotool({"key", "Escape"}));
    QTRY_VERIFY_WITH_TIMEOUT(!m_tree->IsDragging(), kWait);
    QVERIFY(!Highlighted(a));
    QCOMPARE(FindItem(m_tree, QStringLiteral("B"))->parent()->text(0), QStringLiteral("BBS列表"));
    QVERIFY(Xdotool({"mouseup", "1"}));
    ClickStillReachesTheTree(QStringLiteral("Games"));

    a = FindItem(m_tree, QStringLiteral("A"));
    b = FindItem(m_tree, QStringLiteral("B"));
    QVERIFY(Press(m_tree, b));
    QTRY_VERIFY_WITH_TIMEOUT(m_tree->IsDragging(), kWait);
    QVERIFY(PointerTo(LabelOf(m_tree, a)));
    QTRY_VERIFY_WITH_TIMEOUT(Highlighted(a), kWait);
    QVERIFY(Xdotool({"mouseup", "1"}));
    QTRY_VERIFY_WITH_TIMEOUT(!m_tree->IsDragging(), kWait);
    QTRY_COMPARE(FindItem(m_tree, QStringLiteral("B"))->parent()->text(0), QStringLiteral("A"));
    QCOMPARE(m_catalog->Root().Child(4)->Name(), std::string("A"));
    QCOMPARE(m_catalog->Root().Child(4)->Child(0)->Name(), std::string("B"));
    ClickStillReachesTheTree(QStringLiteral("Games"));
}

void CatalogDragXTest::newFolderBesideTheRowsGoesIntoTheSelectedFolder()
{
    QTreeWidgetItem* root = FindItem(m_tree, QStringLiteral("BBS列表"));
    QVERIFY(ClickAt(LabelOf(m_tree, root)));
    QTRY_COMPARE_WITH_TIMEOUT(m_tree->currentItem(), root, kWait);
    QTRY_COMPARE(m_list->topLevelItemCount(), 6);
    // A right click below the last row, then 新增 > 新增目錄.
    zelto::test::ModalSteps steps(kWait);
    steps.Then([] { return MenuTitled({}); }, [](QWidget* menu) { ClickItem(menu, QStringLiteral("新增")); });
    steps.Then([] { return MenuTitled(QStringLiteral("新增")); },
               [](QWidget* menu) { ClickItem(menu, QStringLiteral("新增目錄")); });
    QTreeWidgetItem* last = m_list->topLevelItem(m_list->topLevelItemCount() - 1);
    const QPoint beside = m_list->viewport()->mapToGlobal(m_list->visualItemRect(last).bottomLeft() + QPoint(30, 40));
    QVERIFY(ClickAt(beside, 3));
    QTRY_VERIFY_WITH_TIMEOUT(steps.AllDone(), kWait);
    QTRY_VERIFY_WITH_TIMEOUT(m_list->IsEditing(), kWait);
    QVERIFY(Xdotool({"key", "Escape"}));
    QTRY_VERIFY(!m_list->IsEditing());
    const CBbsNode& top = m_catalog->Root();
    QCOMPARE(top.Child(top.FolderCount() - 1)->Name(), std::string("New Group"));
    QCOMPARE(m_catalog->FavoritesFolderNode().FolderCount(), 1);
    QVERIFY(!fs::exists(m_home->Favorites() / "New Group"));
    QCOMPARE(FindItem(m_tree, QStringLiteral("New Group"))->parent(), root);
}

QTEST_MAIN(CatalogDragXTest)
#include "catalog_drag_xtest.moc"
