// The terminal view's connection side against a scripted BBS host on
// loopback: connecting, negotiation, the page, reconnects, anti-idle, the
// send queue and the user's disconnect. Timers are fired by the test.
#include <QScrollBar>
#include <QtTest>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/big5.h"
#include "platform/ui/posted_message.h"
#include "terminal/term_screen.h"
#include "terminal/term_settings.h"
#include "terminal/term_connection.h"
#include "terminal/ui/term_clipboard.h"
#include "terminal/ui/term_mouse.h"
#include "terminal/ui/termix_view.h"
#include "tests/support/child_process.h"
#include "tests/support/scripted_message_box.h"
#include "tests/support/silent_listener.h"
#include "tests/support/temp_home.h"
#include "tests/terminal/ui/termview_bbs_host.h"

using platform::MessageBoxResult;
using zelto::test::ScriptedMessageBox;
using zelto::test::TermviewBbsHost;

namespace {

constexpr int kWait = 20000;

class RecordingHost : public CTERMIXView::Host {
public:
    void SetTerminalState(CTERMIXView*, int state) override { states.push_back(state); }
    void ShowConnectingTime(int seconds, CTERMIXView*) override { connecting.push_back(seconds); }
    void ShowOnlineTime(int minutes, CTERMIXView*) override { online.push_back(minutes); }
    void NotifyMessageCome(QWidget*) override { ++messages; }

    int Attempts() const { return int(std::count(states.begin(), states.end(), int(CTERMIXView::Connecting))); }

    std::vector<int> states;
    std::vector<int> connecting;
    std::vector<int> online;
    int messages = 0;
};

class ManualTimers : public CTERMIXView::TimerSource {
public:
    void Start(int id, int milliseconds) override { running[id] = milliseconds; }
    void Stop(int id) override { running.erase(id); }
    std::map<int, int> running;
};

std::string Big5(const char* utf8) { return platform::Utf8ToBig5(utf8); }

// The text of a screen row from column `first`, `count` bytes.
std::string RowText(CTermScreen& screen, int row, int first, int count)
{
    return std::string(reinterpret_cast<const char*>(screen.TextRow(row)) + first, size_t(count));
}

std::string Pattern(size_t count)
{
    std::string bytes;
    for (size_t i = 0; i < count; ++i)
        bytes.push_back(char('a' + i % 26));
    return bytes;
}

} // namespace

class TermviewConnectionTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void connectsNegotiatesAndShowsThePage();
    void namesAreLookedUp();
    void unknownHostIsReportedAndNotRetried();
    void retryCountTwoMakesThreeAttempts();
    void linkLifetimeDecidesTheReconnect_data();
    void linkLifetimeDecidesTheReconnect();
    void antiIdleSkipsAPeriodAfterTyping();
    void bytesQueuedBehindAWouldBlockArriveInOrder();
    void tenMegabytePasteArrivesWhole();
    void hostThatStopsReadingEndsThePaste();
    void keysArriveAsTheConfiguredStrings();
    void scrollBarFollowsTheHistory();
    void enterOnAnIdleViewReconnects();
    void userDisconnectAsksOnlyWhileConnected();
    void sshMessagesOfNoSessionAreIgnored();
    void sshToAClosedPortEndsIdle();

private:
    // A view on the manual timers, connecting to the host.
    std::unique_ptr<CTERMIXView> ConnectedView();
    void Fire(CTERMIXView& view, int timer);

    std::unique_ptr<zelto::test::TempHome> m_home;
    std::unique_ptr<TermviewBbsHost> m_host;
    RecordingHost m_frame;
    ManualTimers m_timers;
};

void TermviewConnectionTest::initTestCase()
{
    m_home = std::make_unique<zelto::test::TempHome>();
    QVERIFY(zelto::test::LoadStoredTermSettings());
    m_host = std::make_unique<TermviewBbsHost>();
    QVERIFY2(m_host->Ready(), "the scripted BBS host did not start");
    CTERMIXView::SetHost(&m_frame);
}

void TermviewConnectionTest::init()
{
    m_frame = RecordingHost();
    m_timers.running.clear();
    CTermSettings& s = g_TermSettings;
    s.m_nTermWidth = 80;
    s.m_nTermHeight = 24;
    s.m_nHistoryLineLimit = 200;
    s.m_nRetryCount = 0;
    s.m_nRetryDelay = 2;
    s.m_nRetryInterval = 30;
    s.m_bAntiIdle = 0;
    s.m_nAntiIdleTime = 180;
    s.m_bConnectionFailedMessage = 0;
    s.m_bConfirmDisconnect = 0;
    s.m_bDisconnectClearScreen = 0;
    s.m_bDisconnectCloseWindow = 0;
    s.m_bSocksEnable = 0;
    s.m_nWindowSetting = 0;
    s.m_nBlinkTimer = 500;
    s.m_nReturnType = 0;
}

void TermviewConnectionTest::Fire(CTERMIXView& view, int timer)
{
    QVERIFY2(view.IsTimerActive(timer), qPrintable(QStringLiteral("timer %1 is not running").arg(timer)));
    QCOMPARE(m_timers.running.count(timer), size_t(1));
    view.OnTimer(timer);
}

std::unique_ptr<CTERMIXView> TermviewConnectionTest::ConnectedView()
{
    auto view = std::make_unique<CTERMIXView>();
    view->SetTimerSource(&m_timers);
    view->SetAddress("127.0.0.1", m_host->Port());
    view->ConnectTo("127.0.0.1", m_host->Port());
    return view;
}

void TermviewConnectionTest::connectsNegotiatesAndShowsThePage()
{
    const int before = m_host->Connections();
    auto view = ConnectedView();
    QCOMPARE(view->GetState(), int(CTERMIXView::Connecting));
    Fire(*view, kTimerConnecting);
    QCOMPARE(m_frame.connecting.back(), 1);

    QTRY_COMPARE_WITH_TIMEOUT(view->GetState(), int(CTERMIXView::Connected), kWait);
    QCOMPARE(m_frame.states, (std::vector<int>{CTERMIXView::Connecting, CTERMIXView::Connected}));
    QVERIFY(!view->IsTimerActive(kTimerConnecting));
    QCOMPARE(m_timers.running[kTimerRetryInterval], 30000);
    QCOMPARE(m_timers.running[kTimerOnline], 60000);
    const int connection = before + 1;
    QTRY_COMPARE_WITH_TIMEOUT(m_host->Received(connection).size(), zelto::test::ExpectedNegotiationReply().size(),
                              kWait);
    QCOMPARE(m_host->Received(connection), zelto::test::ExpectedNegotiationReply());
    QVERIFY(view->Screen().RemoteEcho());

    CTermScreen& screen = view->Screen();
    const std::string title = Big5("歡迎光臨測試站");
    QTRY_COMPARE_WITH_TIMEOUT(RowText(screen, 1, 1, int(title.size())), title, kWait);
    QTRY_COMPARE_WITH_TIMEOUT(RowText(screen, 24, 1, 6), Big5("狀態列"), kWait);
    // Bold yellow on blue, both halves of every pair.
    QCOMPARE(int(screen.Cell(1, 1).fg), 13);
    QCOMPARE(int(screen.Cell(2, 1).bg), 4);
    QCOMPARE(int(screen.Cell(1, 1).half), int(kHalfLead));
    QCOMPARE(int(screen.Cell(2, 1).half), int(kHalfTrail));
    QCOMPARE(RowText(screen, 2, 1, 4), Big5("紅綠"));
    QCOMPARE(int(screen.Cell(1, 2).fg), 1);
    QCOMPARE(int(screen.Cell(3, 2).fg), 2);
    QCOMPARE(int(screen.Cell(1, 24).fg), 0);
    QCOMPARE(int(screen.Cell(1, 24).bg), 7);
    QCOMPARE(screen.CursorRow(), 2);

    Fire(*view, kTimerOnline);
    QCOMPARE(m_frame.online.back(), 1);
    QCOMPARE(view->OnlineMinutes(), 1);
}

void TermviewConnectionTest::namesAreLookedUp()
{
    auto view = std::make_unique<CTERMIXView>();
    view->SetTimerSource(&m_timers);
    view->SetAddress("localhost", m_host->Port());
    view->ConnectTo("localhost", m_host->Port());
    QTRY_COMPARE_WITH_TIMEOUT(view->GetState(), int(CTERMIXView::Connected), kWait);
}

void TermviewConnectionTest::unknownHostIsReportedAndNotRetried()
{
    g_TermSettings.m_nRetryCount = 3;
    ScriptedMessageBox boxes;
    boxes.Answer(MessageBoxResult::Ok);
    auto view = std::make_unique<CTERMIXView>();
    view->SetTimerSource(&m_timers);
    view->SetAddress("no-such-host.invalid", 23);
    view->ConnectTo("no-such-host.invalid", 23);
    QTRY_COMPARE_WITH_TIMEOUT(view->GetState(), int(CTERMIXView::Idle), kWait);
    QCOMPARE(boxes.Asked().size(), size_t(1));
    QCOMPARE(boxes.Asked()[0].text, Big5("網路位址錯誤"));
    QCOMPARE(view->RetryCounter(), 0);
    Fire(*view, kTimerRetry);
    QCOMPARE(m_frame.Attempts(), 1);
    QVERIFY(!view->IsTimerActive(kTimerRetry));
}

void TermviewConnectionTest::retryCountTwoMakesThreeAttempts()
{
    g_TermSettings.m_nRetryCount = 2;
    g_TermSettings.m_bConnectionFailedMessage = 1;
    const int closedPort = zelto::test::FreePort();
    ScriptedMessageBox boxes;
    for (int i = 0; i < 3; ++i)
        boxes.Answer(MessageBoxResult::Ok);

    auto view = std::make_unique<CTERMIXView>();
    view->SetTimerSource(&m_timers);
    view->SetAddress("127.0.0.1", closedPort);
    view->ConnectTo("127.0.0.1", closedPort);
    for (int attempt = 1; attempt <= 3; ++attempt) {
        QTRY_COMPARE_WITH_TIMEOUT(view->GetState(), int(CTERMIXView::Idle), kWait);
        QCOMPARE(m_frame.Attempts(), attempt);
        QCOMPARE(m_timers.running[kTimerRetry], 2000);
        Fire(*view, kTimerRetry);
    }
    // The count is spent: the last tick stopped the timer without a fourth try.
    QCOMPARE(view->GetState(), int(CTERMIXView::Idle));
    QCOMPARE(m_frame.Attempts(), 3);
    QVERIFY(!view->IsTimerActive(kTimerRetry));
    QCOMPARE(boxes.Asked().size(), size_t(3));
    for (const auto& asked : boxes.Asked())
        QCOMPARE(asked.text, Big5("拒絕連線"));

    // Enter on the idle view starts the count again.
    boxes.Answer(MessageBoxResult::Ok);
    view->ReconnectWanted();
    QCOMPARE(view->RetryCounter(), 2);
    QTRY_COMPARE_WITH_TIMEOUT(view->GetState(), int(CTERMIXView::Idle), kWait);
    QCOMPARE(m_frame.Attempts(), 4);
}

void TermviewConnectionTest::linkLifetimeDecidesTheReconnect_data()
{
    QTest::addColumn<bool>("livedRetryInterval");
    QTest::addColumn<int>("connections");
    QTest::newRow("dropped early: reconnects") << false << 2;
    QTest::newRow("lived the retry interval: stays idle") << true << 1;
}

void TermviewConnectionTest::linkLifetimeDecidesTheReconnect()
{
    QFETCH(bool, livedRetryInterval);
    QFETCH(int, connections);
    g_TermSettings.m_nRetryCount = 3;
    const int before = m_host->Connections();
    auto view = ConnectedView();
    QTRY_COMPARE_WITH_TIMEOUT(view->GetState(), int(CTERMIXView::Connected), kWait);
    if (livedRetryInterval) {
        Fire(*view, kTimerRetryInterval);
        QCOMPARE(view->RetryCounter(), 0);
        QVERIFY(!view->IsTimerActive(kTimerRetryInterval));
    }

    m_host->CloseClients(before + 1);
    QTRY_COMPARE_WITH_TIMEOUT(view->GetState(), int(CTERMIXView::Idle), kWait);
    QVERIFY(!view->IsTimerActive(kTimerOnline));
    Fire(*view, kTimerRetry);
    if (connections == 2)
        QTRY_COMPARE_WITH_TIMEOUT(view->GetState(), int(CTERMIXView::Connected), kWait);
    else
        QCOMPARE(view->GetState(), int(CTERMIXView::Idle));
    QTRY_COMPARE_WITH_TIMEOUT(m_host->Connections() - before, connections, kWait);
}

void TermviewConnectionTest::antiIdleSkipsAPeriodAfterTyping()
{
    g_TermSettings.m_bAntiIdle = 1;
    g_TermSettings.m_nAntiIdleTime = 60;
    g_TermSettings.m_strAntiIdle = "ping\\x0d";
    const int connection = m_host->Connections() + 1;
    auto view = ConnectedView();
    view->ApplySettings();
    QCOMPARE(m_timers.running[kTimerAntiIdle], 60000);
    QTRY_COMPARE_WITH_TIMEOUT(view->GetState(), int(CTERMIXView::Connected), kWait);
    const std::string greeting = zelto::test::ExpectedNegotiationReply();
    QTRY_COMPARE_WITH_TIMEOUT(m_host->Received(connection), greeting, kWait);

    Fire(*view, kTimerAntiIdle);
    view->MarkTyped();
    QVERIFY(view->SendToHost("a"));
    Fire(*view, kTimerAntiIdle); // skipped: a key was typed in this period
    QVERIFY(!view->IsTyped());
    Fire(*view, kTimerAntiIdle);
    QTRY_COMPARE_WITH_TIMEOUT(m_host->Received(connection), greeting + "ping\r" + "a" + "ping\r", kWait);
}

void TermviewConnectionTest::bytesQueuedBehindAWouldBlockArriveInOrder()
{
    const int connection = m_host->Connections() + 1;
    auto view = ConnectedView();
    QTRY_COMPARE_WITH_TIMEOUT(view->GetState(), int(CTERMIXView::Connected), kWait);
    const std::string greeting = zelto::test::ExpectedNegotiationReply();
    QTRY_COMPARE_WITH_TIMEOUT(m_host->Received(connection), greeting, kWait);

    view->SetSendWindow(700);
    const std::string data = Pattern(5000);
    for (size_t at = 0; at < data.size(); at += 1000)
        QVERIFY(view->SendToHost(data.substr(at, 1000)));
    // The socket took what its window allows; the rest waits in the queue.
    QCOMPARE(view->QueuedBytes(), size_t(5000 - 700));
    QTRY_COMPARE_WITH_TIMEOUT(m_host->Received(connection).size(), greeting.size() + data.size(), kWait);
    QCOMPARE(m_host->Received(connection), greeting + data);
    QCOMPARE(view->QueuedBytes(), size_t(0));
    QCOMPARE(view->GetState(), int(CTERMIXView::Connected));
}

void TermviewConnectionTest::tenMegabytePasteArrivesWhole()
{
    const int connection = m_host->Connections() + 1;
    auto view = ConnectedView();
    QTRY_COMPARE_WITH_TIMEOUT(view->GetState(), int(CTERMIXView::Connected), kWait);
    const std::string greeting = zelto::test::ExpectedNegotiationReply();
    QTRY_COMPARE_WITH_TIMEOUT(m_host->Received(connection), greeting, kWait);

    const std::string data = Pattern(10 * 1024 * 1024);
    QCOMPARE(int(PutClipboardBytes(data)), int(ClipboardError::None));
    QVERIFY(view->OnCommand(ID_EDIT_PASTE));
    // The queue holds a bounded piece; the paste itself waits once.
    QVERIFY(view->QueuedBytes() <= CTermConnection::kQueueLimit);
    QVERIFY(view->SendToHost("!"));
    QTRY_COMPARE_WITH_TIMEOUT(m_host->Received(connection).size(), greeting.size() + data.size() + 1, kWait);
    QVERIFY(m_host->Received(connection) == greeting + data + "!");
    QCOMPARE(view->QueuedBytes(), size_t(0));
    QVERIFY(!view->IsTimerActive(kTimerSendStall));
    QCOMPARE(view->GetState(), int(CTERMIXView::Connected));
}

void TermviewConnectionTest::hostThatStopsReadingEndsThePaste()
{
    zelto::test::SilentListener host;
    QVERIFY(host.Port() != 0);
    auto view = std::make_unique<CTERMIXView>();
    view->SetTimerSource(&m_timers);
    view->SetNetworkTimeout(std::chrono::milliseconds(4000));
    view->ConnectTo("127.0.0.1", host.Port());
    QVERIFY(host.Accept());
    QTRY_COMPARE_WITH_TIMEOUT(view->GetState(), int(CTERMIXView::Connected), kWait);
    // More than the socket and the system take before the host reads.
    QCOMPARE(int(PutClipboardBytes(Pattern(64 * 1024 * 1024))), int(ClipboardError::None));
    QVERIFY(view->OnCommand(ID_EDIT_PASTE));
    QTRY_VERIFY_WITH_TIMEOUT(view->IsTimerActive(kTimerSendStall), kWait);
    QCOMPARE(m_timers.running[kTimerSendStall], 4000);
    ScriptedMessageBox boxes;
    boxes.Answer(MessageBoxResult::Ok);
    // Each period the host took some is followed by another; one without ends it.
    for (int period = 0; period < 1000 && boxes.Asked().empty(); ++period) {
        QVERIFY(view->QueuedBytes() <= CTermConnection::kQueueLimit);
        Fire(*view, kTimerSendStall);
        QCoreApplication::processEvents();
    }
    QCOMPARE(boxes.Asked().size(), size_t(1));
    QCOMPARE(boxes.Asked()[0].text, Big5("無法傳送資料"));
    QCOMPARE(view->GetState(), int(CTERMIXView::Idle));
    QVERIFY(!view->IsTimerActive(kTimerSendStall));
}

void TermviewConnectionTest::keysArriveAsTheConfiguredStrings()
{
    const int connection = m_host->Connections() + 1;
    auto view = ConnectedView();
    view->show();
    QTRY_COMPARE_WITH_TIMEOUT(view->GetState(), int(CTERMIXView::Connected), kWait);
    const std::string greeting = zelto::test::ExpectedNegotiationReply();
    QTRY_COMPARE_WITH_TIMEOUT(m_host->Received(connection), greeting, kWait);

    // The cursor stands on the lead half of a Big5 character (row 2), so
    // Delete goes twice. One configured string changed from its default.
    const std::string savedF1 = g_TermSettings.m_KeyDef[112];
    g_TermSettings.m_KeyDef[112] = "\x1b[11~F1";
    QTest::keyClick(view.get(), Qt::Key_Up);
    QTest::keyClick(view.get(), Qt::Key_PageDown);
    QTest::keyClick(view.get(), Qt::Key_Delete);
    QTest::keyClick(view.get(), Qt::Key_F1);
    QTest::keyClick(view.get(), Qt::Key_Tab);
    QTest::keyClicks(view.get(), QStringLiteral("ok"));
    QTest::keyClick(view.get(), Qt::Key_Return);
    g_TermSettings.m_KeyDef[112] = savedF1;
    QVERIFY(view->IsTyped());
    QTRY_COMPARE_WITH_TIMEOUT(m_host->Received(connection),
                              greeting + "\x1bOA" + "\x1b[6~" + "\x7f\x7f" + "\x1b[11~F1" + "\t" + "ok" + "\r\n", kWait);
}

void TermviewConnectionTest::scrollBarFollowsTheHistory()
{
    auto view = ConnectedView();
    view->resize(700, 420);
    view->show();
    QTRY_COMPARE_WITH_TIMEOUT(view->GetState(), int(CTERMIXView::Connected), kWait);
    auto* bar = view->findChild<QScrollBar*>();
    QVERIFY(bar);
    std::string lines;
    for (int n = 0; n < 60; ++n)
        lines += "line\r\n";
    view->FeedReceived(lines);
    // Outside scrollback the bar stands at the newest line, and it has a
    // range, or the mouse could never move it.
    const int maximum = view->Painter().ScrollMaximum();
    QVERIFY(maximum > 24);
    QCOMPARE(bar->maximum(), maximum);
    QCOMPARE(bar->value(), maximum);

    // A click on the bar's upper arrow enters scrollback one line above the
    // last full page.
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, QPoint(bar->width() / 2, 3));
    QVERIFY(view->Painter().InScrollback());
    QCOMPARE(view->Painter().ScrollbackPosition(), maximum - 24 - 1);
    QCOMPARE(bar->value(), maximum - 24 - 1);
}

void TermviewConnectionTest::enterOnAnIdleViewReconnects()
{
    const int before = m_host->Connections();
    auto view = ConnectedView();
    QTRY_COMPARE_WITH_TIMEOUT(view->GetState(), int(CTERMIXView::Connected), kWait);
    m_host->CloseClients(before + 1);
    QTRY_COMPARE_WITH_TIMEOUT(view->GetState(), int(CTERMIXView::Idle), kWait);
    QTest::keyClick(view.get(), Qt::Key_Return);
    QCOMPARE(view->GetState(), int(CTERMIXView::Connecting));
    QTRY_COMPARE_WITH_TIMEOUT(view->GetState(), int(CTERMIXView::Connected), kWait);
    QTRY_COMPARE_WITH_TIMEOUT(m_host->Connections() - before, 2, kWait);
}

void TermviewConnectionTest::userDisconnectAsksOnlyWhileConnected()
{
    g_TermSettings.m_nRetryCount = 3;
    g_TermSettings.m_bConfirmDisconnect = 1;
    ScriptedMessageBox boxes;
    const int before = m_host->Connections();
    auto view = ConnectedView();
    // Still connecting (the connect is reported by the event loop): no question.
    view->OnBbsDisconnect();
    QCOMPARE(view->GetState(), int(CTERMIXView::Idle));
    QCOMPARE(view->RetryCounter(), 0);
    QVERIFY(boxes.Asked().empty());
    // Once the host has taken every connect, nothing of the dropped one
    // reaches the view.
    QVERIFY(m_host->Connections() >= before);
    QCoreApplication::processEvents();
    QCOMPARE(view->GetState(), int(CTERMIXView::Idle));

    view->ConnectTo("127.0.0.1", m_host->Port());
    QTRY_COMPARE_WITH_TIMEOUT(view->GetState(), int(CTERMIXView::Connected), kWait);
    boxes.Answer(MessageBoxResult::No);
    view->OnBbsDisconnect();
    QCOMPARE(view->GetState(), int(CTERMIXView::Connected));
    boxes.Answer(MessageBoxResult::Yes);
    view->OnBbsDisconnect();
    QCOMPARE(view->GetState(), int(CTERMIXView::Idle));
    QCOMPARE(boxes.Asked().size(), size_t(2));
    QCOMPARE(boxes.Asked()[0].text, Big5("中斷連線?"));
    QCOMPARE(boxes.Asked()[0].type, platform::MessageBoxType::YesNo);
    // No reconnect after the user's own disconnect.
    Fire(*view, kTimerRetry);
    QCOMPARE(view->GetState(), int(CTERMIXView::Idle));
}

void TermviewConnectionTest::sshMessagesOfNoSessionAreIgnored()
{
    // A late message of a session that was stopped never cuts a newer connection.
    ScriptedMessageBox boxes;
    const int connections = m_host->Connections() + 1;
    auto view = ConnectedView();
    QTRY_COMPARE_WITH_TIMEOUT(view->GetState(), int(CTERMIXView::Connected), kWait);
    for (uint32_t message : {WM_ZE_SSH_AUTH_FAILED, WM_ZE_SSH_CLOSED, WM_ZE_SSH_CONNECTED, WM_ZE_SSH_DATA})
        platform::PostMessage(view.get(), message, 12345);
    view->SendToHost("still here");
    QTRY_VERIFY_WITH_TIMEOUT(m_host->Received(connections).find("still here") != std::string::npos, kWait);
    QCOMPARE(view->GetState(), int(CTERMIXView::Connected));
    QVERIFY(boxes.Asked().empty());
}

void TermviewConnectionTest::sshToAClosedPortEndsIdle()
{
    g_TermSettings.m_nRetryCount = 0;
    auto view = std::make_unique<CTERMIXView>();
    view->SetTimerSource(&m_timers);
    view->SetSsh(true);
    const int port = zelto::test::FreePort();
    view->SetAddress("127.0.0.1", port);
    view->ConnectTo("127.0.0.1", port);
    QVERIFY(view->SshSession());
    QCOMPARE(int(view->SshSession()->Engine().Closed()), 0);
    QTRY_COMPARE_WITH_TIMEOUT(view->GetState(), int(CTERMIXView::Idle), kWait);
    QVERIFY(!view->SshSession());
    QVERIFY(!view->IsTimerActive(kTimerConnecting));
}

QTEST_MAIN(TermviewConnectionTest)
#include "termview_connection_test.moc"
