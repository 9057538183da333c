// Web tabs on the real frame and the real engine, against a web host on
// loopback: new windows as tabs, popups closed by their masks, the ban
// button, page reports and bbs links in pages.
#include "shell/address_queue.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QStatusBar>
#include <QTabBar>
#include <QToolButton>
#include <QUrl>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/big5.h"
#include "platform/ini_file.h"
#include "platform/ui/posted_message.h"
#include "platform/ui/qt_big5.h"
#include "shell/ui/main_frame.h"
#include "tests/shell/ui/html_view_of.h"
#include "shell/ui/web/my_html_view.h"
#include "shell/ui/page_properties_dlg.h"
#include "shell/ui/zelto_app.h"
#include "shell/ui/ze_tab_view.h"
#include "terminal/ui/termix_view.h"
#include "tests/shell/ui/frame_fixture.h"
#include "tests/shell/ui/web_host.h"
#include "tests/support/http_test_server.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_home.h"

namespace {

// Counts the close requests (9025) posted to the frame, by page.
class CloseCounter : public QObject {
public:
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (const auto* message = platform::PostedMessage::From(event); message
            && message->Message() == WM_ZE_CLOSE_VIEW_TAB)
            ++count;
        return false;
    }
};

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Query(const std::string& text)
{
    return QUrl::toPercentEncoding(QString::fromStdString(text)).toStdString();
}

} // namespace

class WebViewTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void newWindows_data();
    void newWindows();
    void longTitlesAreCut();
    void progressIsAPercentage();
    void lateFrameDoesNotHighlightABackgroundTab();
    void banButtonStoresBothMasksAndCloses();
    void bbsLinkOpensAConnectedTerminal();
    void backAndForwardButtonsFollowThePageHistory();
    void pageCommands();
    void pagePropertiesShowWhatThePageIs();
    void listsAreSavedAtClose();
    void pageKeysAndHoveredLinks();
    void requestsCarryTheUserAgentToken();

private:
    CMyHtmlView* OpenPage(const std::string& path, bool activate = true);
    int Tabs() const { return m_frame->m_pTabView->GetViewCount(); }
    CMyHtmlView* Page(int index) const { return qobject_cast<CMyHtmlView*>(m_frame->m_pTabView->GetView(index)); }
    // Runs the page-properties command and gives its fields by name once the
    // page has told its type and size.
    QMap<QString, QString> ShowProperties();
    // True once the page has seen the press.
    bool Click(CMyHtmlView* view, Qt::MouseButton button, Qt::KeyboardModifiers mods);

    std::unique_ptr<zelto::test::TempHome> m_home;
    std::unique_ptr<zelto::test::ScopedEnv> m_path;
    std::unique_ptr<zelto::test::WebHost> m_web;
    std::unique_ptr<CZELTOApp> m_app;
    std::unique_ptr<CMainFrame> m_frame;
    std::filesystem::path m_outside;
};

void WebViewTest::initTestCase()
{
    m_home = std::make_unique<zelto::test::TempHome>();
    // The desktop's browser is a recorder, so nothing outside starts.
    const std::filesystem::path bin = m_home->Root() / "bin";
    std::filesystem::create_directories(bin);
    m_outside = m_home->Root() / "outside.txt";
    {
        std::ofstream script(bin / "xdg-open");
        script << "#!/bin/sh\necho \"$1\" >> '" << m_outside.string() << "'\n";
    }
    std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
    m_path = std::make_unique<zelto::test::ScopedEnv>("PATH", bin.string() + ":" + std::getenv("PATH"));
    m_web = std::make_unique<zelto::test::WebHost>(m_home->Root());
    QVERIFY(m_web->Ready());
    m_app = std::make_unique<CZELTOApp>();
    QVERIFY(m_app->FindFolders());
}

void WebViewTest::init()
{
    m_frame = zelto::test::ShowFrame(m_app->Profile());
    QVERIFY(m_frame);
}

void WebViewTest::cleanup()
{
    m_frame.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    while (PopAddressRequest()) {
    }
}

CMyHtmlView* WebViewTest::OpenPage(const std::string& path, bool activate)
{
    return HtmlViewOf(m_frame->OpenWebAddress(false, true, m_web->Url(path), activate, false));
}

bool WebViewTest::Click(CMyHtmlView* view, Qt::MouseButton button, Qt::KeyboardModifiers mods)
{
    // A page takes input only once it has drawn; until it tells of the
    // press, the press did not reach it and is made again.
    const QPoint point(40, 40);
    for (int attempt = 0; attempt < 6; ++attempt) {
        QWidget* target = view->focusProxy() ? view->focusProxy() : view;
        QTest::mousePress(target, button, mods, point);
        QTest::mouseRelease(target, button, mods, point);
        if (QTest::qWaitFor([view] { return view->windowTitle() == QLatin1String("pressed"); }, 5000))
            return true;
    }
    return false;
}

void WebViewTest::newWindows_data()
{
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("titleMask");
    QTest::addColumn<QString>("addressMask");
    QTest::addColumn<int>("titleSwitch");
    QTest::addColumn<int>("addressSwitch");
    QTest::addColumn<int>("banNew");
    QTest::addColumn<int>("allUseZelto");
    // closed: opened as a tab and closed by the masks; kept: stays a tab;
    // refused: never a tab; outside: handed to the desktop's browser.
    QTest::addColumn<QString>("outcome");

    QTest::newRow("title mask") << "popup" << "AdTi" << "" << 1 << 0 << 0 << 1 << "closed";
    QTest::newRow("address mask") << "popup" << "" << "t=AdTi" << 0 << 1 << 0 << 1 << "closed";
    QTest::newRow("switches off") << "popup" << "AdTi" << "t=AdTi" << 0 << 0 << 0 << 1 << "kept";
    QTest::newRow("other masks") << "popup" << "Other" << "/other" << 1 << 1 << 0 << 1 << "kept";
    QTest::newRow("shift") << "shiftlink" << "AdTi" << "t=AdTi" << 1 << 1 << 0 << 1 << "kept";
    QTest::newRow("right press") << "rightopen" << "AdTi" << "t=AdTi" << 1 << 1 << 0 << 1 << "kept";
    QTest::newRow("every new window blocked") << "popup" << "" << "" << 0 << 0 << 1 << 0 << "refused";
    QTest::newRow("outside browser") << "popup" << "" << "" << 0 << 0 << 0 << 0 << "outside";
}

void WebViewTest::newWindows()
{
    QFETCH(QString, opener);
    QFETCH(QString, titleMask);
    QFETCH(QString, addressMask);
    QFETCH(int, titleSwitch);
    QFETCH(int, addressSwitch);
    QFETCH(int, banNew);
    QFETCH(int, allUseZelto);
    QFETCH(QString, outcome);

    CBanLists& ban = m_frame->m_banLists;
    ban.m_astrTitleMasks.clear();
    ban.m_astrAddressMasks.clear();
    if (!titleMask.isEmpty())
        ban.m_astrTitleMasks.push_back(titleMask.toStdString());
    if (!addressMask.isEmpty())
        ban.m_astrAddressMasks.push_back(addressMask.toStdString());
    ban.m_bBanTitleString = titleSwitch;
    ban.m_bBanAddressString = addressSwitch;
    ban.m_bBanNew = banNew;
    m_frame->m_bStateAllUseZelto = allUseZelto;
    std::filesystem::remove(m_outside);
    CloseCounter closes;
    m_frame->installEventFilter(&closes);

    // The target titles itself three times, each time matching the masks.
    const std::string target = "/page?t=AdTitle";
    const std::string path = QStringLiteral("/%1?u=").arg(opener).toStdString() + Query(target);
    CMyHtmlView* first = OpenPage(path);
    QVERIFY(first);
    if (opener != QLatin1String("popup")) {
        QTRY_VERIFY_WITH_TIMEOUT(!first->windowTitle().isEmpty() && first->focusProxy(), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(first->Progress(), 100, 20000);
        QVERIFY(Click(first, opener == QLatin1String("shiftlink") ? Qt::LeftButton : Qt::RightButton,
                      opener == QLatin1String("shiftlink") ? Qt::ShiftModifier : Qt::NoModifier));
    }

    if (outcome == QLatin1String("closed")) {
        QTRY_COMPARE_WITH_TIMEOUT(closes.count, 1, 20000);
        QTRY_COMPARE(Tabs(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(first->windowTitle(), QStringLiteral("gone"), 20000);
        QCOMPARE(closes.count, 1);
        // The saved tabs hold only the opener.
        m_frame->m_pTabView->SaveSession();
        QCOMPARE(platform::GetPrivateProfileString("Zelto", "LastOpen", "", CZETabView::SessionFile()),
                 first->Url() + "#Zelto#");
    } else if (outcome == QLatin1String("kept")) {
        QTRY_COMPARE_WITH_TIMEOUT(Tabs(), 2, 20000);
        CMyHtmlView* popup = Page(1);
        QVERIFY(popup && popup != first);
        QTRY_COMPARE_WITH_TIMEOUT(popup->windowTitle(), QStringLiteral("AdTitle 2"), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(popup->Progress(), 100, 20000);
        QCOMPARE(popup->Url(), m_web->Url(target));
        QVERIFY(!popup->IsClosed());
        QCOMPARE(closes.count, 0);
    } else if (outcome == QLatin1String("refused")) {
        // The window the script asked for is gone without ever being a tab.
        QTRY_COMPARE_WITH_TIMEOUT(first->windowTitle(), QStringLiteral("gone"), 20000);
        QCOMPARE(Tabs(), 1);
        QCOMPARE(closes.count, 0);
        QVERIFY(!std::filesystem::exists(m_outside));
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(ReadFile(m_outside).find('\n') != std::string::npos, 20000);
        QCOMPARE(ReadFile(m_outside), m_web->Url(target) + "\n");
        QCOMPARE(Tabs(), 1);
    }
    m_frame->removeEventFilter(&closes);
}

void WebViewTest::longTitlesAreCut()
{
    const std::string title(300, 'x');
    CMyHtmlView* view = OpenPage("/page?t=" + title);
    // Before the page names itself, its address is its title.
    QTRY_VERIFY_WITH_TIMEOUT(view->windowTitle().startsWith(QLatin1Char('x')), 20000);
    QCOMPARE(view->windowTitle(), QString(CMyHtmlView::kMaxTitle, QLatin1Char('x')));
}

void WebViewTest::progressIsAPercentage()
{
    CMyHtmlView* view = HtmlViewOf(m_frame->OpenWebAddress(false, true, "about:blank", true, false));
    const struct {
        long progress, maximum;
        int percent;
    } cases[] = {{30, 60, 50}, {-1, 100, 0}, {5, 0, 0}, {100, 100, 100}, {7, 10, 70}};
    for (const auto& c : cases) {
        view->OnProgressChange(c.progress, c.maximum);
        QCOMPARE(view->Progress(), c.percent);
    }
}

void WebViewTest::lateFrameDoesNotHighlightABackgroundTab()
{
    OpenPage("/page?t=front");
    CMyHtmlView* late = OpenPage("/late", false);
    QCOMPARE(Tabs(), 2);
    // Its own completion is news for a tab behind.
    QTRY_VERIFY_WITH_TIMEOUT(m_frame->m_pTabView->IsTabHighlighted(1), 20000);
    m_frame->m_pTabView->SetTabHighlight(1, false);
    late->page()->runJavaScript(QStringLiteral("addFrame()"));
    QTRY_COMPARE_WITH_TIMEOUT(late->windowTitle(), QStringLiteral("iframe done"), 20000);
    QVERIFY(!m_frame->m_pTabView->IsTabHighlighted(1));
}

void WebViewTest::banButtonStoresBothMasksAndCloses()
{
    OpenPage("/page?t=front");
    CMyHtmlView* page = OpenPage("/page?t=" + Query("廣告"));
    QTRY_COMPARE_WITH_TIMEOUT(page->windowTitle(), QStringLiteral("廣告 2"), 20000);
    m_frame->m_banLists.m_bBanAddressString = 0;
    m_frame->m_banLists.m_bBanTitleString = 0;
    const std::string address = page->Url();
    const QList<QToolButton*> buttons = m_frame->statusBar()->findChildren<QToolButton*>();
    QCOMPARE(buttons.size(), 1);
    QVERIFY(buttons[0]->isVisible() && buttons[0]->isEnabled());
    QTest::mouseClick(buttons[0], Qt::LeftButton);
    QTRY_COMPARE(Tabs(), 1);
    const std::string ini = CMainFrame::ZeltoIniPath();
    QCOMPARE(platform::GetPrivateProfileString("Zelto", "BannerAddress", "", ini), address + "#Zelto#");
    QCOMPARE(platform::GetPrivateProfileString("Zelto", "BannerTitle", "", ini),
             platform::Utf8ToBig5("廣告 2#Zelto#"));
    QCOMPARE(m_app->Profile().GetProfileInt("Settings", "bBanAddressString", 0), 1);
    QCOMPARE(m_app->Profile().GetProfileInt("Settings", "bBanTitleString", 0), 1);
    QCOMPARE(m_app->Profile().GetProfileInt("Settings", "nBannerTitleStringSize", 0),
             int(platform::Utf8ToBig5("廣告 2#Zelto#").size() + 1));
}

void WebViewTest::bbsLinkOpensAConnectedTerminal()
{
    zelto::test::BbsHost host(m_home->Root());
    QVERIFY(host.Ready());
    const std::string address = "bbs://127.0.0.1:" + std::to_string(host.Port());
    CMyHtmlView* page = OpenPage("/link?u=" + Query(address));
    QTRY_VERIFY_WITH_TIMEOUT(page->windowTitle() == QLatin1String("link") && page->focusProxy(), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(page->Progress(), 100, 20000);
    QVERIFY(Click(page, Qt::LeftButton, Qt::NoModifier));
    QTRY_COMPARE_WITH_TIMEOUT(Tabs(), 2, 20000);
    auto* term = qobject_cast<CTERMIXView*>(m_frame->m_pTabView->GetView(1));
    QVERIFY(term);
    QTRY_COMPARE_WITH_TIMEOUT(term->GetState(), int(CTERMIXView::Connected), 20000);
    QCOMPARE(term->GetPort(), host.Port());
    // The page itself stays where it was.
    QCOMPARE(page->Url(), m_web->Url("/link?u=" + Query(address)));
}

void WebViewTest::backAndForwardButtonsFollowThePageHistory()
{
    // The buttons as the toolbar shows them, with no menu opened.
    const auto button = [this](int id) -> QToolButton* {
        for (QToolButton* b : m_frame->findChildren<QToolButton*>())
            if (b->isVisible() && b->defaultAction() && b->defaultAction()->data().toInt() == id)
                return b;
        return nullptr;
    };
    CMyHtmlView* page = OpenPage("/page?t=One");
    QTRY_COMPARE_WITH_TIMEOUT(page->Progress(), 100, 20000);
    QToolButton* back = button(32778);
    QToolButton* forward = button(32779);
    QVERIFY(back && forward);
    page->Navigate(m_web->Url("/page?t=Two"));
    QTRY_VERIFY_WITH_TIMEOUT(back->isEnabled(), 20000);
    QVERIFY(!forward->isEnabled());
    QTest::mouseClick(back, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(page->Url(), m_web->Url("/page?t=One"), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(forward->isEnabled(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(!back->isEnabled(), 20000);
}

void WebViewTest::pageCommands()
{
    CMyHtmlView* page = OpenPage("/page?t=Commands");
    QTRY_COMPARE_WITH_TIMEOUT(page->windowTitle(), QStringLiteral("Commands 2"), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(page->Progress(), 100, 20000);

    // Select all, then copy: the page's text reaches the clipboard.
    QGuiApplication::clipboard()->clear();
    m_frame->OnCommand(32915);
    m_frame->OnCommand(32913);
    QTRY_VERIFY_WITH_TIMEOUT(QGuiApplication::clipboard()->text().contains(QLatin1String("Commands")), 20000);

    // Find in page: a bar of the page's own.
    m_frame->OnCommand(32948);
    auto* find = page->findChild<QLineEdit*>(QStringLiteral("findBar"));
    QVERIFY(find && find->isVisible());

    // View source opens the source in a tab of its own.
    m_frame->OnCommand(32953);
    QCOMPARE(Tabs(), 2);
    CMyHtmlView* source = Page(1);
    QTRY_VERIFY_WITH_TIMEOUT(source->url().toString().startsWith(QLatin1String("view-source:")), 20000);
    QCOMPARE(source->url().toString(), QStringLiteral("view-source:") + page->url().toString());

    // A saved source tab comes back through the address path as the source.
    m_frame->OpenAddress(true, "view-source:" + platform::Big5FromQString(page->url().toString()), true);
    QCOMPARE(Tabs(), 3);
    QTRY_COMPARE_WITH_TIMEOUT(Page(2)->url().toString(), QStringLiteral("view-source:") + page->url().toString(),
                              20000);
}

QMap<QString, QString> WebViewTest::ShowProperties()
{
    QMap<QString, QString> fields;
    QElapsedTimer waited;
    waited.start();
    auto* poll = new QTimer;
    connect(poll, &QTimer::timeout, poll, [&fields, &waited, poll] {
        auto* dialog = qobject_cast<CPagePropertiesDlg*>(QApplication::activeModalWidget());
        if (!dialog || (!dialog->FactsKnown() && waited.elapsed() < 20000))
            return;
        poll->stop();
        poll->deleteLater();
        for (QLineEdit* field : dialog->findChildren<QLineEdit*>())
            fields[field->objectName()] = field->text();
        dialog->accept();
    });
    poll->start(10);
    m_frame->OnCommand(32868);
    return fields;
}

void WebViewTest::pagePropertiesShowWhatThePageIs()
{
    CMyHtmlView* page = OpenPage("/page?t=Props");
    QTRY_COMPARE_WITH_TIMEOUT(page->windowTitle(), QStringLiteral("Props 2"), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(page->Progress(), 100, 20000);
    QMap<QString, QString> fields = ShowProperties();
    QCOMPARE(fields.value(QStringLiteral("title")), QStringLiteral("Props 2"));
    QCOMPARE(fields.value(QStringLiteral("address")), QString::fromStdString(m_web->Url("/page?t=Props")));
    QCOMPARE(fields.value(QStringLiteral("protocol")), QString::fromUtf8("超文字傳輸通訊協定 (HTTP)"));
    QCOMPARE(fields.value(QStringLiteral("type")), QString::fromUtf8("HTML 文件 (text/html)"));
    const QString size = fields.value(QStringLiteral("size"));
    QVERIFY2(QRegularExpression(QString::fromUtf8("^[1-9][0-9,]* 位元組$")).match(size).hasMatch(), qPrintable(size));

    // A local file of a known size.
    const std::filesystem::path file = m_home->Root() / "props.html";
    std::ofstream(file, std::ios::binary) << "<title>local</title>" << std::string(1480, 'x');
    CMyHtmlView* local = HtmlViewOf(m_frame->OpenWebAddress(false, true, "file://" + file.string(), true, false));
    QTRY_COMPARE_WITH_TIMEOUT(local->title(), QStringLiteral("local"), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(local->Progress(), 100, 20000);
    fields = ShowProperties();
    QCOMPARE(fields.value(QStringLiteral("protocol")), QString::fromUtf8("檔案通訊協定 (file)"));
    QCOMPARE(fields.value(QStringLiteral("size")), QString::fromUtf8("1,500 位元組"));
}

void WebViewTest::listsAreSavedAtClose()
{
    m_frame->OpenWebAddress(false, true, "about:blank", true, false);
    m_frame->m_banLists.m_astrAddressMasks = {"ads.example"};
    m_frame->m_banLists.m_astrTitleMasks.clear();
    m_frame->m_banLists.m_bBanNew = 1;
    QVERIFY(m_frame->close());
    const std::string ini = CMainFrame::ZeltoIniPath();
    QCOMPARE(platform::GetPrivateProfileString("Zelto", "BannerAddress", "-", ini), std::string("ads.example#Zelto#"));
    QCOMPARE(platform::GetPrivateProfileString("Zelto", "BannerTitle", "-", ini), std::string());
    QCOMPARE(m_app->Profile().GetProfileInt("Settings", "bBanNew", 0), 1);
    // The next frame starts with them.
    m_frame = zelto::test::ShowFrame(m_app->Profile());
    QVERIFY(m_frame);
    QCOMPARE(m_frame->m_banLists.m_astrAddressMasks, std::vector<std::string>{"ads.example"});
    QCOMPARE(m_frame->m_banLists.m_bBanNew, 1);
}

void WebViewTest::pageKeysAndHoveredLinks()
{
    CMyHtmlView* page = OpenPage("/count");
    QTRY_VERIFY_WITH_TIMEOUT(page->windowTitle().startsWith(QLatin1String("count ")) && page->focusProxy(), 20000);
    const QString first = page->windowTitle();
    // Ctrl+R in the page loads it again.
    QTest::keyClick(page->focusProxy(), Qt::Key_R, Qt::ControlModifier);
    QTRY_VERIFY_WITH_TIMEOUT(page->windowTitle().startsWith(QLatin1String("count ")) && page->windowTitle() != first,
                             20000);

    // The link under the pointer shows in the status bar. A page takes the
    // pointer only once it has drawn, so the move is made again until then.
    const std::string target = m_web->Url("/page?t=next");
    CMyHtmlView* link = OpenPage("/link?u=" + Query(target));
    QTRY_VERIFY_WITH_TIMEOUT(link->windowTitle() == QLatin1String("link") && link->focusProxy(), 20000);
    bool shown = false;
    for (int attempt = 0; attempt < 6 && !shown; ++attempt) {
        QTest::mouseMove(link->focusProxy(), QPoint(30 + attempt, 40));
        shown = QTest::qWaitFor(
            [&] { return m_frame->StatusPaneText(0) == QString::fromStdString(target); }, 5000);
    }
    QVERIFY(shown);
}

void WebViewTest::requestsCarryTheUserAgentToken()
{
    // The engine starts with the first page, after the frame; the token
    // must be in place by then.
    zelto::test::HttpTestServer server;
    server.SetRoutes({{"/ua.html", {200, "<html><body>ua</body></html>"}}});
    CMyHtmlView* page = HtmlViewOf(m_frame->OpenWebAddress(false, true, server.Url("/ua.html"), true, false));
    QVERIFY(page);
    QTRY_VERIFY_WITH_TIMEOUT(!server.Requests().empty(), 20000);
    const std::string agent = server.Requests().front().userAgent;
    QVERIFY2(QString::fromStdString(agent).endsWith(QLatin1String(" Zelto2.0")), agent.c_str());
}

QTEST_MAIN(WebViewTest)
#include "web_view_test.moc"
