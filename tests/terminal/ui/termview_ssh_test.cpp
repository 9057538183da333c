// SSH tabs against the asyncssh test server on loopback, through the view:
// the host-key question, the login dialog, the shell on the screen and keys
// to the shell, a refused password, a cancelled login, a changed key, a
// server that never answers, large pastes, a server that stops reading, and
// hostile servers whose every failure is named.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <openssl/evp.h>

#include "platform/big5.h"
#include "platform/registry.h"
#include "platform/registry_key.h"
#include "terminal/ssh/ssh_session_list.h"
#include "terminal/term_connection.h"
#include "terminal/term_screen.h"
#include "terminal/term_settings.h"
#include "terminal/ui/ssh_login_dlg.h"
#include "terminal/ui/term_clipboard.h"
#include "terminal/ui/term_mouse.h"
#include "terminal/ui/termix_view.h"
#include "tests/support/asyncssh_server.h"
#include "tests/support/scripted_message_box.h"
#include "tests/support/silent_listener.h"
#include "tests/support/temp_home.h"
#include "tests/support/child_process.h"
#include "tests/terminal/ssh/ssh_hostile_server.h"

using platform::MessageBoxResult;
using zelto::test::ScriptedMessageBox;
using Fault = zelto::ssh::test::HostileSshServer::Fault;
Q_DECLARE_METATYPE(Fault)

namespace {

constexpr int kWait = 30000;
constexpr const char* kUser = "bbsuser";
constexpr const char* kPassword = "correct horse";
const std::string kListener = "3des-cbc,hmac-sha1,zlib,plain";

// Answers the login dialog whenever one comes up: fills it in and accepts,
// or cancels it.
class LoginScript {
public:
    LoginScript(std::string user, std::string password, bool accept = true)
        : m_user(std::move(user)), m_password(std::move(password)), m_accept(accept)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
        m_timer.start(20);
    }
    int Shown() const { return m_shown; }
    bool UserFocused() const { return m_userFocused; }
    std::string Address() const { return m_address; }

private:
    void Poll()
    {
        auto* dialog = qobject_cast<CSshLoginDlg*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        ++m_shown;
        m_address = dialog->findChild<QLabel*>(QString::number(CSshLoginDlg::kAddressId))->text().toStdString();
        if (!m_accept) {
            dialog->reject();
            return;
        }
        m_userFocused = dialog->focusWidget() == dialog->UserEdit();
        QTest::keyClicks(dialog->UserEdit(), QString::fromStdString(m_user));
        dialog->PasswordEdit()->setFocus();
        QTest::keyClicks(dialog->PasswordEdit(), QString::fromStdString(m_password));
        dialog->accept();
    }

    std::string m_user, m_password;
    bool m_accept;
    QTimer m_timer;
    int m_shown = 0;
    bool m_userFocused = false;
    std::string m_address;
};

std::string ScreenText(CTermScreen& screen)
{
    std::string text;
    for (int row = 1; row <= screen.Rows(); ++row)
        text.append(reinterpret_cast<const char*>(screen.TextRow(row)) + 1, size_t(screen.Columns())) += '\n';
    return text;
}

std::string GotLine(const std::string& line)
{
    unsigned char digest[32];
    unsigned int size = 0;
    EVP_Digest(line.data(), line.size(), digest, &size, EVP_sha256(), nullptr);
    static const char hex[] = "0123456789abcdef";
    std::string out = "got " + std::to_string(line.size()) + " ";
    for (unsigned i = 0; i < size; ++i)
        (out += hex[digest[i] >> 4]) += hex[digest[i] & 15];
    return out;
}

// Letters only, so that no byte of it is a control the paste drops.
std::string Letters(size_t count)
{
    std::string text;
    text.reserve(count);
    for (size_t i = 0; i < count; ++i)
        text.push_back(char('a' + (i * 7 + i / 26) % 26));
    return text;
}

size_t Count(const std::string& text, const std::string& needle)
{
    size_t n = 0;
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1))
        ++n;
    return n;
}

} // namespace

class TermviewSshTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void logsInShowsTheShellAndTakesKeys();
    void acceptedKeyIsNotAskedAgain();
    void refusedKeyEndsWithoutLogin();
    void wrongPasswordIsReported();
    void cancelledLoginSendsNoPassword();
    void changedKeyIsRefused();
    void silentServerTimesOut();
    void largePasteArrivesWholeAndInOrder();
    void serverThatStopsReadingEndsTheSendBounded();
    void protocolFailuresAreNamed_data();
    void protocolFailuresAreNamed();
    void refusedConnectionSaysSo();

private:
    // Logged in, with the shell's first line on the screen; a LoginScript
    // of the caller's answers the login dialog.
    std::unique_ptr<CTERMIXView> LoggedIn(ScriptedMessageBox& boxes);
    void Paste(CTERMIXView& view, const std::string& bytes);
    std::unique_ptr<CTERMIXView> Open(uint16_t port);
    uint16_t Port() const { return m_server->Port(kListener); }

    std::unique_ptr<zelto::test::TempHome> m_home;
    std::unique_ptr<zelto::test::AsyncSshServer> m_server;
};

void TermviewSshTest::initTestCase()
{
    m_home = std::make_unique<zelto::test::TempHome>();
    QVERIFY(g_TermRegKey.Create(platform::HKEY_CURRENT_USER, "Software\\Zelto\\Termix"));
    g_TermSettings.SetRegistryKey(&g_TermRegKey);
    g_TermSettings.LoadAll();
    m_server = std::make_unique<zelto::test::AsyncSshServer>(m_home->Root() / "server", kUser, kPassword,
                                                             std::vector<std::string>{kListener});
    QVERIFY2(Port() != 0, m_server->Log().c_str());
}

void TermviewSshTest::init()
{
    CTermSettings& s = g_TermSettings;
    s.m_nTermWidth = 80;
    s.m_nTermHeight = 24;
    s.m_nRetryCount = 0;
    s.m_bConnectionFailedMessage = 0;
    s.m_bDisconnectClearScreen = 0;
    s.m_bAntiIdle = 0;
    s.m_bSocksEnable = 0;
    std::filesystem::remove(CTERMIXView::KnownHostsPath());
}

void TermviewSshTest::cleanupTestCase()
{
    zelto::ssh::SshSessions().StopAll(std::chrono::milliseconds(1000));
    QCOMPARE(zelto::ssh::SshSessions().Count(), size_t(0));
}

std::unique_ptr<CTERMIXView> TermviewSshTest::Open(uint16_t port)
{
    auto view = std::make_unique<CTERMIXView>();
    view->resize(800, 600);
    view->show();
    view->SetSsh(true);
    view->SetAddress("127.0.0.1", port);
    view->ConnectTo("127.0.0.1", port);
    return view;
}

void TermviewSshTest::logsInShowsTheShellAndTakesKeys()
{
    ScriptedMessageBox boxes;
    boxes.Answer(MessageBoxResult::Yes);
    LoginScript login(kUser, kPassword);
    auto view = Open(Port());
    QTRY_COMPARE_WITH_TIMEOUT(view->GetState(), int(CTERMIXView::Connected), kWait);
    QTRY_VERIFY_WITH_TIMEOUT(ScreenText(view->Screen()).find("ready") != std::string::npos, kWait);
    QVERIFY(view->IsSshConnection());

    // One question, naming the host, the port and the key's fingerprint.
    QCOMPARE(boxes.Asked().size(), size_t(1));
    QCOMPARE(boxes.Asked()[0].type, platform::MessageBoxType::YesNo);
    const std::string question = platform::Big5ToUtf8(boxes.Asked()[0].text);
    QVERIFY2(question.find("127.0.0.1:" + std::to_string(Port())) != std::string::npos, question.c_str());
    QVERIFY2(question.find("SHA256:") != std::string::npos, question.c_str());
    QCOMPARE(login.Shown(), 1);
    QCOMPARE(login.Address(), std::string("127.0.0.1"));
    QVERIFY(login.UserFocused());

    // Typed keys reach the shell; its coloured answer lands on the screen.
    view->setFocus();
    QTest::keyClicks(view.get(), "color");
    QTest::keyClick(view.get(), Qt::Key_Return);
    const std::string colour = platform::Utf8ToBig5("彩色");
    QTRY_VERIFY_WITH_TIMEOUT(ScreenText(view->Screen()).find(colour) != std::string::npos, kWait);
    CTermScreen& screen = view->Screen();
    const std::string text = ScreenText(screen);
    const int row = 1 + int(std::count(text.begin(), text.begin() + long(text.find(colour)), '\n'));
    QCOMPARE(int(screen.Cell(1, row).bg), 4);
    QCOMPARE(int(screen.Cell(1, row).attr & kAttrBold), int(kAttrBold));
    QTest::keyClicks(view.get(), "hello board");
    QTest::keyClick(view.get(), Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(ScreenText(view->Screen()).find(GotLine("hello board")) != std::string::npos, kWait);
}

void TermviewSshTest::acceptedKeyIsNotAskedAgain()
{
    {
        ScriptedMessageBox boxes;
        boxes.Answer(MessageBoxResult::Yes);
        LoginScript login(kUser, kPassword);
        auto view = Open(Port());
        QTRY_COMPARE_WITH_TIMEOUT(view->GetState(), int(CTERMIXView::Connected), kWait);
    }
    std::ifstream known(CTERMIXView::KnownHostsPath());
    std::string pattern;
    known >> pattern;
    QCOMPARE(pattern, "[127.0.0.1]:" + std::to_string(Port()));
    // No answer is scripted: a second question would fail the test.
    ScriptedMessageBox boxes;
    LoginScript login(kUser, kPassword);
    auto view = Open(Port());
    QTRY_COMPARE_WITH_TIMEOUT(view->GetState(), int(CTERMIXView::Connected), kWait);
    QVERIFY(boxes.Asked().empty());
}

void TermviewSshTest::refusedKeyEndsWithoutLogin()
{
    ScriptedMessageBox boxes;
    boxes.Answer(MessageBoxResult::No);
    LoginScript login(kUser, kPassword);
    auto view = Open(Port());
    QTRY_COMPARE_WITH_TIMEOUT(boxes.Asked().size(), size_t(1), kWait);
    QTRY_COMPARE_WITH_TIMEOUT(view->GetState(), int(CTERMIXView::Idle), kWait);
    QCOMPARE(login.Shown(), 0);
    QVERIFY(!std::filesystem::exists(CTERMIXView::KnownHostsPath()));
}

void TermviewSshTest::wrongPasswordIsReported()
{
    ScriptedMessageBox boxes;
    boxes.Answer(MessageBoxResult::Yes);
    boxes.Answer(MessageBoxResult::Ok);
    LoginScript login(kUser, "wrong");
    auto view = Open(Port());
    QTRY_COMPARE_WITH_TIMEOUT(boxes.Asked().size(), size_t(2), kWait);
    QCOMPARE(boxes.Asked()[1].text, platform::Utf8ToBig5("使用者名稱或密碼錯誤"));
    QCOMPARE(boxes.Asked()[1].caption, platform::Utf8ToBig5("驗證錯誤"));
    QCOMPARE(view->GetState(), int(CTERMIXView::Idle));
}

void TermviewSshTest::cancelledLoginSendsNoPassword()
{
    const size_t attempts = Count(m_server->Log(), "password attempt");
    ScriptedMessageBox boxes;
    boxes.Answer(MessageBoxResult::Yes);
    auto login = std::make_unique<LoginScript>(kUser, kPassword, false);
    auto view = Open(Port());
    QTRY_COMPARE_WITH_TIMEOUT(login->Shown(), 1, kWait);
    QTRY_COMPARE_WITH_TIMEOUT(view->GetState(), int(CTERMIXView::Idle), kWait);
    login.reset();
    // Only the host-key question: no "wrong password" message, no reconnect.
    QCOMPARE(boxes.Asked().size(), size_t(1));
    QCOMPARE(view->RetryCounter(), 0);
    // A later login's attempt reaches the log after anything the cancelled
    // session could have sent.
    boxes.Answer(MessageBoxResult::Ok);
    LoginScript fence(kUser, "wrong");
    auto later = Open(Port());
    QTRY_COMPARE_WITH_TIMEOUT(Count(m_server->Log(), "password attempt"), attempts + 1, kWait);
    QTRY_COMPARE_WITH_TIMEOUT(later->GetState(), int(CTERMIXView::Idle), kWait);
}

void TermviewSshTest::changedKeyIsRefused()
{
    // A stored key of the same type that is not the server's.
    {
        std::filesystem::create_directories(std::filesystem::path(CTERMIXView::KnownHostsPath()).parent_path());
        std::ofstream known(CTERMIXView::KnownHostsPath());
        known << "[127.0.0.1]:" << Port() << " ssh-dss AAAAB3NzaC1kc3MAAAABAQAAAAEBAAAAAQEAAAABAQ==\n";
    }
    ScriptedMessageBox boxes;
    boxes.Answer(MessageBoxResult::Ok);
    LoginScript login(kUser, kPassword);
    auto view = Open(Port());
    QTRY_COMPARE_WITH_TIMEOUT(boxes.Asked().size(), size_t(1), kWait);
    QTRY_COMPARE_WITH_TIMEOUT(view->GetState(), int(CTERMIXView::Idle), kWait);
    const std::string warning = platform::Big5ToUtf8(boxes.Asked()[0].text);
    QCOMPARE(boxes.Asked()[0].type, platform::MessageBoxType::Ok);
    QVERIFY2(warning.find("127.0.0.1:" + std::to_string(Port())) != std::string::npos, warning.c_str());
    QVERIFY2(warning.find("SHA256:") != std::string::npos, warning.c_str());
    QCOMPARE(login.Shown(), 0);
}

void TermviewSshTest::silentServerTimesOut()
{
    zelto::test::SilentListener server;
    QVERIFY(server.Port() != 0);
    ScriptedMessageBox boxes;
    boxes.Answer(MessageBoxResult::Ok);
    auto view = std::make_unique<CTERMIXView>();
    view->SetNetworkTimeout(std::chrono::milliseconds(300));
    view->SetSsh(true);
    view->ConnectTo("127.0.0.1", server.Port());
    QTRY_COMPARE_WITH_TIMEOUT(view->GetState(), int(CTERMIXView::Idle), kWait);
    QCOMPARE(boxes.Asked().size(), size_t(1));
    QCOMPARE(platform::Big5ToUtf8(boxes.Asked()[0].text), std::string("連線逾時: 伺服器沒有送出 SSH 識別資料。"));
}

std::unique_ptr<CTERMIXView> TermviewSshTest::LoggedIn(ScriptedMessageBox& boxes)
{
    boxes.Answer(MessageBoxResult::Yes);
    auto view = Open(Port());
    if (!QTest::qWaitFor([&] { return ScreenText(view->Screen()).find("ready") != std::string::npos; }, kWait))
        return nullptr;
    return view;
}

// Through the paste command, as 編輯 → 貼上 runs it.
void TermviewSshTest::Paste(CTERMIXView& view, const std::string& bytes)
{
    QCOMPARE(int(PutClipboardBytes(bytes)), int(ClipboardError::None));
    QVERIFY(view.OnCommand(ID_EDIT_PASTE));
}

void TermviewSshTest::largePasteArrivesWholeAndInOrder()
{
    ScriptedMessageBox boxes;
    LoginScript login(kUser, kPassword);
    auto view = LoggedIn(boxes);
    QVERIFY(view);
    // Twice the bound of what the session holds unsent, as one line.
    const std::string line = Letters(2000000 - 1);
    Paste(*view, line + "\r");
    QTRY_VERIFY_WITH_TIMEOUT(ScreenText(view->Screen()).find(GotLine(line)) != std::string::npos, kWait);
    QCOMPARE(view->GetState(), int(CTERMIXView::Connected));
    // Typed after the paste, answered after it.
    view->setFocus();
    QTest::keyClicks(view.get(), "after");
    QTest::keyClick(view.get(), Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(ScreenText(view->Screen()).find(GotLine("after")) != std::string::npos, kWait);
}

void TermviewSshTest::serverThatStopsReadingEndsTheSendBounded()
{
    ScriptedMessageBox boxes;
    LoginScript login(kUser, kPassword);
    auto view = LoggedIn(boxes);
    QVERIFY(view);
    view->SetNetworkTimeout(std::chrono::milliseconds(1500));
    view->setFocus();
    QTest::keyClicks(view.get(), "stall");
    QTest::keyClick(view.get(), Qt::Key_Return);
    // Far more than the server's window and every buffer on the way.
    boxes.Answer(MessageBoxResult::Ok);
    const size_t pasted = 12 * 1024 * 1024;
    Paste(*view, Letters(pasted));
    size_t mostUnsent = 0;
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, [&] {
        if (const zelto::ssh::CSshSession* session = view->SshSession())
            mostUnsent = std::max(mostUnsent, session->Engine().PendingSendBytes());
    });
    sampler.start(10);
    QTRY_COMPARE_WITH_TIMEOUT(boxes.Asked().size(), size_t(2), kWait);
    QCOMPARE(platform::Big5ToUtf8(boxes.Asked()[1].text), std::string("無法傳送資料"));
    QCOMPARE(view->GetState(), int(CTERMIXView::Idle));
    // The session filled to its bound and no further while the rest waited once, in the view.
    QCOMPARE(mostUnsent, zelto::ssh::CSshEngine::kMaxPendingSend);
}

void TermviewSshTest::protocolFailuresAreNamed_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QString>("serverText");
    QTest::addColumn<bool>("asksForTheKey");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("retriesLeft");
    const auto row = [](const char* name, Fault fault, const char* serverText, bool asks, const char* message,
                        int retries) {
        QTest::newRow(name) << fault << QString::fromUtf8(serverText) << asks << QString::fromUtf8(message) << retries;
    };
    row("bad signature", Fault::BadSignature, "", false,
        "無法確認伺服器的身分: 伺服器無法證明它持有自己的主機金鑰, 連線已中斷。", 0);
    row("bad DH value", Fault::BadDhValue, "", false, "金鑰交換失敗: 伺服器送來無效的金鑰資料, 連線已中斷。", 0);
    row("decompression", Fault::UncompressedAfterZlib, "", true, "伺服器送來無法解壓縮的資料, 連線已中斷。", 0);
    row("no common cipher", Fault::NoCommonCipher, "", false, "無法與伺服器議定加密方式, 連線已中斷。", 0);
    row("length 13 before the keys", Fault::UnalignedPacket, "", false,
        "伺服器送來長度錯誤的 SSH 封包, 連線已中斷。", 0);
    row("padding", Fault::BadPadding, "", false, "伺服器送來填補錯誤的 SSH 封包, 連線已中斷。", 0);
    row("201 greeting lines", Fault::EndlessGreeting, "", false,
        "伺服器沒有送出 SSH 識別資料, 它可能不是 SSH 伺服器。", 0);
    // Line ends fold into spaces; a direction override is dropped.
    row("server's disconnect", Fault::Disconnect, "系統維護中\r\n請稍後再來\u202e", false,
        "伺服器中斷了連線: 系統維護中 請稍後再來", 2);
}

void TermviewSshTest::protocolFailuresAreNamed()
{
    QFETCH(Fault, fault);
    QFETCH(QString, serverText);
    QFETCH(bool, asksForTheKey);
    QFETCH(QString, message);
    QFETCH(int, retriesLeft);
    g_TermSettings.m_nRetryCount = 2;
    g_TermSettings.m_nRetryDelay = 600;
    zelto::ssh::test::HostileSshServer server(fault, serverText.toStdString());
    QVERIFY(server.Port() != 0);
    ScriptedMessageBox boxes;
    if (asksForTheKey)
        boxes.Answer(MessageBoxResult::Yes);
    boxes.Answer(MessageBoxResult::Ok);
    LoginScript login(kUser, kPassword);
    auto view = Open(server.Port());
    const size_t expected = asksForTheKey ? 2 : 1;
    QTRY_COMPARE_WITH_TIMEOUT(boxes.Asked().size(), expected, kWait);
    QCOMPARE(view->GetState(), int(CTERMIXView::Idle));
    QCOMPARE(platform::Big5ToUtf8(boxes.Asked().back().text), message.toStdString());
    QCOMPARE(login.Shown(), 0);
    // A server that breaks the protocol is not tried again.
    QCOMPARE(view->RetryCounter(), retriesLeft);
}

void TermviewSshTest::refusedConnectionSaysSo()
{
    g_TermSettings.m_bConnectionFailedMessage = 1;
    ScriptedMessageBox boxes;
    boxes.Answer(MessageBoxResult::Ok);
    auto view = Open(uint16_t(zelto::test::FreePort()));
    QTRY_COMPARE_WITH_TIMEOUT(boxes.Asked().size(), size_t(1), kWait);
    QCOMPARE(platform::Big5ToUtf8(boxes.Asked()[0].text), std::string("拒絕連線"));
    QCOMPARE(view->GetState(), int(CTERMIXView::Idle));
}

QTEST_MAIN(TermviewSshTest)
#include "termview_ssh_test.moc"
