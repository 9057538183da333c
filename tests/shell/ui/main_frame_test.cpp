// The frame's address dispatch, tab strip, bars and saved tabs, on the real
// widgets.
#include "shell/address_queue.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabBar>
#include <QWheelEvent>
#include <QtTest>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/big5.h"
#include "platform/ini_file.h"
#include "platform/ui/posted_message.h"
#include "shell/ui/address_combo.h"
#include "tests/shell/ui/html_view_of.h"
#include "shell/ui/address_list.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/web/my_html_view.h"
#include "shell/ui/vu_tab_view.h"
#include "shell/ui/zelto_app.h"
#include "shell/ui/ze_tab_view.h"
#include "terminal/ui/termix_view.h"
#include "tests/support/scripted_message_box.h"
#include "tests/support/temp_home.h"

using platform::MessageBoxResult;

class MainFrameTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void menusAndPanesFollowTheActiveView();
    void terminalPanesHoldTheirTexts();
    void terminalReuseFollowsTheFrontTabState();
    void blankWebTabIsReusedForANewTabAddress();
    void closingRenumbersTheTabsBehind();
    void closeRequestsForStrayPagesAreIgnored();
    void tabKeys();
    void ctrlTabWalkSelectsOnRelease();
    void clickOrKeyEndsTheWalk_data();
    void clickOrKeyEndsTheWalk();
    void walkEndsWhenTheFrameLosesTheKeyboard();
    void dropListClosesOnUseElsewhere_data();
    void dropListClosesOnUseElsewhere();
    void typedAddressOpensOnEnter();
    void movingATabRelabelsEveryPosition();
    void sessionSavesAndReopensEveryTab();
    void restoreKeepsAddressesTooLongForTheQueue();
    void panelWidthBurstIsAppliedOnce();
    void wheelOnTheStripLeavesTheSelection();

private:
    CTERMIXView* OpenTerminal(const std::string& address, bool newTab = true);
    QString TabText(int index) const { return m_frame->m_pTabView->TabCtrl()->tabText(index); }
    void SendKey(int key, Qt::KeyboardModifiers mods, QEvent::Type type = QEvent::KeyPress, bool repeat = false);
    // Three terminals a, b, c activated in that order, the frame in front.
    void OpenThreeTerminals();
    int ActiveIndex() const { return m_frame->IndexOfView(m_frame->m_pActiveView); }

    std::unique_ptr<zelto::test::TempHome> m_home;
    std::unique_ptr<CZELTOApp> m_app;
    std::unique_ptr<CMainFrame> m_frame;
};

void MainFrameTest::initTestCase()
{
    m_home = std::make_unique<zelto::test::TempHome>();
    m_app = std::make_unique<CZELTOApp>();
    QVERIFY(m_app->FindFolders());
    QVERIFY(!g_strDataFolder.empty());
}

void MainFrameTest::init()
{
    m_frame = std::make_unique<CMainFrame>(m_app->Profile());
    m_frame->m_pTabView->SetImageList({CMainFrame::TabImage(0), CMainFrame::TabImage(1), CMainFrame::TabImage(2),
                                       CMainFrame::TabImage(3)});
    m_frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_frame.get()));
}

void MainFrameTest::cleanup()
{
    m_frame.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    while (PopAddressRequest()) {
    }
}

CTERMIXView* MainFrameTest::OpenTerminal(const std::string& address, bool newTab)
{
    m_frame->OpenAddress(newTab, address, false);
    return qobject_cast<CTERMIXView*>(m_frame->m_pActiveView);
}

void MainFrameTest::SendKey(int key, Qt::KeyboardModifiers mods, QEvent::Type type, bool repeat)
{
    QKeyEvent event(type, key, mods, QString(), repeat);
    QObject* target = QApplication::focusWidget() ? static_cast<QObject*>(QApplication::focusWidget()) : m_frame.get();
    m_frame->HandleTabKeys(target, &event);
}

void MainFrameTest::menusAndPanesFollowTheActiveView()
{
    m_frame->OpenWebAddress(false, true, "about:blank", true, false);
    QCOMPARE(m_frame->CurrentMenuId(), 212);
    QCOMPARE(m_frame->StatusPaneCount(), 4);
    QVERIFY(m_frame->IsWebLayout());

    OpenTerminal("bbs://h.example:23");
    QCOMPARE(m_frame->CurrentMenuId(), 153);
    QCOMPARE(m_frame->StatusPaneCount(), 6);
    QVERIFY(!m_frame->IsWebLayout());

    m_frame->SelectTab(0);
    QCOMPARE(m_frame->CurrentMenuId(), 212);
    QCOMPARE(m_frame->StatusPaneCount(), 4);
    m_frame->SelectTab(1);
    QCOMPARE(m_frame->CurrentMenuId(), 153);
}

void MainFrameTest::terminalPanesHoldTheirTexts()
{
    CTERMIXView* view = OpenTerminal("bbs://h.example:23");
    m_frame->ShowConnectingTime(125, view);
    m_frame->ShowOnlineTime(23 * 60 + 59, view);
    for (int pane : {1, 2}) {
        QLabel* label = m_frame->StatusPane(pane);
        QVERIFY(!label->text().isEmpty());
        QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->contentsRect().width(),
                 qPrintable(label->text()));
    }
}

void MainFrameTest::terminalReuseFollowsTheFrontTabState()
{
    CTERMIXView* first = OpenTerminal("bbs://one.example:23");
    QVERIFY(first);
    // The front terminal is idle: a new address goes into it.
    QCOMPARE(OpenTerminal("bbs://two.example:2323", false), first);
    QCOMPARE(m_frame->m_pTabView->GetViewCount(), 1);
    QCOMPARE(first->GetHost(), std::string("two.example"));
    QCOMPARE(first->GetPort(), 2323);

    // Connecting, it is busy: the next address gets a tab of its own.
    first->ConnectTo(first->GetHost(), first->GetPort());
    QCOMPARE(first->GetState(), int(CTERMIXView::Connecting));
    QCOMPARE(m_frame->m_pTabView->TabCtrl()->tabIcon(0).cacheKey() != 0, true);
    CTERMIXView* second = OpenTerminal("bbs://three.example", false);
    QVERIFY(second && second != first);
    QCOMPARE(m_frame->m_pTabView->GetViewCount(), 2);
    // The default port is dropped from the address bar only at the end.
    QCOMPARE(m_frame->AddressBar()->currentText(), QStringLiteral("bbs://three.example"));
    OpenTerminal("bbs://four.example:2323", false);
    QCOMPARE(m_frame->AddressBar()->currentText(), QStringLiteral("bbs://four.example:2323"));
}

void MainFrameTest::blankWebTabIsReusedForANewTabAddress()
{
    CMyHtmlView* blank = HtmlViewOf(m_frame->OpenWebAddress(false, true, "about:blank", true, false));
    QVERIFY(blank);
    QCOMPARE(HtmlViewOf(m_frame->OpenWebAddress(false, true, "http://127.0.0.1:9/", true, false)), blank);
    QCOMPARE(m_frame->m_pTabView->GetViewCount(), 1);
    QCOMPARE(blank->Url(), std::string("http://127.0.0.1:9/"));
    // Not blank any more: a new-tab address now gets its own tab.
    CMyHtmlView* other = HtmlViewOf(m_frame->OpenWebAddress(false, true, "http://127.0.0.1:9/x", true, false));
    QVERIFY(other && other != blank);
    QCOMPARE(m_frame->m_pTabView->GetViewCount(), 2);
}

void MainFrameTest::closingRenumbersTheTabsBehind()
{
    for (const char* name : {"a", "b", "c", "d", "e"})
        OpenTerminal(std::string("bbs://") + name + "host.example");
    m_frame->SelectTab(4);
    m_frame->CloseTab(2);
    QCOMPARE(m_frame->m_pTabView->GetViewCount(), 4);
    QVERIFY(TabText(2).startsWith(QStringLiteral("3.dhost")));
    QVERIFY(TabText(3).startsWith(QStringLiteral("4.ehost")));
    QCOMPARE(m_frame->IndexOfView(m_frame->m_pActiveView), 3);
    QCOMPARE(m_frame->m_pTabView->GetActiveIndex(), 3);

    // Closing the current tab selects the one activated before it.
    m_frame->SelectTab(0);
    m_frame->SelectTab(3);
    m_frame->CloseTab(-1);
    QCOMPARE(m_frame->IndexOfView(m_frame->m_pActiveView), 0);
    QVERIFY(TabText(0).startsWith(QStringLiteral("1.ahost")));
}

void MainFrameTest::closeRequestsForStrayPagesAreIgnored()
{
    OpenTerminal("bbs://a.example");
    OpenTerminal("bbs://b.example");
    CTERMIXView stray;
    m_frame->WindowProc(WM_ZE_CLOSE_VIEW_TAB, reinterpret_cast<uintptr_t>(&stray), 0);
    QCOMPARE(m_frame->m_pTabView->GetViewCount(), 2);
    // The tab menu's close with no tab under the pointer.
    QCOMPARE(m_frame->m_pTabView->MenuTab(), -1);
    m_frame->OnCommand(32830);
    QCOMPARE(m_frame->m_pTabView->GetViewCount(), 2);
    m_frame->WindowProc(WM_ZE_CLOSE_VIEW_TAB, reinterpret_cast<uintptr_t>(m_frame->m_pTabView->GetView(0)), 0);
    QCOMPARE(m_frame->m_pTabView->GetViewCount(), 1);
}

void MainFrameTest::tabKeys()
{
    for (const char* name : {"a", "b", "c", "d"})
        OpenTerminal(std::string("bbs://") + name + ".example");
    m_frame->SelectTab(1);
    SendKey(Qt::Key_9, Qt::ControlModifier);
    QCOMPARE(m_frame->IndexOfView(m_frame->m_pActiveView), 1);
    SendKey(Qt::Key_3, Qt::ControlModifier);
    QCOMPARE(m_frame->IndexOfView(m_frame->m_pActiveView), 2);
    m_frame->SelectTab(0);
    SendKey(Qt::Key_Left, Qt::ControlModifier);
    QCOMPARE(m_frame->IndexOfView(m_frame->m_pActiveView), 3);
    SendKey(Qt::Key_Right, Qt::ControlModifier);
    QCOMPARE(m_frame->IndexOfView(m_frame->m_pActiveView), 0);
    SendKey(Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(m_frame->IndexOfView(m_frame->m_pActiveView), 3);
    // Ctrl+Del closes through the posted close message.
    SendKey(Qt::Key_Delete, Qt::ControlModifier);
    QTRY_COMPARE(m_frame->m_pTabView->GetViewCount(), 3);
}

void MainFrameTest::ctrlTabWalkSelectsOnRelease()
{
    for (const char* name : {"a", "b", "c"})
        OpenTerminal(std::string("bbs://") + name + ".example");
    // Activated in the order a, b, c: the walk goes b, then a.
    SendKey(Qt::Key_Tab, Qt::ControlModifier);
    SendKey(Qt::Key_Tab, Qt::ControlModifier, QEvent::KeyRelease);
    SendKey(Qt::Key_Tab, Qt::ControlModifier);
    SendKey(Qt::Key_Tab, Qt::ControlModifier, QEvent::KeyRelease);
    QCOMPARE(m_frame->IndexOfView(m_frame->m_pActiveView), 2); // nothing shown yet
    SendKey(Qt::Key_Control, Qt::NoModifier, QEvent::KeyRelease);
    QCOMPARE(m_frame->IndexOfView(m_frame->m_pActiveView), 0);

    // A tab opened in the background is the next one reached.
    m_frame->m_pTabView->AddTab(QStringLiteral("bg"), [](QWidget* p) { return new CTERMIXView(p); }, false);
    SendKey(Qt::Key_Tab, Qt::ControlModifier);
    SendKey(Qt::Key_Tab, Qt::ControlModifier, QEvent::KeyRelease);
    SendKey(Qt::Key_Control, Qt::NoModifier, QEvent::KeyRelease);
    QCOMPARE(m_frame->IndexOfView(m_frame->m_pActiveView), 3);

    // Ctrl let go while Tab is still down: the walk waits for Tab too.
    SendKey(Qt::Key_Tab, Qt::ControlModifier);
    SendKey(Qt::Key_Control, Qt::NoModifier, QEvent::KeyRelease);
    QCOMPARE(m_frame->IndexOfView(m_frame->m_pActiveView), 3);
    SendKey(Qt::Key_Tab, Qt::NoModifier, QEvent::KeyRelease);
    QCOMPARE(m_frame->IndexOfView(m_frame->m_pActiveView), 0);
}

void MainFrameTest::OpenThreeTerminals()
{
    for (const char* name : {"a", "b", "c"})
        OpenTerminal(std::string("bbs://") + name + ".example");
    m_frame->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_frame.get()));
}

void MainFrameTest::clickOrKeyEndsTheWalk_data()
{
    QTest::addColumn<int>("interruption");
    QTest::addColumn<int>("selected");
    enum { None, Click, OtherKey, CtrlRepeat };
    // The walk's first step from c reaches b; an interrupted walk leaves c.
    QTest::newRow("undisturbed") << int(None) << 1;
    QTest::newRow("click on the page") << int(Click) << 2;
    QTest::newRow("another key") << int(OtherKey) << 2;
    QTest::newRow("held Ctrl repeating") << int(CtrlRepeat) << 1;
}

void MainFrameTest::clickOrKeyEndsTheWalk()
{
    QFETCH(int, interruption);
    QFETCH(int, selected);
    OpenThreeTerminals();
    QTabBar* strip = m_frame->m_pTabView->TabCtrl();
    SendKey(Qt::Key_Control, Qt::ControlModifier);
    SendKey(Qt::Key_Tab, Qt::ControlModifier);
    SendKey(Qt::Key_Tab, Qt::ControlModifier, QEvent::KeyRelease);
    QCOMPARE(strip->currentIndex(), 1);
    QCOMPARE(ActiveIndex(), 2);
    switch (interruption) {
    case 1: QTest::mouseClick(m_frame->m_pActiveView, Qt::LeftButton); break;
    case 2: SendKey(Qt::Key_A, Qt::ControlModifier); break;
    case 3: SendKey(Qt::Key_Control, Qt::ControlModifier, QEvent::KeyPress, true); break;
    default: break;
    }
    SendKey(Qt::Key_Control, Qt::NoModifier, QEvent::KeyRelease);
    QCOMPARE(ActiveIndex(), selected);
    QCOMPARE(strip->currentIndex(), selected);
}

void MainFrameTest::walkEndsWhenTheFrameLosesTheKeyboard()
{
    OpenThreeTerminals();
    SendKey(Qt::Key_Tab, Qt::ControlModifier);
    QVERIFY(m_frame->m_pTabView->IsCycling());
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QVERIFY(!m_frame->m_pTabView->IsCycling());
    QCOMPARE(m_frame->m_pTabView->TabCtrl()->currentIndex(), 2);
    QCOMPARE(ActiveIndex(), 2);
}

void MainFrameTest::dropListClosesOnUseElsewhere_data()
{
    QTest::addColumn<QString>("use");
    QTest::addColumn<bool>("staysOpen");
    QTest::newRow("click in the address field") << QStringLiteral("click bar") << true;
    QTest::newRow("click in the list") << QStringLiteral("click list") << true;
    QTest::newRow("typing in the address field") << QStringLiteral("type bar") << true;
    QTest::newRow("click on the page") << QStringLiteral("click page") << false;
    QTest::newRow("key on the page") << QStringLiteral("key page") << false;
    QTest::newRow("Enter opens the address") << QStringLiteral("enter") << false;
}

void MainFrameTest::dropListClosesOnUseElsewhere()
{
    QFETCH(QString, use);
    QFETCH(bool, staysOpen);
    OpenThreeTerminals();
    CAddressCombo* bar = m_frame->AddressBar();
    bar->SetDropList(m_frame->AddressList(), [](CAddressList& list, int) {
        list.AddItem(0, "bbs://a.example");
        return 1;
    });
    bar->ShowDropList(true, 1);
    QVERIFY(bar->IsDropListOpen());
    if (use == QLatin1String("click bar")) {
        QTest::mouseClick(bar->lineEdit(), Qt::LeftButton);
    } else if (use == QLatin1String("click list")) {
        QWidget* viewport = m_frame->AddressList()->List()->viewport();
        QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(5, 5));
    } else if (use == QLatin1String("type bar")) {
        QTest::keyClick(bar->lineEdit(), Qt::Key_X);
    } else if (use == QLatin1String("click page")) {
        QTest::mouseClick(m_frame->m_pActiveView, Qt::LeftButton);
    } else if (use == QLatin1String("key page")) {
        m_frame->m_pActiveView->setFocus();
        QTest::keyClick(m_frame->m_pActiveView, Qt::Key_X);
    } else {
        bar->setEditText(QStringLiteral("bbs://d.example"));
        m_frame->OnBbsConnect(false);
    }
    QCOMPARE(bar->IsDropListOpen(), staysOpen);
}

void MainFrameTest::typedAddressOpensOnEnter()
{
    OpenTerminal("bbs://first.example");
    CAddressCombo* bar = m_frame->AddressBar();
    QTest::mouseClick(bar->lineEdit(), Qt::LeftButton);
    bar->lineEdit()->clear();
    QTest::keyClicks(bar->lineEdit(), QStringLiteral("bbs://typed.example:3000"));
    QTest::keyClick(bar->lineEdit(), Qt::Key_Return);
    auto* view = qobject_cast<CTERMIXView*>(m_frame->m_pActiveView);
    QVERIFY(view);
    QCOMPARE(view->GetHost(), std::string("typed.example"));
    QCOMPARE(view->GetPort(), 3000);
    // Enter connects: the view went to the connecting state and its tab shows it.
    QCOMPARE(view->GetState(), int(CTERMIXView::Connecting));
    QCOMPARE(view->GetConnectHost(), std::string("typed.example"));
    QVERIFY(bar->IsLocked());
}

void MainFrameTest::movingATabRelabelsEveryPosition()
{
    for (const char* name : {"aaaaaa", "bbbbbb", "cccccc", "dddddd"})
        OpenTerminal(std::string("bbs://") + name);
    QWidget* active = m_frame->m_pActiveView;
    m_frame->m_pTabView->MoveTab(0, 3);
    QCOMPARE(TabText(0), QStringLiteral("1.bbbbbb"));
    QCOMPARE(TabText(1), QStringLiteral("2.cccccc"));
    QCOMPARE(TabText(2), QStringLiteral("3.aaaaaa"));
    QCOMPARE(TabText(3), QStringLiteral("4.dddddd"));
    QCOMPARE(m_frame->m_pActiveView, active);
    QCOMPARE(m_frame->m_pTabView->TabCtrl()->currentIndex(), 3);
}

void MainFrameTest::sessionSavesAndReopensEveryTab()
{
    m_frame->OpenWebAddress(false, true, "http://127.0.0.1:9/page", true, false);
    OpenTerminal("bbs://h.example:23");
    OpenTerminal("ssh://s.example:22");
    m_frame->m_pTabView->SaveSession();
    const std::string expected = "http://127.0.0.1:9/page#Zelto#bbs://h.example:23#Zelto#ssh://s.example:22#Zelto#";
    QCOMPARE(platform::GetPrivateProfileString("Zelto", "LastOpen", "", CZETabView::SessionFile()), expected);
    QCOMPARE(m_app->Profile().GetProfileInt("Settings", "LastOpenSize", 0), int(expected.size() + 1));

    // A size that no longer fits the text must not cut the saved tabs.
    m_app->Profile().WriteProfileInt("Settings", "LastOpenSize", 5);
    m_frame.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    init();
    QVERIFY(m_frame->m_pTabView->RestoreSession());
    QTRY_COMPARE(m_frame->m_pTabView->GetViewCount(), 3);
    QCOMPARE(m_frame->GetViewAddress(m_frame->m_pTabView->GetView(0)), std::string("http://127.0.0.1:9/page"));
    QCOMPARE(m_frame->GetViewAddress(m_frame->m_pTabView->GetView(1)), std::string("bbs://h.example:23"));
    QCOMPARE(m_frame->GetViewAddress(m_frame->m_pTabView->GetView(2)), std::string("ssh://s.example:22"));
}

void MainFrameTest::restoreKeepsAddressesTooLongForTheQueue()
{
    // A slot of the hand-off queue holds 259 bytes; saved web addresses can be longer.
    const std::string longAddress = "http://127.0.0.1:9/" + std::string(300, 'x');
    const std::vector<std::string> saved = {"http://127.0.0.1:9/a", longAddress, "bbs://h.example:23",
                                            "http://127.0.0.1:9/b"};
    std::string text;
    for (const std::string& entry : saved)
        text += entry + "#Zelto#";
    QVERIFY(platform::WritePrivateProfileString("Zelto", "LastOpen", text, CZETabView::SessionFile()));
    QVERIFY(m_frame->m_pTabView->RestoreSession());
    QTRY_COMPARE(m_frame->m_pTabView->GetViewCount(), int(saved.size()));
    for (size_t i = 0; i < saved.size(); ++i)
        QCOMPARE(m_frame->GetViewAddress(m_frame->m_pTabView->GetView(int(i))), saved[i]);
}

namespace {

class MessageCounter : public QObject {
public:
    explicit MessageCounter(uint32_t message) : m_message(message) {}
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (const auto* posted = platform::PostedMessage::From(event); posted && posted->Message() == m_message)
            ++count;
        return false;
    }

private:
    uint32_t m_message;
};

} // namespace

void MainFrameTest::panelWidthBurstIsAppliedOnce()
{
    VuTabView view;
    view.resize(800, 600);
    MessageCounter relayouts(WM_ZE_RELAYOUT_PAGES);
    view.installEventFilter(&relayouts);
    for (int width = 15; width <= 150; width += 15)
        platform::PostMessage(&view, WM_ZE_PANEL_WIDTH, 0, width);
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    QCOMPARE(view.Panel()->width(), 150);
    QCOMPARE(relayouts.count, 1);
    // Pages lie right of the panel, above the strip, with a one-pixel border.
    QCOMPARE(view.GetPageRect(), QRect(QPoint(150, -1), QPoint(800, 577)));
}

void MainFrameTest::wheelOnTheStripLeavesTheSelection()
{
    for (const char* name : {"a", "b", "c"})
        OpenTerminal(std::string("bbs://") + name + ".example");
    QTabBar* strip = m_frame->m_pTabView->TabCtrl();
    QCOMPARE(strip->currentIndex(), 2);
    const QPointF at = strip->tabRect(1).center();
    for (const QPoint delta : {QPoint(0, 120), QPoint(0, -120), QPoint(0, 120)}) {
        QWheelEvent wheel(at, strip->mapToGlobal(at), QPoint(), delta, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(strip, &wheel);
    }
    QCOMPARE(strip->currentIndex(), 2);
    QCOMPARE(m_frame->IndexOfView(m_frame->m_pActiveView), 2);

    // Ctrl+wheel is the frame's: away from the user is the previous tab.
    QWheelEvent ctrlWheel(at, strip->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::ControlModifier,
                          Qt::NoScrollPhase, false);
    QApplication::sendEvent(strip, &ctrlWheel);
    QCOMPARE(m_frame->IndexOfView(m_frame->m_pActiveView), 1);
    QCOMPARE(strip->currentIndex(), 1);
}

QTEST_MAIN(MainFrameTest)
#include "main_frame_test.moc"
