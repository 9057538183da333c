// Telnet tabs through a SOCKS proxy: dante-server on loopback, with a
// configuration written here, in front of the scripted BBS host.
#include <QtTest>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "platform/big5.h"
#include "platform/registry.h"
#include "platform/registry_key.h"
#include "terminal/term_screen.h"
#include "terminal/term_settings.h"
#include "terminal/ui/termix_view.h"
#include "tests/support/child_process.h"
#include "tests/support/scripted_message_box.h"
#include "tests/support/silent_listener.h"
#include "tests/support/temp_home.h"
#include "tests/support/throwaway_account.h"
#include "tests/terminal/ui/termview_bbs_host.h"

using platform::MessageBoxResult;
using zelto::test::ScriptedMessageBox;

namespace {

constexpr int kWait = 20000;
constexpr const char* kDanted = "/usr/sbin/danted";
constexpr const char* kAccountPassword = "Socks-test-pw-1";

// dante-server on a free port of 127.0.0.1; "none" or "username" as its method.
class Dante {
public:
    Dante(const std::filesystem::path& dir, const std::string& method) : m_dir(dir), m_port(zelto::test::FreePort())
    {
        std::filesystem::create_directories(dir);
        std::ofstream config(dir / "danted.conf");
        config << "logoutput: " << (dir / "danted.log").string() << "\n"
               << "internal: 127.0.0.1 port = " << m_port << "\nexternal: 127.0.0.1\n"
               << "clientmethod: none\nsocksmethod: " << method << "\n"
               << "user.privileged: root\nuser.unprivileged: nobody\n"
               << "client pass { from: 127.0.0.0/8 to: 0.0.0.0/0 }\n"
               << "socks pass { from: 127.0.0.0/8 to: 0.0.0.0/0 protocol: tcp }\n";
        config.close();
        m_process = std::make_unique<zelto::test::ChildProcess>(
            std::vector<std::string>{kDanted, "-f", (dir / "danted.conf").string(), "-p",
                                     (dir / "danted.pid").string()},
            (dir / "danted.out").string());
        m_up = zelto::test::WaitForPort(m_port);
    }

    bool Up() const { return m_up; }
    int Port() const { return m_port; }

private:
    std::filesystem::path m_dir;
    int m_port;
    std::unique_ptr<zelto::test::ChildProcess> m_process;
    bool m_up = false;
};

std::string RowText(CTermScreen& screen, int row, int count)
{
    // Columns are 1-based.
    return std::string(reinterpret_cast<const char*>(screen.TextRow(row)) + 1, size_t(count));
}

} // namespace

class TermviewSocksTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void reachesTheHostThroughTheProxy_data();
    void reachesTheHostThroughTheProxy();
    void loginIsCheckedByTheProxy();
    void closedTargetFails();
    void silentProxyTimesOutWhileTheUiRuns();

private:
    void UseProxy(int port, int version, int auth, const std::string& user = {}, const std::string& password = {});
    std::unique_ptr<CTERMIXView> Connect(int port);

    std::unique_ptr<zelto::test::TempHome> m_home;
    std::unique_ptr<zelto::test::TermviewBbsHost> m_host;
};

void TermviewSocksTest::initTestCase()
{
    if (!std::filesystem::exists(kDanted))
        QSKIP("dante-server is not installed");
    m_home = std::make_unique<zelto::test::TempHome>();
    QVERIFY(g_TermRegKey.Create(platform::HKEY_CURRENT_USER, "Software\\Zelto\\Termix"));
    g_TermSettings.SetRegistryKey(&g_TermRegKey);
    g_TermSettings.LoadAll();
    m_host = std::make_unique<zelto::test::TermviewBbsHost>();
    QVERIFY2(m_host->Ready(), "the scripted BBS host did not start");
}

void TermviewSocksTest::init()
{
    CTermSettings& s = g_TermSettings;
    s.m_nTermWidth = 80;
    s.m_nTermHeight = 24;
    s.m_nRetryCount = 0;
    s.m_bConnectionFailedMessage = 1;
    s.m_bDisconnectClearScreen = 0;
    s.m_bAntiIdle = 0;
}

void TermviewSocksTest::UseProxy(int port, int version, int auth, const std::string& user, const std::string& password)
{
    CTermSettings& s = g_TermSettings;
    s.m_bSocksEnable = 1;
    s.m_strSocksServer = "127.0.0.1";
    s.m_nSocksPort = port;
    s.m_nSocksVersion = version;
    s.m_nSocksAuthType = auth;
    s.m_strSocksUser = user;
    s.m_strSocksPassword = password;
}

std::unique_ptr<CTERMIXView> TermviewSocksTest::Connect(int port)
{
    auto view = std::make_unique<CTERMIXView>();
    view->SetAddress("127.0.0.1", port);
    view->ConnectTo("127.0.0.1", port);
    return view;
}

void TermviewSocksTest::reachesTheHostThroughTheProxy_data()
{
    QTest::addColumn<int>("version");
    QTest::newRow("SOCKS 4") << 4;
    QTest::newRow("SOCKS 5") << 5;
}

void TermviewSocksTest::reachesTheHostThroughTheProxy()
{
    QFETCH(int, version);
    Dante dante(m_home->Root() / ("dante" + std::to_string(version)), "none");
    QVERIFY(dante.Up());
    UseProxy(dante.Port(), version, 0);
    const int before = m_host->Connections();
    auto view = Connect(m_host->Port());
    QTRY_COMPARE_WITH_TIMEOUT(view->GetState(), int(CTERMIXView::Connected), kWait);
    // The host's greeting went through the telnet layer, which answered it.
    QTRY_COMPARE_WITH_TIMEOUT(m_host->Received(before + 1), zelto::test::ExpectedNegotiationReply(), kWait);
    const std::string title = platform::Utf8ToBig5("歡迎光臨測試站");
    QTRY_COMPARE_WITH_TIMEOUT(RowText(view->Screen(), 1, int(title.size())), title, kWait);
    view->SendToHost("through the proxy");
    QTRY_VERIFY_WITH_TIMEOUT(m_host->Received(before + 1).find("through the proxy") != std::string::npos, kWait);
}

void TermviewSocksTest::loginIsCheckedByTheProxy()
{
    if (::geteuid() != 0)
        QSKIP("the proxy's login needs a system account, which needs root to make");
    zelto::test::ThrowawayAccount account("zsockstest", m_home->Root() / "account", kAccountPassword);
    QVERIFY(account.Ok());
    Dante dante(m_home->Root() / "dante-login", "username");
    QVERIFY(dante.Up());

    UseProxy(dante.Port(), 5, 1, account.Name(), kAccountPassword);
    auto view = Connect(m_host->Port());
    QTRY_COMPARE_WITH_TIMEOUT(view->GetState(), int(CTERMIXView::Connected), kWait);

    ScriptedMessageBox boxes;
    boxes.Answer(MessageBoxResult::Ok);
    boxes.Answer(MessageBoxResult::Ok);
    UseProxy(dante.Port(), 5, 1, account.Name(), "wrong");
    auto refused = Connect(m_host->Port());
    QTRY_COMPARE_WITH_TIMEOUT(refused->GetState(), int(CTERMIXView::Idle), kWait);
    QTRY_COMPARE_WITH_TIMEOUT(boxes.Asked().size(), size_t(2), kWait);
    QCOMPARE(boxes.Asked()[0].text, std::string("error username or password"));
    QCOMPARE(boxes.Asked()[1].text, platform::Utf8ToBig5("連線失敗"));
}

void TermviewSocksTest::closedTargetFails()
{
    Dante dante(m_home->Root() / "dante-closed", "none");
    QVERIFY(dante.Up());
    ScriptedMessageBox boxes;
    boxes.Answer(MessageBoxResult::Ok);
    for (int version : {4, 5}) {
        UseProxy(dante.Port(), version, 0);
        auto view = Connect(zelto::test::FreePort());
        QTRY_COMPARE_WITH_TIMEOUT(view->GetState(), int(CTERMIXView::Idle), kWait);
        if (version == 4)
            boxes.Answer(MessageBoxResult::Ok);
    }
    QCOMPARE(boxes.Asked().size(), size_t(2));
    QCOMPARE(boxes.Asked()[1].text, platform::Utf8ToBig5("連線失敗"));
}

void TermviewSocksTest::silentProxyTimesOutWhileTheUiRuns()
{
    zelto::test::SilentListener proxy;
    QVERIFY(proxy.Port() != 0);
    UseProxy(proxy.Port(), 5, 0);
    ScriptedMessageBox boxes;
    boxes.Answer(MessageBoxResult::Ok);
    auto view = std::make_unique<CTERMIXView>();
    view->SetNetworkTimeout(std::chrono::milliseconds(500));
    view->SetAddress("127.0.0.1", m_host->Port());
    view->ConnectTo("127.0.0.1", m_host->Port());
    bool ranWhileConnecting = false;
    QTimer::singleShot(0, [&] { ranWhileConnecting = view->GetState() == CTERMIXView::Connecting; });
    QTRY_COMPARE_WITH_TIMEOUT(view->GetState(), int(CTERMIXView::Idle), kWait);
    QVERIFY(ranWhileConnecting);
    QCOMPARE(boxes.Asked().size(), size_t(1));
}

QTEST_MAIN(TermviewSocksTest)
#include "termview_socks_test.moc"
