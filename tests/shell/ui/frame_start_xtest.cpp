// What a new user sees on a real X server: the first-start question above
// the splash, one native window for the whole run, and an address box that
// survives narrowing the window.
#include "shell/address_queue.h"

#include <QApplication>
#include <QBackingStore>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QScreen>
#include <QtTest>
#include <qpa/qplatformbackingstore.h>
#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/folders.h"
#include "platform/ui/qt_message_box.h"
#include "shell/ui/address_combo.h"
#include "tests/shell/ui/html_view_of.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/web/my_html_view.h"
#include "shell/ui/page_properties_dlg.h"
#include "shell/ui/splash_dlg.h"
#include "shell/ui/zelto_app.h"
#include "shell/ui/ze_tab_view.h"
#include "settings/ui/message_box_dlg.h"
#include "settings/ui/message_box_dlg_provider.h"
#include "tests/support/child_process.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_home.h"

namespace {

std::unique_ptr<CMainFrame> FrameWithoutSplash(CZELTOApp& app)
{
    auto frame = std::make_unique<CMainFrame>(app.Profile());
    frame->CloseSplash();
    frame->m_pTabView->SetImageList({CMainFrame::TabImage(0), CMainFrame::TabImage(1), CMainFrame::TabImage(2),
                                     CMainFrame::TabImage(3)});
    return frame;
}

bool Xdotool(const std::vector<std::string>& args)
{
    std::vector<std::string> argv = {"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    zelto::test::ChildProcess tool(argv);
    return tool.Wait(std::chrono::seconds(20)) == 0;
}

bool ClickAt(const QPoint& global)
{
    return Xdotool({"mousemove", std::to_string(global.x()), std::to_string(global.y()), "click", "1"});
}

} // namespace

class FrameStartTest : public QObject {
    Q_OBJECT

private slots:
    void firstStartQuestionIsAboveTheSplash();
    void firstWebTabKeepsTheWindow();
    void addressBoxSurvivesNarrowing();
    void storedPlacementComesBackAtLeast640By480();
    void typedWebAddressWithoutABrowserSaysSo();
    void pagePropertiesFromTheFileMenu();
};

void FrameStartTest::firstStartQuestionIsAboveTheSplash()
{
    zelto::test::TempHome home;
    const auto previous = platform::SetMessageBoxProvider(std::make_shared<platform::QtMessageBox>());
    CZELTOApp app;
    QVERIFY(app.FindFolders());
    QVERIFY(app.ShowSplash());
    CMainFrame frame(app.Profile());
    CSplashDlg* splash = frame.Splash();
    QVERIFY(splash);
    QVERIFY(QTest::qWaitForWindowExposed(splash));

    // The question blocks in its own loop; look at the screen from there.
    QString question;
    bool splashShown = true;
    auto* poll = new QTimer(&frame);
    connect(poll, &QTimer::timeout, poll, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !QTest::qWaitForWindowExposed(box, 1))
            return;
        poll->stop();
        question = box->text();
        splashShown = splash->isVisible();
        box->button(QMessageBox::No)->click();
    });
    poll->start(5);
    frame.m_pTabView->OnInitialUpdate();
    platform::SetMessageBoxProvider(previous);
    QVERIFY(question.contains(QStringLiteral("撥接")));
    QVERIFY(!splashShown);
}

void FrameStartTest::firstWebTabKeepsTheWindow()
{
    zelto::test::TempHome home;
    CZELTOApp app;
    QVERIFY(app.FindFolders());
    const std::unique_ptr<CMainFrame> built = FrameWithoutSplash(app);
    CMainFrame& frame = *built;
    frame.OpenAddress(true, "bbs://127.0.0.1:1", false);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    frame.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&frame));
    // A terminal-only session paints as an ordinary raster window.
    QVERIFY(!frame.backingStore()->handle()->rhi());
    const WId before = frame.winId();
    QWindow* handle = frame.windowHandle();
    const std::filesystem::path page = home.Root() / "page.html";
    std::ofstream(page) << "<html><body style='background:#1e90ff'></body></html>";
    const std::string address = QUrl::fromLocalFile(QString::fromStdString(page.string())).toString().toStdString();
    CMyHtmlView* web = HtmlViewOf(frame.OpenWebAddress(false, true, address, true, false));
    QVERIFY(web);
    QSignalSpy loaded(web, &QWebEngineView::loadFinished);
    QVERIFY(loaded.wait(60000) || loaded.count() > 0);
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    QCOMPARE(frame.windowHandle(), handle);
    QCOMPARE(frame.winId(), before);
    // The window kept the keyboard, and the page's colour is on the screen,
    // not the black of a surface nothing composes into.
    QCOMPARE(QGuiApplication::focusWindow(), handle);
    const QPoint centre = web->mapTo(&frame, web->rect().center());
    const auto shownColour = [&] {
        return frame.screen()->grabWindow(frame.winId()).toImage().pixelColor(centre * frame.devicePixelRatio());
    };
    QTRY_COMPARE_WITH_TIMEOUT(shownColour(), QColor(0x1e, 0x90, 0xff), 20000);
}

void FrameStartTest::addressBoxSurvivesNarrowing()
{
    zelto::test::TempHome home;
    CZELTOApp app;
    QVERIFY(app.FindFolders());
    const std::unique_ptr<CMainFrame> built = FrameWithoutSplash(app);
    CMainFrame& frame = *built;
    frame.resize(1024, 700);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    QWidget* box = frame.AddressBar();
    const auto boxShownWhole = [&] {
        const QRect inFrame(box->mapTo(&frame, QPoint(0, 0)), box->size());
        return box->isVisible() && frame.rect().contains(inFrame);
    };
    QToolButton* closeTab = nullptr;
    for (QToolButton* button : frame.AddressRebar()->findChildren<QToolButton*>()) {
        if (button->defaultAction() && button->defaultAction()->data().toInt() == 32802)
            closeTab = button;
    }
    QVERIFY(closeTab);
    const auto overflowShown = [&] {
        for (QToolButton* button : frame.findChildren<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"))) {
            if (button->isVisible())
                return true;
        }
        return false;
    };
    for (int width : {700, 1024, 640, 1200, 1024}) {
        frame.resize(width, 700);
        QTRY_COMPARE(frame.width(), width);
        QTRY_COMPARE(box->width(), width - 324);
        QVERIFY2(boxShownWhole(), qPrintable(QStringLiteral("hidden at %1").arg(width)));
        QVERIFY2(frame.rect().contains(QRect(closeTab->mapTo(&frame, QPoint(0, 0)), closeTab->size())),
                 qPrintable(QStringLiteral("close button cut at %1").arg(width)));
        QVERIFY2(!overflowShown(), qPrintable(QStringLiteral("overflow button at %1").arg(width)));
    }
}

void FrameStartTest::storedPlacementComesBackAtLeast640By480()
{
    zelto::test::TempHome home;
    CZELTOApp app;
    QVERIFY(app.FindFolders());
    app.Profile().WriteProfileString("Settings", "WindowPos", "0,1,-1,-1,-1,-1,50,60,350,260");
    {
        const std::unique_ptr<CMainFrame> frame = FrameWithoutSplash(app);
        frame->RestorePlacement(1);
        QVERIFY(QTest::qWaitForWindowExposed(frame.get()));
        QTRY_COMPARE(frame->geometry(), QRect(50, 60, 640, 480));
        frame->setGeometry(70, 80, 800, 600);
        QTRY_COMPARE(frame->geometry(), QRect(70, 80, 800, 600));
        QVERIFY(frame->close());
    }
    QCOMPARE(app.Profile().GetProfileString("Settings", "WindowPos"), std::string("0,1,-1,-1,-1,-1,70,80,870,680"));
}

void FrameStartTest::typedWebAddressWithoutABrowserSaysSo()
{
    zelto::test::TempHome home;
    // A desktop without a browser: its opener fails, as xdg-open does.
    const std::filesystem::path bin = home.Root() / "bin";
    std::filesystem::create_directories(bin);
    std::ofstream(bin / "xdg-open") << "#!/bin/sh\nexit 3\n";
    std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
    zelto::test::ScopedEnv path("PATH", bin.string() + ":" + std::getenv("PATH"));
    const auto previous = platform::SetMessageBoxProvider(std::make_shared<CMessageBoxDlgProvider>());
    CZELTOApp app;
    QVERIFY(app.FindFolders());
    const std::unique_ptr<CMainFrame> built = FrameWithoutSplash(app);
    CMainFrame& frame = *built;
    // As a root start without the web engine.
    frame.m_bEmbeddedBrowser = 0;
    frame.OpenAddress(true, "bbs://127.0.0.1:1", false);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));

    QStringList said;
    auto* poll = new QTimer(&frame);
    connect(poll, &QTimer::timeout, poll, [&said] {
        auto* box = qobject_cast<CMessageBoxDlg*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        for (QLabel* label : box->findChildren<QLabel*>()) {
            if (!label->text().isEmpty())
                said << label->text();
        }
        box->accept();
    });
    poll->start(5);
    QLineEdit* edit = frame.AddressBar()->lineEdit();
    const QPoint centre = edit->mapToGlobal(edit->rect().center());
    QVERIFY(Xdotool({"mousemove", std::to_string(centre.x()), std::to_string(centre.y()), "click", "1"}));
    QTRY_VERIFY(edit->hasFocus());
    // The address of the terminal tab is shown: type over it.
    QVERIFY(Xdotool({"key", "End", "shift+Home"}));
    QTRY_COMPARE(edit->selectedText(), edit->text());
    QVERIFY(Xdotool({"type", "--delay", "20", "http://127.0.0.1:9/page.html"}));
    QTRY_COMPARE(edit->text(), QStringLiteral("http://127.0.0.1:9/page.html"));
    QVERIFY(Xdotool({"key", "Return"}));
    QTRY_VERIFY_WITH_TIMEOUT(!said.isEmpty(), 30000);
    QTRY_VERIFY(frame.findChildren<QProcess*>().isEmpty());
    platform::SetMessageBoxProvider(previous);
    QCOMPARE(said, QStringList{QStringLiteral("HTTP application not found\n")});
    QCOMPARE(frame.m_pTabView->GetViewCount(), 1);
    QVERIFY(frame.isVisible());
}

void FrameStartTest::pagePropertiesFromTheFileMenu()
{
    zelto::test::TempHome home;
    const std::filesystem::path file = home.Root() / "page.html";
    std::ofstream(file, std::ios::binary) << "<title>here</title>" << std::string(1000, 'x');
    CZELTOApp app;
    QVERIFY(app.FindFolders());
    const std::unique_ptr<CMainFrame> built = FrameWithoutSplash(app);
    CMainFrame& frame = *built;
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    CMyHtmlView* page = HtmlViewOf(frame.OpenWebAddress(false, true, "file://" + file.string(), true, false));
    QVERIFY(page);
    QTRY_COMPARE_WITH_TIMEOUT(page->title(), QStringLiteral("here"), 60000);
    QTRY_COMPARE_WITH_TIMEOUT(page->Progress(), 100, 60000);

    QMap<QString, QString> fields;
    auto* poll = new QTimer(&frame);
    connect(poll, &QTimer::timeout, poll, [&fields, poll] {
        auto* dialog = qobject_cast<CPagePropertiesDlg*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->FactsKnown())
            return;
        poll->stop();
        for (QLineEdit* field : dialog->findChildren<QLineEdit*>())
            fields[field->objectName()] = field->text();
        dialog->accept();
    });
    poll->start(10);
    // The file menu, then its page-properties item, as a user clicks them.
    QMenuBar* bar = frame.menuBar();
    QAction* fileMenu = bar->actions().value(0);
    QVERIFY(fileMenu && fileMenu->menu());
    QVERIFY(ClickAt(bar->mapToGlobal(bar->actionGeometry(fileMenu).center())));
    QMenu* menu = fileMenu->menu();
    QTRY_VERIFY(menu->isVisible());
    QAction* properties = nullptr;
    for (QAction* action : menu->actions()) {
        if (action->data().toInt() == 32868)
            properties = action;
    }
    QVERIFY(properties && properties->isEnabled());
    QVERIFY(ClickAt(menu->mapToGlobal(menu->actionGeometry(properties).center())));
    QTRY_VERIFY_WITH_TIMEOUT(!fields.isEmpty(), 30000);
    QCOMPARE(fields.value(QStringLiteral("title")), QStringLiteral("here"));
    QCOMPARE(fields.value(QStringLiteral("protocol")), QString::fromUtf8("檔案通訊協定 (file)"));
    QCOMPARE(fields.value(QStringLiteral("size")), QString::fromUtf8("1,019 位元組"));
}

QTEST_MAIN(FrameStartTest)
#include "frame_start_xtest.moc"
