// The Tab Manager tree under a real X server, driven by xdotool: saving all
// open tabs as a group from the right-click menu, and dragging open tabs onto
// a folder, over a closed folder and onto the tab strip.
#include "shell/address_queue.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QtTest>
#include <algorithm>
#include <filesystem>

#include "settings/ui/tab_group_save_dlg.h"
#include "shell/favorites_folder.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/tab_manager_panel.h"
#include "shell/ui/tab_manager_tree.h"
#include "shell/ui/ze_tab_view.h"
#include "shell/ui/zelto_app.h"
#include "terminal/ui/termix_view.h"
#include "tests/shell/ui/frame_fixture.h"
#include "tests/support/http_test_server.h"
#include "tests/support/qt/modal_steps.h"
#include "tests/support/temp_home.h"
#include "tests/support/xdotool.h"
#include "tests/terminal/ui/termview_bbs_host.h"

namespace fs = std::filesystem;

namespace {

constexpr int kWait = 20000;

using zelto::test::Xdotool;

bool MoveTo(const QPoint& global)
{
    return Xdotool({"mousemove", std::to_string(global.x()), std::to_string(global.y())});
}

bool ClickAt(const QPoint& global, int button)
{
    return MoveTo(global) && Xdotool({"click", std::to_string(button)});
}

QPoint LabelOf(CTabManagerTree* tree, QTreeWidgetItem* item)
{
    return tree->viewport()->mapToGlobal(tree->visualItemRect(item).topLeft() + QPoint(24, 6));
}

QWidget* PopupMenu()
{
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

QWidget* GroupDialog()
{
    return qobject_cast<CTabGroupSaveDlg*>(QApplication::activeModalWidget());
}

} // namespace

class TabManagerXTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void allTabsBecomeAGroupFolder();
    void draggingOpenTabs();

private:
    QTreeWidgetItem* FolderB() const;
    bool DragTo(QTreeWidgetItem* from, const QPoint& to);
    std::string BbsAddress() const { return "bbs://127.0.0.1:" + std::to_string(m_bbs->Port()); }

    std::unique_ptr<zelto::test::TempHome> m_home;
    std::unique_ptr<zelto::test::TermviewBbsHost> m_bbs;
    std::unique_ptr<CZELTOApp> m_app;
    std::unique_ptr<zelto::test::HttpTestServer> m_web;
    std::unique_ptr<CMainFrame> m_frame;
    CTabManagerTree* m_tree = nullptr;
};

void TabManagerXTest::initTestCase()
{
    m_home = std::make_unique<zelto::test::TempHome>();
    m_bbs = std::make_unique<zelto::test::TermviewBbsHost>();
    QVERIFY2(m_bbs->Ready(), "the scripted BBS host did not start");
    m_app = std::make_unique<CZELTOApp>();
    QVERIFY(m_app->FindFolders());
    m_web = std::make_unique<zelto::test::HttpTestServer>();
    m_web->SetRoutes({{"/page.html", {200, "<html><head><title>Page</title></head><body>page</body></html>"}}});
}

void TabManagerXTest::init()
{
    fs::create_directories(g_strFavoritesFolder + "B");
    m_frame = zelto::test::ShowFrame(m_app->Profile());
    QVERIFY(m_frame);
    m_frame->OpenAddress(true, m_web->Url("/page.html"), true);
    const int connections = m_bbs->Connections();
    m_frame->OpenAddress(true, BbsAddress(), true);
    auto* term = qobject_cast<CTERMIXView*>(m_frame->m_pActiveView);
    QVERIFY(term);
    QTRY_COMPARE_WITH_TIMEOUT(term->GetState(), int(CTERMIXView::Connected), kWait);
    QTRY_VERIFY_WITH_TIMEOUT(m_bbs->Connections() > connections, kWait);
    QCOMPARE(m_frame->m_pTabView->GetViewCount(), 2);
    m_tree = m_frame->m_pTabView->TabManagerTree();
    QTRY_COMPARE(m_frame->m_pTabView->TabManager()->width(), 150);
    QTRY_VERIFY_WITH_TIMEOUT(m_tree->GetOpenTabItem(0) && m_tree->GetOpenTabItem(0)->text(0) == "Page", kWait);
    m_tree->GetFavoritesRoot()->setExpanded(true);
    QVERIFY(FolderB());
}

void TabManagerXTest::cleanup()
{
    Xdotool({"mouseup", "1"});
    m_frame.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    while (PopAddressRequest()) {
    }
    fs::remove_all(g_strFavoritesFolder + "B");
}

QTreeWidgetItem* TabManagerXTest::FolderB() const
{
    return CLinkTreeCtrl::FindChild(m_tree->GetFavoritesRoot(), QStringLiteral("B"), true);
}

// Presses on an item, moves to `to` with the button held, and waits until
// the tree follows the drag there.
bool TabManagerXTest::DragTo(QTreeWidgetItem* from, const QPoint& to)
{
    if (!MoveTo(LabelOf(m_tree, from)) || !Xdotool({"mousedown", "1"}) || !MoveTo(to + QPoint(0, 8)) || !MoveTo(to))
        return false;
    return QTest::qWaitFor([this] { return m_tree->IsDragging(); }, kWait);
}

void TabManagerXTest::allTabsBecomeAGroupFolder()
{
    zelto::test::ModalSteps steps(kWait);
    // The menu's item, then OK in the group dialog, each with the mouse.
    steps.Then(PopupMenu, [](QWidget* popup) {
        auto* menu = static_cast<QMenu*>(popup);
        for (QAction* action : menu->actions()) {
            if (action->text() == QStringLiteral("全部複製到「我的最愛」目錄") && action->data().toInt() == 32988)
                ClickAt(menu->mapToGlobal(menu->actionGeometry(action).center()), 1);
        }
    });
    QString shownName;
    steps.Then(GroupDialog, [&shownName](QWidget* dialog) {
        shownName = dialog->findChild<QLineEdit*>(QStringLiteral("edit1158"))->text();
        for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
            if (button->text() == QStringLiteral("確定"))
                ClickAt(button->mapToGlobal(button->rect().center()), 1);
        }
    });
    QVERIFY(ClickAt(LabelOf(m_tree, m_tree->GetOpenTabsRoot()), 3));

    const fs::path folder = fs::path(g_strFavoritesFolder) / "資料夾";
    QTRY_VERIFY_WITH_TIMEOUT(fs::is_directory(folder) && std::distance(fs::directory_iterator(folder), {}) == 2,
                             kWait);
    QVERIFY(steps.AllDone());
    QCOMPARE(shownName, QStringLiteral("資料夾"));
    std::vector<std::string> addresses;
    for (const auto& entry : fs::directory_iterator(folder)) {
        QCOMPARE(entry.path().extension().string(), std::string(".url"));
        addresses.push_back(ReadShortcutUrl(entry.path().string()));
    }
    std::sort(addresses.begin(), addresses.end());
    QCOMPARE(addresses, (std::vector<std::string>{BbsAddress(), m_web->Url("/page.html")}));
}

void TabManagerXTest::draggingOpenTabs()
{
    // The terminal tab dropped on folder B: its shortcut is written there.
    const std::string title = m_tree->GetOpenTabItem(1)->text(0).toStdString();
    QVERIFY(DragTo(m_tree->GetOpenTabItem(1), LabelOf(m_tree, FolderB())));
    QTRY_COMPARE(m_tree->currentItem(), FolderB());
    QVERIFY(Xdotool({"mouseup", "1"}));
    QTRY_VERIFY(!m_tree->IsDragging());
    const fs::path shortcut = fs::path(g_strFavoritesFolder) / "B" / (title + ".url");
    QTRY_VERIFY_WITH_TIMEOUT(fs::exists(shortcut), kWait);
    QCOMPARE(ReadShortcutUrl(shortcut.string()), BbsAddress());

    // Held over the closed folder, the drag opens it.
    m_tree->LoadFavorites(true);
    m_tree->GetFavoritesRoot()->setExpanded(true);
    QTreeWidgetItem* folder = FolderB();
    QVERIFY(folder);
    folder->setExpanded(false);
    QTreeWidgetItem* expanded = nullptr;
    connect(m_tree, &QTreeWidget::itemExpanded, this, [&expanded](QTreeWidgetItem* item) { expanded = item; });
    QWidget* first = m_frame->m_pTabView->GetView(0);
    QVERIFY(DragTo(m_tree->GetOpenTabItem(0), LabelOf(m_tree, folder)));
    QTRY_COMPARE(m_tree->currentItem(), folder);
    QTRY_COMPARE_WITH_TIMEOUT(expanded, folder, kWait);
    QVERIFY(folder->isExpanded());

    // Let go over the strip's second tab: the web tab moves there.
    QTabBar* strip = m_frame->m_pTabView->TabCtrl();
    QVERIFY(MoveTo(strip->mapToGlobal(strip->tabRect(1).center())));
    QVERIFY(Xdotool({"mouseup", "1"}));
    QTRY_VERIFY(!m_tree->IsDragging());
    QTRY_COMPARE(m_frame->m_pTabView->GetView(1), first);
    QCOMPARE(m_frame->m_pTabView->GetViewCount(), 2);
    // Let go over the strip, nothing was saved as a favourite.
    QVERIFY(!fs::exists(fs::path(g_strFavoritesFolder) / "B" / "Page.url"));
}

QTEST_MAIN(TabManagerXTest)
#include "tab_manager_xtest.moc"
