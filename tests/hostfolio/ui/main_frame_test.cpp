// Hostfolio's frame on real widgets: the views, the keys that open a site,
// the single instance between two processes.
#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <memory>

#include "hostfolio/bbs_catalog.h"
#include "hostfolio/hostfolio_ids.h"
#include "hostfolio/ui/der_ozaveza_app.h"
#include "hostfolio/ui/der_ozaveza_list_view.h"
#include "hostfolio/ui/der_ozaveza_tree_view.h"
#include "hostfolio/ui/main_frame.h"
#include "hostfolio/ui/quick_connect_dlg.h"
#include "platform/big5.h"
#include "platform/profile.h"
#include "platform/window_class.h"
#include "tests/hostfolio/catalog_home.h"
#include "tests/support/child_process.h"
#include "tests/support/recording_desktop.h"
#include "tests/support/scripted_message_box.h"

namespace {

const std::string kGamesList = "/Games\r\r\n-//Example BBS;192.0.2.10;23;opened 1999\r\r\n"
                               "//Other BBS;192.0.2.20;3456\r\r\n";
const std::string kHostfolio = std::string(ZELTO_BINARY_DIR) + "/bin/hostfolio";

platform::Profile HostfolioProfile() { return platform::Profile("Zelto", "DerOzaveza"); }

bool WaitForClass(zelto::test::ChildProcess& process)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline && process.Running()) {
        if (platform::WindowClass::Find(kFrameClassName))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

} // namespace

class HostfolioFrameTest : public QObject {
    Q_OBJECT

private slots:
    void homeThenEnterConnectsAndCloses();
    void newDocumentKeepsOneSetOfColumns();
    void selectedSiteFillsTheStatusPanes();
    void quickConnectPortBoxFollowsTheAddress();
    void secondStartEndsAndLeavesTheFirst();
    void f1OpensTheShippedHelpTopics();
};

void HostfolioFrameTest::homeThenEnterConnectsAndCloses()
{
    zelto::test::CatalogHome home;
    home.WriteInstallFile("ZEBbsList.txt", kGamesList);
    platform::Profile profile = HostfolioProfile();
    profile.WriteProfileString("Core Setting", "CurrentTreePath", platform::Utf8ToBig5("/BBS列表/Games"));
    profile.WriteProfileInt("Core Setting", "IsCloseAfterConnect", 1);
    {
        CBbsCatalog catalog;
        {
            CDerOzavezaApp app(catalog);
            QVERIFY(app.InitInstance());
            CMainFrame* frame = app.MainFrame();
            QCOMPARE(frame->TreeView()->currentItem()->text(0), QStringLiteral("Games"));
            QCOMPARE(frame->windowTitle(), QStringLiteral(" /BBS列表/Games - Zelto"));
            CDerOzavezaListView* list = frame->ListView();
            list->setFocus();
            QTest::keyClick(list, Qt::Key_Home);
            QTest::keyClick(list, Qt::Key_Return);
            QTRY_VERIFY_WITH_TIMEOUT(!frame->isVisible(), 10000);
        }
        catalog.SaveAll();
    }
    const auto starts = home.WaitForStarts(1);
    QCOMPARE(starts.size(), size_t(1));
    QCOMPARE(starts[0], std::vector<std::string>{"telnet://192.0.2.10:23"});
    QCOMPARE(home.ReadInstallFile("ZErecent.txt"), std::string("//Example BBS;192.0.2.10;23;opened 1999\r\r\n"));
    QCOMPARE(home.ReadInstallFile("ZEBbsList.txt"), kGamesList);
}

void HostfolioFrameTest::newDocumentKeepsOneSetOfColumns()
{
    zelto::test::CatalogHome home;
    home.WriteInstallFile("ZEBbsList.txt", kGamesList);
    CBbsCatalog catalog;
    CDerOzavezaApp app(catalog);
    QVERIFY(app.InitInstance());
    CMainFrame* frame = app.MainFrame();
    frame->Action(ID_FILE_NEW)->trigger();
    frame->Action(ID_FILE_NEW)->trigger();
    QCOMPARE(frame->ListView()->columnCount(), 4);
    QCOMPARE(frame->ListView()->headerItem()->text(3), QStringLiteral("備註"));
    // The tree is filled once per update, not added to.
    QCOMPARE(frame->TreeView()->topLevelItemCount(), 1);
    QCOMPARE(frame->TreeView()->topLevelItem(0)->childCount(), 5);
}

void HostfolioFrameTest::selectedSiteFillsTheStatusPanes()
{
    zelto::test::CatalogHome home;
    home.WriteInstallFile("ZEBbsList.txt", kGamesList);
    CBbsCatalog catalog;
    CDerOzavezaApp app(catalog);
    QVERIFY(app.InitInstance());
    CMainFrame* frame = app.MainFrame();
    frame->TreeView()->setCurrentItem(frame->TreeView()->topLevelItem(0));
    CDerOzavezaListView* list = frame->ListView();
    QCOMPARE(frame->StatusPane(0)->text(), QStringLiteral("6 個物件"));
    QVERIFY(!frame->Action(ID_CONNECT)->isEnabled());
    list->setCurrentItem(list->topLevelItem(5));
    QCOMPARE(frame->StatusPane(0)->text(), QStringLiteral("站名 : Other BBS"));
    QCOMPARE(frame->StatusPane(1)->text(), QStringLiteral("位址 : 192.0.2.20"));
    QCOMPARE(frame->StatusPane(2)->text(), QStringLiteral("連接埠 : 3456"));
    QVERIFY(frame->Action(ID_CONNECT)->isEnabled());
    QVERIFY(!frame->Action(ID_GO_FORWARD)->isEnabled());
    QVERIFY(frame->Action(ID_GO_BACK)->isEnabled());
    // Alt+Up goes up one level from a top folder: nothing above the root.
    QVERIFY(!frame->Action(ID_GO_UP)->isEnabled());
}

void HostfolioFrameTest::quickConnectPortBoxFollowsTheAddress()
{
    zelto::test::CatalogHome home;
    home.WriteInstallFile("ZErecent.txt", "//A;https://www.example.org/;23\r\r\n//B;192.0.2.1;23\r\r\n");
    CBbsCatalog catalog;
    catalog.LoadAll();
    CQuickConnectDlg dialog(catalog.RecentFolder());
    QComboBox* address = dialog.AddressBox();
    QCOMPARE(address->count(), 2);
    QCOMPARE(address->currentText(), QStringLiteral("https://www.example.org/"));
    QVERIFY(dialog.PortBox()->isEnabled());
    address->setEditText(QStringLiteral("http://x.example/"));
    QVERIFY(!dialog.PortBox()->isEnabled());
    address->setEditText(QStringLiteral("x.example/"));
    QVERIFY(dialog.PortBox()->isEnabled());
    address->setEditText(QStringLiteral("GOPHER://x"));
    QVERIFY(!dialog.PortBox()->isEnabled());
    address->setCurrentIndex(1);
    QVERIFY(dialog.PortBox()->isEnabled());
    const QuickConnectFields fields = dialog.Fields();
    QCOMPARE(fields.address, std::string("192.0.2.1"));
    QCOMPARE(fields.port, std::string("23"));
    QCOMPARE(QString::fromStdString(platform::Big5ToUtf8(fields.name)), QStringLiteral("快速連線"));
}

void HostfolioFrameTest::secondStartEndsAndLeavesTheFirst()
{
    QVERIFY2(QFileInfo::exists(QString::fromStdString(kHostfolio)), "build the hostfolio program first");
    zelto::test::CatalogHome home;
    zelto::test::ChildProcess first({kHostfolio});
    QVERIFY(WaitForClass(first));
    zelto::test::ChildProcess second({kHostfolio});
    QCOMPARE(second.Wait(std::chrono::seconds(30)), 0);
    QVERIFY(first.Running());
    const auto frame = platform::WindowClass::Find(kFrameClassName);
    QVERIFY(frame);
    QVERIFY(frame->PostMessage(0x0010, 0, 0));
    QCOMPARE(first.Wait(std::chrono::seconds(30)), 0);
}

void HostfolioFrameTest::f1OpensTheShippedHelpTopics()
{
    zelto::test::CatalogHome home;
    const std::filesystem::path shipped = std::filesystem::path(ZELTO_BINARY_DIR) / "bin" / "HostfolioHelp";
    QVERIFY2(std::filesystem::exists(shipped / "index.html"), "build the help pages first");
    zelto::test::RecordingDesktop desktop(home.Install().parent_path());
    CBbsCatalog catalog;
    CDerOzavezaApp app(catalog);
    QVERIFY(app.InitInstance());
    CMainFrame* frame = app.MainFrame();
    frame->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(frame));
    QCOMPARE(frame->Action(ID_HELP_FINDER)->text(), QStringLiteral("說明主題(&H)\tF1"));
    {
        // Not installed: said so, nothing opened.
        zelto::test::ScriptedMessageBox box;
        box.Answer(platform::MessageBoxResult::Ok);
        QTest::keyClick(frame, Qt::Key_F1);
        QTRY_COMPARE(box.Asked().size(), size_t(1));
        QVERIFY(platform::Big5ToUtf8(box.Asked()[0].text).find("找不到說明檔") != std::string::npos);
    }
    std::filesystem::copy(shipped, home.Install() / "HostfolioHelp");
    QTest::keyClick(frame, Qt::Key_F1);
    const std::string opened = desktop.WaitForOpened();
    QCOMPARE(opened, (home.Install() / "HostfolioHelp" / "index.html").string());
    std::ifstream page(opened);
    const std::string html(std::istreambuf_iterator<char>(page), {});
    QVERIFY(html.find("<title>Hostfolio 說明</title>") != std::string::npos);
}

QTEST_MAIN(HostfolioFrameTest)
#include "main_frame_test.moc"
