// A terminal tab of the real frame under an X server, driven through
// xdotool as a user drives it, against the scripted BBS host: the toolbar
// follows the connection and the selection with no menu opened, the string
// hot keys and the line commands reach the host, and a reconnect shows the
// new session.
#include "shell/address_queue.h"

#include <QApplication>
#include <QMenu>
#include <QScrollBar>
#include <QToolButton>
#include <QtTest>
#include <memory>

#include "platform/big5.h"
#include "platform/folders.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/zelto_app.h"
#include "shell/ui/ze_tab_view.h"
#include "terminal/term_screen.h"
#include "terminal/term_settings.h"
#include "terminal/ui/term_painter.h"
#include "terminal/ui/termix_view.h"
#include "tests/shell/ui/frame_fixture.h"
#include "tests/support/scripted_message_box.h"
#include "tests/support/temp_home.h"
#include "tests/support/xdotool.h"
#include "tests/terminal/ui/termview_bbs_host.h"

using platform::MessageBoxResult;
using zelto::test::TermviewBbsHost;

namespace {

constexpr int kWait = 20000;
constexpr int kDisconnect = 32773;
constexpr int kCopy = 32925;
constexpr int kLineStart = 32941;

using zelto::test::Xdotool;

bool ClickAt(QPoint global, int button = 1)
{
    return Xdotool({"mousemove", std::to_string(global.x()), std::to_string(global.y()), "click",
                    std::to_string(button)});
}

// The toolbar button of a command that is on the screen.
QToolButton* ToolbarButton(CMainFrame& frame, int id)
{
    for (QToolButton* button : frame.findChildren<QToolButton*>()) {
        if (button->isVisible() && button->defaultAction() && button->defaultAction()->data().toInt() == id)
            return button;
    }
    return nullptr;
}

QString RowText(CTermScreen& screen, int row)
{
    const auto* text = reinterpret_cast<const char*>(screen.TextRow(row) + 1);
    return QString::fromStdString(platform::Big5ToUtf8(std::string(text, size_t(screen.Columns()))));
}

} // namespace

class FrameTerminalTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void toolbarFollowsConnectionAndSelection();
    void hotKeysAndLineCommandsReachTheHost();
    void reconnectShowsTheNewSession();

private:
    // Opens a terminal tab on the scripted host and waits until it is
    // connected and has answered the greeting.
    CTERMIXView* ConnectedTab();
    // Clicks the view where no link is and waits until it has the keyboard.
    bool FocusView(CTERMIXView& view);
    std::string Sent(int connection) const;

    std::unique_ptr<zelto::test::TempHome> m_home;
    std::unique_ptr<CZELTOApp> m_app;
    std::unique_ptr<TermviewBbsHost> m_host;
    std::unique_ptr<CMainFrame> m_frame;
    int m_nConnections = 0;
};

void FrameTerminalTest::initTestCase()
{
    m_home = std::make_unique<zelto::test::TempHome>();
    m_app = std::make_unique<CZELTOApp>();
    QVERIFY(m_app->FindFolders());
}

void FrameTerminalTest::init()
{
    // A host of its own per test: connection numbers start at 1.
    m_host = std::make_unique<TermviewBbsHost>();
    QVERIFY2(m_host->Ready(), "the scripted BBS host did not start");
    m_nConnections = 0;
    m_frame = zelto::test::ShowFrame(m_app->Profile());
    QVERIFY(m_frame);
}

void FrameTerminalTest::cleanup()
{
    m_frame.reset();
    m_host.reset();
}

CTERMIXView* FrameTerminalTest::ConnectedTab()
{
    const std::string address = "bbs://127.0.0.1:" + std::to_string(m_host->Port());
    if (m_frame->OpenAddress(true, address, true) < 0)
        return nullptr;
    auto* view = qobject_cast<CTERMIXView*>(m_frame->m_pActiveView);
    if (!view)
        return nullptr;
    ++m_nConnections;
    const std::string reply = zelto::test::ExpectedNegotiationReply();
    const int connection = m_nConnections;
    if (!QTest::qWaitFor([&] { return view->IsConnected() && m_host->Received(connection).size() >= reply.size(); },
                         kWait))
        return nullptr;
    // The page has been drawn once the status line is there.
    if (!QTest::qWaitFor([&] { return RowText(view->Screen(), 24).contains(QStringLiteral("status")); }, kWait))
        return nullptr;
    return view;
}

bool FrameTerminalTest::FocusView(CTERMIXView& view)
{
    const QPoint blank = view.mapToGlobal(QPoint(view.width() / 2, view.height() / 2));
    return ClickAt(blank) && QTest::qWaitFor([&] { return view.hasFocus(); }, kWait);
}

std::string FrameTerminalTest::Sent(int connection) const
{
    return m_host->Received(connection).substr(zelto::test::ExpectedNegotiationReply().size());
}

void FrameTerminalTest::toolbarFollowsConnectionAndSelection()
{
    zelto::test::ScriptedMessageBox boxes;
    boxes.Answer(MessageBoxResult::Yes);
    CTERMIXView* view = ConnectedTab();
    QVERIFY(view);
    QToolButton* disconnect = ToolbarButton(*m_frame, kDisconnect);
    QToolButton* copy = ToolbarButton(*m_frame, kCopy);
    QVERIFY(disconnect && copy);
    QVERIFY(!QApplication::activePopupWidget());
    QTRY_VERIFY_WITH_TIMEOUT(disconnect->isEnabled(), kWait);
    QVERIFY(!copy->isEnabled());

    // A drag over the welcome line selects it; 複製 follows.
    const int cellHeight = view->CellHeight();
    const QPoint origin = view->mapToGlobal(view->Painter().GridOffset());
    const QPoint from = origin + QPoint(view->CellWidth() / 2, cellHeight / 2);
    const QPoint to = from + QPoint(10 * view->CellWidth(), 0);
    QVERIFY(Xdotool({"mousemove", std::to_string(from.x()), std::to_string(from.y()), "mousedown", "1"}));
    QVERIFY(Xdotool({"mousemove", std::to_string(to.x()), std::to_string(to.y()), "mouseup", "1"}));
    QTRY_VERIFY_WITH_TIMEOUT(view->HasSelection(), kWait);
    QTRY_VERIFY_WITH_TIMEOUT(copy->isEnabled(), kWait);

    // A click on 斷線 asks first; once the tab is idle the button is grey.
    QVERIFY(ClickAt(disconnect->mapToGlobal(disconnect->rect().center())));
    QTRY_COMPARE_WITH_TIMEOUT(int(boxes.Asked().size()), 1, kWait);
    QCOMPARE(boxes.Asked()[0].text, platform::Utf8ToBig5("中斷連線?"));
    QTRY_COMPARE_WITH_TIMEOUT(view->GetState(), int(CTERMIXView::Idle), kWait);
    QTRY_VERIFY_WITH_TIMEOUT(!disconnect->isEnabled(), kWait);
}

void FrameTerminalTest::hotKeysAndLineCommandsReachTheHost()
{
    zelto::test::ScriptedMessageBox boxes;
    boxes.Answer(MessageBoxResult::Yes);
    // As the hot-key page stores it.
    g_TermSettings.m_strKeyText[240] = "hotkey-test^M";
    g_TermSettings.SaveHotKeys();
    g_TermSettings.LoadHotKeys();
    CTERMIXView* view = ConnectedTab();
    QVERIFY(view);
    // The host echoes nothing: what the view sends must not show by itself.
    view->Screen().SetRemoteEcho(false);
    QVERIFY(FocusView(*view));

    QVERIFY(Xdotool({"key", "alt+1"}));
    QTRY_COMPARE_WITH_TIMEOUT(Sent(1), std::string("hotkey-test\r"), kWait);

    // The terminal's context menu holds 跳至行首, which sends Ctrl+A.
    QVERIFY(ClickAt(QCursor::pos(), 3));
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<QMenu*>(QApplication::activePopupWidget()), kWait);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QAction* lineStart = nullptr;
    for (QAction* action : menu->actions())
        if (action->data().toInt() == kLineStart)
            lineStart = action;
    QVERIFY(lineStart);
    QCOMPARE(lineStart->text(), QString::fromUtf8("跳至行首"));
    QVERIFY(lineStart->isEnabled());
    QVERIFY(ClickAt(menu->mapToGlobal(menu->actionGeometry(lineStart).center())));
    QTRY_COMPARE_WITH_TIMEOUT(Sent(1), std::string("hotkey-test\r\x01"), kWait);
    for (int row = 1; row <= view->Screen().Rows(); ++row)
        QVERIFY2(!RowText(view->Screen(), row).contains(QStringLiteral("hotkey")), qPrintable(QString::number(row)));

    // Idle: Alt+1 sends nothing and connects nowhere; the item is grey.
    view->OnBbsDisconnect();
    QTRY_COMPARE_WITH_TIMEOUT(view->GetState(), int(CTERMIXView::Idle), kWait);
    QVERIFY(FocusView(*view));
    QVERIFY(Xdotool({"key", "alt+1"}));
    QVERIFY(ClickAt(QCursor::pos(), 3));
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<QMenu*>(QApplication::activePopupWidget()), kWait);
    menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    for (QAction* action : menu->actions())
        if (action->data().toInt() == kLineStart)
            QVERIFY(!action->isEnabled());
    menu->close();
    QCOMPARE(view->GetState(), int(CTERMIXView::Idle));
    QCOMPARE(m_host->Connections(), 1);
    QCOMPARE(Sent(1), std::string("hotkey-test\r\x01"));
}

void FrameTerminalTest::reconnectShowsTheNewSession()
{
    zelto::test::ScriptedMessageBox boxes;
    boxes.Answer(MessageBoxResult::Yes);
    CTERMIXView* view = ConnectedTab();
    QVERIFY(view);
    // Enough lines for a history to scroll back into.
    std::string lines;
    for (int i = 1; i <= 60; ++i)
        lines += "old session line " + std::to_string(i) + "\r\n";
    view->FeedReceived(lines);
    QVERIFY(FocusView(*view));
    const QPoint centre = view->mapToGlobal(view->rect().center());
    QVERIFY(Xdotool({"mousemove", std::to_string(centre.x()), std::to_string(centre.y()), "click", "--repeat", "3",
                     "4"}));
    QTRY_VERIFY_WITH_TIMEOUT(view->Painter().InScrollback(), kWait);

    QToolButton* disconnect = ToolbarButton(*m_frame, kDisconnect);
    QVERIFY(disconnect);
    QTRY_VERIFY_WITH_TIMEOUT(disconnect->isEnabled(), kWait);
    QVERIFY(ClickAt(disconnect->mapToGlobal(disconnect->rect().center())));
    QTRY_COMPARE_WITH_TIMEOUT(view->GetState(), int(CTERMIXView::Idle), kWait);

    // Enter on the idle view connects again; the new page is shown live.
    QVERIFY(FocusView(*view));
    QVERIFY(Xdotool({"key", "Return"}));
    QTRY_COMPARE_WITH_TIMEOUT(m_host->Connections(), 2, kWait);
    QTRY_VERIFY_WITH_TIMEOUT(view->IsConnected(), kWait);
    QTRY_VERIFY_WITH_TIMEOUT(RowText(view->Screen(), 24).contains(QStringLiteral("status")), kWait);
    QVERIFY(!view->Painter().InScrollback());
    const QScrollBar* bar = view->findChild<QScrollBar*>();
    QVERIFY(bar);
    QCOMPARE(bar->value(), bar->maximum());
}

QTEST_MAIN(FrameTerminalTest)
#include "frame_terminal_xtest.moc"
