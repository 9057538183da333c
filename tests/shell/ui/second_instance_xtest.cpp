// Two real program processes: a second start hands its address to the
// running one and ends; the running one opens it, saves it at exit, and
// reopens it at the next start.
#include <QtTest>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "platform/ini_file.h"
#include "platform/profile.h"
#include "platform/window_class.h"
#include "shell/saved_session.h"
#include "tests/support/child_process.h"
#include "tests/support/registry_peek.h"
#include "tests/support/temp_home.h"

namespace {

constexpr uint32_t kWmClose = 0x0010;
const std::string kZelto = std::string(ZELTO_BINARY_DIR) + "/bin/zelto";

bool WaitForFrame(zelto::test::ChildProcess& process)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline && process.Running()) {
        if (platform::WindowClass::Find("ZELTOCLASS"))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

bool CloseFrame()
{
    const auto frame = platform::WindowClass::Find("ZELTOCLASS");
    return frame && frame->PostMessage(kWmClose, 0, 0);
}

} // namespace

class SecondInstanceTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void secondStartHandsOverItsAddress();

private:
    std::vector<std::string> SavedTabs() const;

    std::unique_ptr<zelto::test::TempHome> m_home;
};

void SecondInstanceTest::initTestCase()
{
    QVERIFY2(QFileInfo::exists(QString::fromStdString(kZelto)), "build the zelto program first");
    m_home = std::make_unique<zelto::test::TempHome>();
    // A user past the first-start questions, who is not asked on close.
    platform::Profile profile("Orvane Interactive Group", "Zelto");
    QVERIFY(profile.WriteProfileString("Settings", "strVireo", "0"));
    QVERIFY(profile.WriteProfileInt("Settings", "bRegFirstStart", 0));
    QVERIFY(profile.WriteProfileInt("Settings", "bConfirmDelView", 0));
    // Nothing here may stop the frame behind a message box: the default tab is
    // a web page, and the handed-over terminal address is a closed loopback
    // port whose failure is not reported.
    QVERIFY(profile.WriteProfileInt("Settings", "bStateStartOneTabType", 1));
    zelto::test::StoreValue("Software\\Zelto\\Termix", "ConnectionFailedMessage", platform::REG_DWORD, {0, 0, 0, 0});
}

std::vector<std::string> SecondInstanceTest::SavedTabs() const
{
    const std::string path = (m_home->DataHome() / "zelto" / "lastopen.ini").string();
    return SplitSessionText(platform::GetPrivateProfileString("Zelto", "LastOpen", "", path));
}

void SecondInstanceTest::secondStartHandsOverItsAddress()
{
    const std::string handedOver = "bbs://127.0.0.1:" + std::to_string(zelto::test::FreePort());
    const std::string log = (m_home->Root() / "first.log").string();
    {
        zelto::test::ChildProcess first({kZelto}, log);
        QVERIFY(WaitForFrame(first));

        zelto::test::ChildProcess second({kZelto, handedOver});
        QCOMPARE(second.Wait(std::chrono::seconds(30)), 0);
        // Too long for a queue slot: the running window only comes forward.
        zelto::test::ChildProcess tooLong({kZelto, "bbs://" + std::string(254, 'x')});
        QCOMPARE(tooLong.Wait(std::chrono::seconds(30)), 0);
        QVERIFY(first.Running());

        // The frame saves its tabs when it closes the way a user closes it.
        std::this_thread::sleep_for(std::chrono::seconds(2));
        QVERIFY(CloseFrame());
        QCOMPARE(first.Wait(std::chrono::seconds(30)), 0);
    }
    const std::vector<std::string> saved = SavedTabs();
    QVERIFY2(std::count(saved.begin(), saved.end(), handedOver) == 1,
             "the handed-over address was not opened as a tab");
    for (const std::string& entry : saved)
        QVERIFY2(entry.find("xxxxxxxxxx") == std::string::npos, "a 260-character command line was queued");

    // The next start reopens the saved tabs.
    {
        zelto::test::ChildProcess again({kZelto}, log);
        QVERIFY(WaitForFrame(again));
        std::this_thread::sleep_for(std::chrono::seconds(2));
        QVERIFY(CloseFrame());
        QCOMPARE(again.Wait(std::chrono::seconds(30)), 0);
    }
    const std::vector<std::string> reopened = SavedTabs();
    QCOMPARE(int(reopened.size()), int(saved.size()));
    QVERIFY(std::count(reopened.begin(), reopened.end(), handedOver) == 1);
}

QTEST_MAIN(SecondInstanceTest)
#include "second_instance_xtest.moc"
