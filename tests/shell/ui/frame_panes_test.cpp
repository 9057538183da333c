// The frame with the maker's services, the advertisement pane, the e-mail
// question of the first update and the open-tabs report of a Ctrl+Tab walk.
#include "shell/address_queue.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QWebEngineView>
#include <QtTest>
#include <filesystem>
#include <memory>

#include "platform/atomic_file.h"
#include "platform/ui/posted_message.h"
#include "shell/ui/ad_pane.h"
#include "tests/shell/ui/html_view_of.h"
#include "shell/ui/email_dlg.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/tab_list_dlg.h"
#include "shell/ui/ze_tab_view.h"
#include "shell/ui/zelto_app.h"
#include "shell/web_services.h"
#include "terminal/ui/termix_view.h"
#include "tests/support/http_test_server.h"
#include "tests/support/temp_home.h"

using zelto::test::HttpRoute;
using zelto::test::HttpTestServer;

namespace {

// Takes the messages the workers post before the frame acts on them.
class PostCatcher : public QObject {
public:
    explicit PostCatcher(QObject* target) { target->installEventFilter(this); }
    std::vector<std::pair<uint32_t, uintptr_t>> posted;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        const auto* message = platform::PostedMessage::From(event);
        if (!message || (message->Message() != WM_ZE_OPEN_QUEUED && message->Message() != WM_ZE_NEW_VERSION))
            return false;
        posted.emplace_back(message->Message(), message->WParam());
        return true;
    }
};

} // namespace

class FramePanesTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startAsksForTheAdTheVersionAndTheSignUp();
    void aSilentServerEndsWithTheFrame();
    void emailQuestionAtTheFirstUpdate_data();
    void emailQuestionAtTheFirstUpdate();
    void adPaneShowsThePageOnlyWithTheBrowser_data();
    void adPaneShowsThePageOnlyWithTheBrowser();
    void builtInAdPageShowsItsLogoWithoutANetwork_data();
    void builtInAdPageShowsItsLogoWithoutANetwork();
    void ctrlTabWalkShowsTheReport();

private:
    std::unique_ptr<CMainFrame> NewFrame(const std::string& vireo, bool firstStart = false);
    std::string Vireo() const { return m_app->Profile().GetProfileString("Settings", "strVireo"); }

    std::unique_ptr<zelto::test::TempHome> m_home;
    std::unique_ptr<HttpTestServer> m_server;
    std::unique_ptr<CZELTOApp> m_app;
};

void FramePanesTest::init()
{
    m_home = std::make_unique<zelto::test::TempHome>();
    m_server = std::make_unique<HttpTestServer>();
    for (const char* service : {kAdServerSetting, kVersionServerSetting, kSignupServerSetting})
        zelto::test::SetServerSetting(service, m_server->Address());
    zelto::test::SetServerSetting(kMakerSiteSetting, "maker.test");
    m_app = std::make_unique<CZELTOApp>();
    QVERIFY(m_app->FindFolders());
}

void FramePanesTest::cleanup()
{
    m_app.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    while (PopAddressRequest()) {
    }
    m_server.reset();
    m_home.reset();
}

std::unique_ptr<CMainFrame> FramePanesTest::NewFrame(const std::string& vireo, bool firstStart)
{
    m_app->Profile().WriteProfileString("Settings", "strVireo", vireo);
    m_app->Profile().WriteProfileInt("Settings", "bRegFirstStart", firstStart ? 1 : 0);
    auto frame = std::make_unique<CMainFrame>(m_app->Profile());
    frame->CloseSplash();
    frame->m_pTabView->SetImageList({CMainFrame::TabImage(0), CMainFrame::TabImage(1), CMainFrame::TabImage(2),
                                     CMainFrame::TabImage(3)});
    return frame;
}

void FramePanesTest::startAsksForTheAdTheVersionAndTheSignUp()
{
    const std::string ad = "<html><body>ad of the day</body></html>";
    m_server->SetRoutes({{"/ad2-2.php", {200, ad}},
                         {"/zelto2.0.html", {200, "<Zelto>21402</Zelto>"}},
                         {"/regemail.php", {200, "<Zelto>1</Zelto>"}}});
    auto frame = NewFrame("ab@example.org");
    PostCatcher catcher(frame.get());

    QTRY_COMPARE_WITH_TIMEOUT(Vireo(), std::string("0"), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(catcher.posted.size(), size_t(2), 20000);
    // The home page opens in the background, then the announcement.
    QCOMPARE(catcher.posted[0], (std::pair<uint32_t, uintptr_t>{WM_ZE_OPEN_QUEUED, 0}));
    QCOMPARE(catcher.posted[1], (std::pair<uint32_t, uintptr_t>{WM_ZE_NEW_VERSION, 21402}));
    QCOMPARE(PopAddressRequest(), std::optional<std::string>(MakerHomePage()));
    QCOMPARE(m_app->Profile().GetProfileInt("Register", "ver", 0), 402);
    std::string page;
    QCOMPARE(platform::ReadWholeFile(g_strDataFolder + "AD.html", &page), platform::FileRead::Ok);
    QCOMPARE(page, ad);

    std::vector<std::string> paths;
    for (const auto& request : m_server->Requests()) {
        paths.push_back(request.method + " " + request.path);
        if (request.path == "/regemail.php")
            QCOMPARE(request.body, std::string("email=ab%40example.org"));
    }
    std::sort(paths.begin(), paths.end());
    QCOMPARE(paths, (std::vector<std::string>{"GET /zelto2.0.html", "POST /ad2-2.php", "POST /regemail.php"}));
}

void FramePanesTest::aSilentServerEndsWithTheFrame()
{
    HttpRoute hang;
    hang.hang = true;
    m_server->SetRoutes({{"/ad2-2.php", hang}, {"/regemail.php", hang}});
    auto frame = NewFrame("ab@example.org");
    QVERIFY(m_server->WaitForRequests(2));
    // Well under the requests' own time-out: the frame ends them.
    QElapsedTimer clock;
    clock.start();
    frame.reset();
    QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(Vireo(), std::string("ab@example.org"));
}

void FramePanesTest::emailQuestionAtTheFirstUpdate_data()
{
    QTest::addColumn<bool>("confirmed");
    QTest::newRow("sent") << true;
    QTest::newRow("cancelled") << false;
}

void FramePanesTest::emailQuestionAtTheFirstUpdate()
{
    QFETCH(bool, confirmed);
    m_server->SetRoutes({{"/regemail.php", {200, "<Zelto>1</Zelto>"}}});
    // The first start's pages are not what this is about.
    auto frame = NewFrame("1", true);
    frame->m_bRegFirstStart = 0;
    frame->m_bStateStartWithOneTab = 1;
    bool asked = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<CEmailDlg*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        asked = true;
        if (!confirmed) {
            dialog->reject();
            return;
        }
        dialog->findChild<QLineEdit*>(QStringLiteral("edit1072"))->setText(QStringLiteral("new@example.org"));
        dialog->accept();
    });
    frame->m_pTabView->OnInitialUpdate();
    QVERIFY(asked);
    if (!confirmed) {
        // Asked again at the next start.
        QCOMPARE(Vireo(), std::string("1"));
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(Vireo(), std::string("0"), 20000);
    const auto requests = m_server->Requests();
    QCOMPARE(requests.size(), size_t(1));
    QCOMPARE(requests[0].body, std::string("email=new%40example.org"));
}

void FramePanesTest::adPaneShowsThePageOnlyWithTheBrowser_data()
{
    QTest::addColumn<bool>("browser");
    QTest::newRow("embedded browser") << true;
    // As root without the sandbox: no web engine at all.
    QTest::newRow("no web engine") << false;
}

void FramePanesTest::adPaneShowsThePageOnlyWithTheBrowser()
{
    QFETCH(bool, browser);
    m_app->SetWebEngineUsable(browser);
    const std::string ad = "<html><body>pane page</body></html>";
    platform::WriteFileAtomically(g_strDataFolder + "AD.html", ad);
    auto frame = NewFrame("0", true);
    frame->show();
    CAdPane* pane = frame->AdPane();
    QVERIFY(!pane->View());
    // What the ten-second timer does.
    pane->OnTimer();
    if (!browser) {
        QVERIFY(!pane->View());
        return;
    }
    QVERIFY(pane->View());
    QTRY_VERIFY_WITH_TIMEOUT(pane->IsLoaded(), 30000);
    QString html;
    bool got = false;
    EngineViewOf(pane->View())->page()->toHtml([&](const QString& text) {
        html = text;
        got = true;
    });
    QTRY_VERIFY_WITH_TIMEOUT(got, 30000);
    QVERIFY2(html.contains(QStringLiteral("pane page")), qPrintable(html));
}

void FramePanesTest::builtInAdPageShowsItsLogoWithoutANetwork_data()
{
    QTest::addColumn<bool>("fileWritten");
    QTest::addColumn<bool>("browser");
    // A first start: no "AD.html" yet, and the maker's host is out of reach.
    QTest::newRow("first start") << false << true;
    // The advertisement thread wrote the built-in page when the server failed.
    QTest::newRow("server failed") << true << true;
    QTest::newRow("no web engine") << false << false;
}

void FramePanesTest::builtInAdPageShowsItsLogoWithoutANetwork()
{
    QFETCH(bool, fileWritten);
    QFETCH(bool, browser);
    m_app->SetWebEngineUsable(browser);
    std::filesystem::remove(g_strDataFolder + "AD.html");
    if (fileWritten)
        QVERIFY(platform::WriteFileAtomically(g_strDataFolder + "AD.html", BuiltInAdPage()));
    auto frame = NewFrame("0", true);
    frame->show();
    CAdPane* pane = frame->AdPane();
    pane->OnTimer();
    // Drawn by the pane: no web engine starts for it.
    QVERIFY(!pane->View());
    QVERIFY(pane->IsLoaded());
    // The logo's brown face and its white name on the black page; a broken
    // picture would leave neither.
    const QImage shot = pane->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int brown = 0, white = 0, black = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            const QRgb c = shot.pixel(x, y) & 0xFFFFFF;
            brown += c == 0xB4640F;
            white += c == 0xFFFFFF;
            black += c == 0;
        }
    }
    QVERIFY2(brown > 1200, qPrintable(QString::number(brown)));
    QVERIFY2(white > 20, qPrintable(QString::number(white)));
    QVERIFY2(black > 1000, qPrintable(QString::number(black)));
}

void FramePanesTest::ctrlTabWalkShowsTheReport()
{
    auto frame = NewFrame("0", true);
    frame->CreateTabList();
    for (const char* title : {"A", "B", "C"})
        QVERIFY(frame->OpenTerminal("127.0.0.1", 1, true, title, false, false));
    frame->show();
    QVERIFY(QTest::qWaitForWindowActive(frame.get()));
    QWidget* c = frame->m_pActiveView;
    QCOMPARE(c->windowTitle(), QStringLiteral("C"));
    QTRY_COMPARE(QApplication::focusWidget(), c);
    CTabListDlg* report = frame->TabList();
    QVERIFY(report && report->isHidden());

    // Keys one at a time, as the keyboard gives them: Ctrl stays down.
    const auto key = [](QEvent::Type type, int code, Qt::KeyboardModifiers modifiers) {
        QKeyEvent event(type, code, modifiers);
        QApplication::sendEvent(QApplication::focusWidget(), &event);
    };
    key(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
    key(QEvent::KeyPress, Qt::Key_Tab, Qt::ControlModifier);
    QVERIFY(report->isVisible());
    QCOMPARE(report->size(), QSize(400, 124));
    QVERIFY(report->Text()->toPlainText().startsWith(QStringLiteral("分頁：B\n位址：bbs://127.0.0.1:1\n")));
    // It never takes the keyboard.
    QCOMPARE(QApplication::focusWidget(), c);
    key(QEvent::KeyRelease, Qt::Key_Tab, Qt::ControlModifier);
    key(QEvent::KeyPress, Qt::Key_Tab, Qt::ControlModifier);
    QVERIFY(report->isVisible());
    QVERIFY(report->Text()->toPlainText().startsWith(QStringLiteral("分頁：A\n")));
    key(QEvent::KeyRelease, Qt::Key_Tab, Qt::ControlModifier);
    // Letting go of Ctrl shows the tab the walk points at and hides the report.
    key(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
    QCOMPARE(frame->m_pActiveView->windowTitle(), QStringLiteral("A"));
    QVERIFY(report->isHidden());

    // A click on the report hides it; the next step starts a new walk.
    key(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
    key(QEvent::KeyPress, Qt::Key_Tab, Qt::ControlModifier);
    QVERIFY(report->isVisible());
    QTest::mouseClick(report, Qt::LeftButton, {}, QPoint(200, 20));
    QVERIFY(report->isHidden());
    key(QEvent::KeyPress, Qt::Key_Tab, Qt::ControlModifier);
    QVERIFY(report->isVisible());
}

QTEST_MAIN(FramePanesTest)
#include "frame_panes_test.moc"
