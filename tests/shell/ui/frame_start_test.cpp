// A start where the web engine cannot run: who decides it, and that the
// program still comes up with a terminal tab and web addresses outside.
#include "shell/address_queue.h"

#include <QApplication>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/big5.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/my_html_view.h"
#include "shell/ui/zelto_app.h"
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
    QCOMPARE(frame->m_pTabView->GetViewCount(), 1);
    QVERIFY(frame->findChildren<CMyHtmlView*>().isEmpty());

    const auto asked = boxes.Asked();
    QCOMPARE(asked.size(), size_t(1));
    QVERIFY(platform::Big5ToUtf8(asked[0].text).find("內建瀏覽器") != std::string::npos);
}

QTEST_MAIN(FrameStartTest)
#include "frame_start_test.moc"
