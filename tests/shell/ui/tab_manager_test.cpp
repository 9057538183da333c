// The Tab Manager in the main window: its width across restarts, the
// keyboard in its tree, and the open tabs it lists.
#include "shell/address_queue.h"

#include <QTcpServer>
#include <QtTest>
#include <filesystem>

#include "platform/profile.h"
#include "shell/favorites_folder.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/tab_manager_panel.h"
#include "shell/ui/tab_manager_tree.h"
#include "shell/ui/ze_tab_view.h"
#include "shell/ui/zelto_app.h"
#include "tests/shell/ui/frame_fixture.h"
#include "tests/support/temp_home.h"

class TabManagerTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void widthSurvivesARestart();
    void treeMenuFoldsAndHidesItsPanel();
    void altTThenEnterOnABbsShortcutConnects();

private:
    void Drag(CTabManagerPanel* panel, int dx);
    std::unique_ptr<zelto::test::TempHome> m_home;
    std::unique_ptr<CZELTOApp> m_app;
    std::unique_ptr<CMainFrame> m_frame;
};

void TabManagerTest::initTestCase()
{
    m_home = std::make_unique<zelto::test::TempHome>();
    m_app = std::make_unique<CZELTOApp>();
    QVERIFY(m_app->FindFolders());
}

void TabManagerTest::cleanup()
{
    m_frame.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    while (PopAddressRequest()) {
    }
}

void TabManagerTest::Drag(CTabManagerPanel* panel, int dx)
{
    const QPoint start = panel->SplitterRect().center() + QPoint(0, -100);
    auto send = [panel](QEvent::Type type, const QPoint& at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, panel->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(panel, &event);
    };
    const int wanted = panel->width() + dx;
    send(QEvent::MouseButtonPress, start, Qt::LeftButton);
    send(QEvent::MouseMove, start + QPoint(dx, 0), Qt::LeftButton);
    // The tab view lays the panel out before the button comes up.
    QTRY_COMPARE(panel->width(), wanted);
    send(QEvent::MouseButtonRelease, start + QPoint(dx, 0), Qt::NoButton);
}

void TabManagerTest::widthSurvivesARestart()
{
    m_frame = zelto::test::ShowFrame(m_app->Profile());
    QVERIFY(m_frame);
    CTabManagerPanel* panel = m_frame->m_pTabView->TabManager();
    QCOMPARE(panel->width(), 150);
    Drag(panel, 70);
    QTRY_COMPARE(panel->width(), 220);
    QCOMPARE(m_frame->m_pTabView->GetPageRect().left(), 220);

    m_frame.reset();
    m_frame = zelto::test::ShowFrame(m_app->Profile());
    panel = m_frame->m_pTabView->TabManager();
    QCOMPARE(panel->width(), 220);
    // Collapsed across a restart, then expanded to the width it had.
    panel->Collapse();
    QTRY_COMPARE(panel->width(), 6);
    m_frame.reset();
    m_frame = zelto::test::ShowFrame(m_app->Profile());
    panel = m_frame->m_pTabView->TabManager();
    QCOMPARE(panel->width(), 6);
    QVERIFY(!panel->State().Expanded());
    panel->Expand();
    QTRY_COMPARE(panel->width(), 220);
    // Dragged narrower than 56 and let go away from the button: collapsed.
    Drag(panel, -190);
    QTRY_COMPARE(panel->width(), 6);
    // Hidden at exit, the remembered width stays.
    panel->Expand();
    QTRY_COMPARE(panel->width(), 220);
    m_frame->OnCommand(33018);
    QTRY_COMPARE(panel->width(), 0);
    m_frame.reset();
    m_frame = zelto::test::ShowFrame(m_app->Profile());
    panel = m_frame->m_pTabView->TabManager();
    QCOMPARE(panel->width(), 0);
    m_frame->OnCommand(33018);
    QTRY_COMPARE(panel->width(), 220);
}

void TabManagerTest::treeMenuFoldsAndHidesItsPanel()
{
    m_frame = zelto::test::ShowFrame(m_app->Profile());
    QVERIFY(m_frame);
    CTabManagerPanel* panel = m_frame->m_pTabView->TabManager();
    CTabManagerTree* tree = panel->Tree();
    QTRY_VERIFY(panel->width() > 6);
    const int expanded = panel->width();
    tree->OnCommand(33007, tree->GetOpenTabsRoot());
    QTRY_COMPARE(panel->width(), 6);
    panel->Expand();
    QTRY_COMPARE(panel->width(), expanded);
    tree->OnCommand(33012, tree->GetOpenTabsRoot());
    QTRY_COMPARE(panel->width(), 0);
    tree->OnCommand(33012, tree->GetOpenTabsRoot());
    QTRY_COMPARE(panel->width(), expanded);
}

void TabManagerTest::altTThenEnterOnABbsShortcutConnects()
{
    QTcpServer host;
    QVERIFY(host.listen(QHostAddress::LocalHost, 0));
    WriteShortcutUrl(g_strFavoritesFolder + "site.url", "telnet://127.0.0.1:" + std::to_string(host.serverPort()));
    m_app->Profile().WriteProfileInt("Settings", "nTabWidth", 0);
    m_app->Profile().WriteProfileInt("Settings", "nOldWidth", 150);
    m_frame = zelto::test::ShowFrame(m_app->Profile());
    QVERIFY(m_frame);
    m_frame->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_frame.get()));
    CTabManagerPanel* panel = m_frame->m_pTabView->TabManager();
    QCOMPARE(panel->width(), 0);
    QTest::keyClick(m_frame.get(), Qt::Key_T, Qt::AltModifier);
    QTRY_COMPARE(panel->width(), 150);

    CTabManagerTree* tree = panel->Tree();
    tree->setFocus();
    tree->setCurrentItem(tree->GetFavoritesRoot());
    QTest::keyClick(tree, Qt::Key_Return);
    QVERIFY(tree->GetFavoritesRoot()->isExpanded());
    QTreeWidgetItem* site = CLinkTreeCtrl::FindChild(tree->GetFavoritesRoot(), QStringLiteral("site"), false);
    QVERIFY(site);
    for (int i = 0; i < 10 && tree->currentItem() != site; ++i)
        QTest::keyClick(tree, Qt::Key_Down);
    QCOMPARE(tree->currentItem(), site);
    QTest::keyClick(tree, Qt::Key_Return);
    QTRY_VERIFY(host.hasPendingConnections() || host.waitForNewConnection(50));
    auto* term = qobject_cast<CTERMIXView*>(m_frame->m_pActiveView);
    QVERIFY(term);
    QCOMPARE(term->GetPort(), int(host.serverPort()));
    // The new tab is listed under the open tabs with its terminal image.
    const int index = m_frame->IndexOfView(term);
    QTreeWidgetItem* listed = tree->GetOpenTabItem(index);
    QVERIFY(listed);
    QCOMPARE(listed->text(0), term->windowTitle());
    QTRY_COMPARE(CLinkTreeCtrl::ItemImage(listed), term->GetState() + 4);
}

QTEST_MAIN(TabManagerTest)
#include "tab_manager_test.moc"
