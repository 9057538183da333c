// On a real X server, through the main window as a user drives it with
// xdotool: a 2 MB paste (編輯 → 貼上) into an SSH tab logged in to sshd
// reaches the server whole, and a server whose host-key signature does not
// verify ends its tab with a message that says so. Logging in to sshd needs
// a real account, so that part runs only as root.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QtTest>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include <openssl/evp.h>

#include "platform/folders.h"
#include "platform/message_box.h"
#include "settings/ui/icon_button.h"
#include "settings/ui/message_box_dlg.h"
#include "settings/ui/message_box_dlg_provider.h"
#include "shell/address_queue.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/zelto_app.h"
#include "terminal/term_screen.h"
#include "terminal/term_settings.h"
#include "terminal/ui/ssh_login_dlg.h"
#include "terminal/ui/term_clipboard.h"
#include "terminal/ui/termix_view.h"
#include "tests/shell/ui/frame_fixture.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_home.h"
#include "tests/support/throwaway_account.h"
#include "tests/terminal/ssh/ssh_hostile_server.h"
#include "tests/terminal/ssh/sshd_process.h"

using zelto::ssh::test::HostileSshServer;
using zelto::ssh::test::SshdProcess;

namespace {

constexpr int kWait = 60000;
constexpr const char* kPassword = "Zelto-test-pw-2";

bool Xdotool(const std::vector<std::string>& args)
{
    std::vector<std::string> argv = {"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    zelto::test::ChildProcess tool(argv);
    return tool.Wait(std::chrono::seconds(20)) == 0;
}

// A click, which also gives the window under it the keyboard (no window manager).
bool ClickAt(QWidget* widget)
{
    const QPoint centre = widget->mapToGlobal(widget->rect().center());
    return Xdotool({"mousemove", std::to_string(centre.x()), std::to_string(centre.y()), "click", "1"});
}

// The whole screen into ZELTO_SHOT_DIR, when it is set.
void Shot(const std::string& name)
{
    if (const char* dir = std::getenv("ZELTO_SHOT_DIR")) {
        zelto::test::ChildProcess shot({"import", "-window", "root", std::string(dir) + "/" + name + ".png"});
        shot.Wait(std::chrono::seconds(20));
    }
}

// Opens a menu of the frame's bar and clicks one of its items, with the mouse.
bool ClickMenu(CMainFrame& frame, const QString& menu, const QString& item)
{
    QMenuBar* bar = frame.menuBar();
    for (QAction* action : bar->actions()) {
        if (action->text() != menu)
            continue;
        const QPoint at = bar->mapToGlobal(bar->actionGeometry(action).center());
        if (!Xdotool({"mousemove", std::to_string(at.x()), std::to_string(at.y()), "click", "1"}))
            return false;
        if (!QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 20000))
            return false;
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!popup || !QTest::qWaitForWindowExposed(popup))
            return false;
        for (QAction* entry : popup->actions()) {
            if (entry->text().startsWith(item)) {
                const QPoint point = popup->mapToGlobal(popup->actionGeometry(entry).center());
                Shot("menu");
                return Xdotool({"mousemove", std::to_string(point.x()), std::to_string(point.y()), "click", "1"});
            }
        }
    }
    return false;
}

std::string ScreenText(CTermScreen& screen)
{
    std::string text;
    for (int row = 1; row <= screen.Rows(); ++row)
        text.append(reinterpret_cast<const char*>(screen.TextRow(row)) + 1, size_t(screen.Columns())) += '\n';
    return text;
}

std::string Sha256Hex(const std::string& bytes)
{
    unsigned char digest[32];
    unsigned int size = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_sha256(), nullptr);
    static const char hex[] = "0123456789abcdef";
    std::string out;
    for (unsigned i = 0; i < size; ++i)
        (out += hex[digest[i] >> 4]) += hex[digest[i] & 15];
    return out;
}

// Answers what comes up modal, by clicking it as a user would: the
// program's message boxes (their text is kept; Yes or OK is clicked) and the
// login dialog.
class ModalClicker {
public:
    ModalClicker(std::string shots, std::string user, std::string password)
        : m_shots(std::move(shots))
        , m_user(std::move(user))
        , m_password(std::move(password))
        , m_previous(platform::SetMessageBoxProvider(std::make_shared<CMessageBoxDlgProvider>()))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
        m_timer.start(100);
    }
    ~ModalClicker() { platform::SetMessageBoxProvider(m_previous); }
    const std::vector<std::string>& Texts() const { return m_texts; }
    int Logins() const { return m_logins; }

private:
    void Poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || modal == m_last)
            return;
        m_last = modal;
        // A click before the window is on the screen lands on the one beneath.
        if (!QTest::qWaitForWindowExposed(modal))
            return;
        if (auto* box = qobject_cast<CMessageBoxDlg*>(modal)) {
            QString text;
            for (const QLabel* label : box->findChildren<QLabel*>())
                if (label->text().size() > text.size())
                    text = label->text();
            m_texts.push_back(text.toStdString());
            Shot(m_shots + "-message-" + std::to_string(m_texts.size()));
            ClickAt(box->OkButton());
        } else if (auto* login = qobject_cast<CSshLoginDlg*>(modal)) {
            ++m_logins;
            ClickAt(login->UserEdit());
            Xdotool({"type", "--delay", "20", m_user});
            ClickAt(login->PasswordEdit());
            Xdotool({"type", "--delay", "20", m_password});
            Shot(m_shots + "-login");
            Xdotool({"key", "Return"});
        }
    }

    std::string m_shots, m_user, m_password;
    std::shared_ptr<platform::MessageBoxProvider> m_previous;
    QTimer m_timer;
    QPointer<QWidget> m_last;
    std::vector<std::string> m_texts;
    int m_logins = 0;
};

} // namespace

class SshTabXTest : public QObject {
    Q_OBJECT

private slots:
    void pasteReachesSshdWhole();
    void badSignatureEndsTheTabWithAMessage();
};

void SshTabXTest::pasteReachesSshdWhole()
{
    if (!std::filesystem::exists(SshdProcess::kSshd))
        QSKIP("sshd is not installed");
    if (::geteuid() != 0)
        QSKIP("logging in needs a test account, which needs root");
    zelto::test::TempHome home;
    zelto::test::ThrowawayAccount account("zsshtab", home.Root() / "account", kPassword);
    QVERIFY(account.Ok());
    SshdProcess sshd(home.Root() / "sshd", "hmac-sha1", account.Name());
    QVERIFY2(sshd.Up(), sshd.Log().c_str());

    CZELTOApp app;
    g_strProgramFolder = platform::ProgramFolder();
    g_strFavoritesFolder = platform::FavoritesFolder();
    g_strDataFolder = platform::DataFolder();
    g_TermSettings.m_bAntiIdle = 0;
    auto frame = zelto::test::ShowFrame(app.Profile());
    QVERIFY(frame);
    ModalClicker clicker("paste", account.Name(), kPassword);
    CTERMIXView* view = frame->OpenSshAddress("ssh://127.0.0.1:" + std::to_string(sshd.Port()), true, {}, true);
    QVERIFY(view);
    QTRY_COMPARE_WITH_TIMEOUT(view->GetState(), int(CTERMIXView::Connected), kWait);
    QCOMPARE(clicker.Logins(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(ScreenText(view->Screen()).find('$') != std::string::npos, kWait);

    // Raw input, so that the line limit of a cooked terminal does not cut the paste.
    QVERIFY(ClickAt(view));
    QVERIFY(Xdotool({"type", "--delay", "20", "stty -icanon -echo; echo go-$((6*7)); head -c 2000000 | sha256sum"}));
    QVERIFY(Xdotool({"key", "Return"}));
    QTRY_VERIFY_WITH_TIMEOUT(ScreenText(view->Screen()).find("go-42") != std::string::npos, kWait);
    std::string paste;
    for (size_t i = 0; paste.size() < 2000000; ++i)
        paste.push_back(char('a' + (i * 7 + i / 26) % 26));
    QCOMPARE(int(PutClipboardBytes(paste)), int(ClipboardError::None));
    QVERIFY(ClickMenu(*frame, "編輯(&E)", "貼上(&P)"));
    const std::string digest = Sha256Hex(paste);
    QTRY_VERIFY2_WITH_TIMEOUT(ScreenText(view->Screen()).find(digest) != std::string::npos,
                              ScreenText(view->Screen()).c_str(), kWait);
    Shot("paste-done");
    QCOMPARE(view->GetState(), int(CTERMIXView::Connected));
    // Only the host-key question came up.
    QCOMPARE(clicker.Texts().size(), size_t(1));
}

void SshTabXTest::badSignatureEndsTheTabWithAMessage()
{
    zelto::test::TempHome home;
    HostileSshServer server(HostileSshServer::Fault::BadSignature);
    QVERIFY(server.Port() != 0);
    CZELTOApp app;
    g_strProgramFolder = platform::ProgramFolder();
    g_strFavoritesFolder = platform::FavoritesFolder();
    g_strDataFolder = platform::DataFolder();
    g_TermSettings.m_nRetryCount = 0;
    auto frame = zelto::test::ShowFrame(app.Profile());
    QVERIFY(frame);
    ModalClicker clicker("signature", "nobody", "none");
    CTERMIXView* view = frame->OpenSshAddress("ssh://127.0.0.1:" + std::to_string(server.Port()), true, {}, true);
    QVERIFY(view);
    QTRY_COMPARE_WITH_TIMEOUT(clicker.Texts().size(), size_t(1), kWait);
    QCOMPARE(clicker.Texts()[0], std::string("無法確認伺服器的身分: 伺服器無法證明它持有自己的主機金鑰, 連線已中斷。"));
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeModalWidget() == nullptr, kWait);
    QCOMPARE(view->GetState(), int(CTERMIXView::Idle));
    QCOMPARE(clicker.Logins(), 0);
}

QTEST_MAIN(SshTabXTest)
#include "ssh_tab_xtest.moc"
