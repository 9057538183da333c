// A start where the web engine cannot run: who decides it, and that the
// program still comes up with a terminal tab and web addresses outside.
#include "shell/address_queue.h"

#include <QApplication>
#include <QProcess>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/big5.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/web/my_html_view.h"
#include "shell/ui/zelto_app.h"
#include "tests/shell/ui/frame_fixture.h"
#include "shell/ui/ze_tab_view.h"
#include "terminal/ui/termix_view.h"
#include "tests/support/scoped_env.h"
#include "tests/support/scripted_message_box.h"
#include "tests/support/temp_home.h"

class FrameStartTest : public QObject {
    Q_OBJECT

private slots:
    void webEngineCanRun_data();
    void webEngineCanRun();
    void rootStartWithoutTheEngine();
    void outsideOpenerFailureIsSaid_data();
    void outsideOpenerFailureIsSaid();
};

void FrameStartTest::webEngineCanRun_data()
{
    QTest::addColumn<bool>("root");
    QTest::addColumn<QString>("disableSandbox");
    QTest::addColumn<QString>("flags");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("canRun");
    const QStringList plain{QStringLiteral("zelto")};
    QTest::newRow("user") << false << QString() << QString() << plain << true;
    QTest::newRow("root") << true << QString() << QString() << plain << false;
    QTest::newRow("root, sandbox off by the user") << true << QStringLiteral("1") << QString() << plain << true;
    QTest::newRow("root, variable 0") << true << QStringLiteral("0") << QString() << plain << false;
    QTest::newRow("root, engine flag") << true << QString() << QStringLiteral("--disable-gpu --no-sandbox") << plain
                                       << true;
    QTest::newRow("root, a flag that only looks alike") << true << QString() << QStringLiteral("--no-sandboxing")
                                                        << plain << false;
    QTest::newRow("root, command line") << true << QString() << QString()
                                        << QStringList{QStringLiteral("zelto"), QStringLiteral("--no-sandbox")} << true;
}

void FrameStartTest::webEngineCanRun()
{
    QFETCH(bool, root);
    QFETCH(QString, disableSandbox);
    QFETCH(QString, flags);
    QFETCH(QStringList, arguments);
    QFETCH(bool, canRun);
    std::vector<std::string> args;
    for (const QString& a : arguments)
        args.push_back(a.toStdString());
    QCOMPARE(CZELTOApp::WebEngineCanRun(root, disableSandbox.toStdString(), flags.toStdString(), args), canRun);
}

void FrameStartTest::rootStartWithoutTheEngine()
{
    zelto::test::TempHome home;
    // The desktop's browser, as a script that writes down what it was given.
    const std::filesystem::path bin = home.Root() / "bin";
    const std::filesystem::path opened = home.Root() / "opened.txt";
    std::filesystem::create_directories(bin);
    {
        std::ofstream script(bin / "xdg-open");
        script << "#!/bin/sh\nprintf '%s\\n' \"$1\" > " << opened.string() << ".tmp && mv " << opened.string()
               << ".tmp " << opened.string() << "\n";
    }
    std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
    zelto::test::ScopedEnv path("PATH", bin.string() + ":" + std::getenv("PATH"));

    zelto::test::ScriptedMessageBox boxes;
    boxes.Answer(platform::MessageBoxResult::Ok);
    CZELTOApp app;
    // Not a first start: that one opens the help pages, outside here.
    app.Profile().WriteProfileInt("Settings", "bRegFirstStart", 0);
    app.Profile().WriteProfileString("Settings", "strVireo", "0");
    // As a root start with the sandbox on would decide.
    app.SetWebEngineUsable(false);
    QVERIFY(app.InitInstance(""));
    CMainFrame* frame = app.MainFrame();
    QVERIFY(frame);
    QCOMPARE(frame->m_bEmbeddedBrowser, 0);
    QTRY_COMPARE(frame->m_pTabView->GetViewCount(), 1);
    QVERIFY(qobject_cast<CTERMIXView*>(frame->m_pTabView->GetView(0)));

    frame->OpenAddress(true, "http://127.0.0.1:9/page.html", true);
    QTRY_VERIFY(std::filesystem::exists(opened));
    std::ifstream in(opened);
    std::string target;
    std::getline(in, target);
    QCOMPARE(target, std::string("http://127.0.0.1:9/page.html"));
    QTRY_VERIFY(frame->findChildren<QProcess*>().isEmpty());
    QCOMPARE(frame->m_pTabView->GetViewCount(), 1);
    QVERIFY(frame->findChildren<CMyHtmlView*>().isEmpty());

    const auto asked = boxes.Asked();
    QCOMPARE(asked.size(), size_t(1));
    QVERIFY(platform::Big5ToUtf8(asked[0].text).find("內建瀏覽器") != std::string::npos);
}

void FrameStartTest::outsideOpenerFailureIsSaid_data()
{
    // The desktop's opener as a shell script; none at all when empty.
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("tabOpen");
    QTest::addColumn<bool>("said");
    const QString http = QStringLiteral("http://127.0.0.1:9/page.html");
    QTest::newRow("opener exits 1") << QStringLiteral("exit 1") << http << true << true;
    QTest::newRow("no opener at all") << QString() << http << true << true;
    QTest::newRow("opener killed") << QStringLiteral("kill -9 $$") << http << true << true;
    QTest::newRow("opener succeeds") << QStringLiteral("exit 0") << http << true << false;
    QTest::newRow("ftp, no opener") << QString() << QStringLiteral("ftp://127.0.0.1:9/") << true << false;
    QTest::newRow("no tab left, opener fails") << QStringLiteral("exit 3") << http << false << true;
    QTest::newRow("no tab left, opener succeeds") << QStringLiteral("exit 0") << http << false << false;
}

void FrameStartTest::outsideOpenerFailureIsSaid()
{
    QFETCH(QString, opener);
    QFETCH(QString, address);
    QFETCH(bool, tabOpen);
    QFETCH(bool, said);
    zelto::test::TempHome home;
    const std::filesystem::path bin = home.Root() / "bin";
    std::filesystem::create_directories(bin);
    if (!opener.isEmpty()) {
        std::ofstream(bin / "xdg-open") << "#!/bin/sh\n" << opener.toStdString() << "\n";
        std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
    }
    // Nothing but the scripted opener is found.
    zelto::test::ScopedEnv path("PATH", bin.string());
    zelto::test::ScriptedMessageBox boxes;
    if (said)
        boxes.Answer(platform::MessageBoxResult::Ok);
    CZELTOApp app;
    QVERIFY(app.FindFolders());
    auto frame = zelto::test::ShowFrame(app.Profile());
    QVERIFY(frame);
    frame->m_bEmbeddedBrowser = 0;
    if (tabOpen)
        QVERIFY(frame->OpenTelnetAddress("127.0.0.1:9", true, {}, false));
    QCOMPARE(frame->m_pTabView->GetViewCount(), tabOpen ? 1 : 0);

    QVERIFY(!frame->OpenWebAddress(false, true, address.toStdString(), true, false));
    // The opener's end decides; once it is gone, nothing more comes.
    QTRY_VERIFY_WITH_TIMEOUT(frame->findChildren<QProcess*>().isEmpty(), 30000);
    QCoreApplication::processEvents();
    const auto asked = boxes.Asked();
    QCOMPARE(asked.size(), size_t(said ? 1 : 0));
    if (said)
        QCOMPARE(asked[0].text, std::string("HTTP application not found\n"));
    // With no tab, the frame closes itself whatever the outcome.
    if (tabOpen)
        QVERIFY(frame->isVisible());
    else
        QTRY_VERIFY(!frame->isVisible());
    QCOMPARE(frame->m_pTabView->GetViewCount(), tabOpen ? 1 : 0);
}

QTEST_MAIN(FrameStartTest)
#include "frame_start_test.moc"
