#include "ringlink/ui/dialup_dlg.h"

#include "platform/big5.h"
#include "platform/scripted_dialup.h"
#include "ringlink/ui/system_tray.h"
#include "platform/dialup_chooser.h"
#include "platform/registry.h"
#include "tests/support/recording_desktop.h"
#include "tests/support/registry_peek.h"
#include "tests/support/scoped_env.h"
#include "tests/support/scripted_message_box.h"
#include "tests/support/temp_home.h"

#include <QComboBox>
#include <QPushButton>
#include <QtTest>
#include <filesystem>
#include <fstream>

namespace {

class NullTray : public ringlink::TrayIconBackend {
public:
    explicit NullTray(bool available = true) : m_available(available) {}
    bool Available() const override { return m_available; }
    void SetIcon(const QIcon&) override {}
    void SetToolTip(const QString&) override {}
    void SetMenu(QMenu*) override {}
    void Show() override {}
    void Hide() override {}

private:
    bool m_available;
};

std::vector<uint8_t> Dword(uint32_t value)
{
    std::vector<uint8_t> data(4);
    std::memcpy(data.data(), &value, 4);
    return data;
}

std::unique_ptr<platform::ScriptedDialup> Script(const zelto::test::TempHome& home, const std::string& dials)
{
    const std::string path = (home.Root() / "dialup.json").string();
    std::ofstream(path) << R"({"devices": [["Scripted Modem", "modem"]], "dials": )" << dials << "}";
    return platform::ScriptedDialup::Load(path);
}

} // namespace

class DialupDlgTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        m_home = std::make_unique<zelto::test::TempHome>();
        zelto::test::StoreValue(ringlink::kDialupKey, "Runned", platform::REG_DWORD, Dword(1));
        zelto::test::StoreValue(ringlink::kDialupKey, "RedialInterval", platform::REG_DWORD, Dword(0));
        zelto::test::StoreValue(ringlink::kDialupKey, "AutoMinimize", platform::REG_DWORD, Dword(0));
        zelto::test::StoreValue(ringlink::kDialupKey, "AutoLaunch", platform::REG_DWORD, Dword(0));
        zelto::test::StoreValue(ringlink::kDialupKey, "AskedShareFriend", platform::REG_DWORD, Dword(1));
    }
    void cleanup() { m_home.reset(); }

    void aBusyLineRedialsTheNextEntryAndConnects()
    {
        auto service = Script(*m_home, R"([{"error": 676}, {"states": [0, 2, 5, 8192]}])");
        QVERIFY(service);
        ringlink::CDialupDlg dialog(*service, std::make_unique<NullTray>());
        QCOMPARE(dialog.StatusText(), QStringLiteral("準備就緒"));
        dialog.OnOK();
        QTRY_VERIFY_WITH_TIMEOUT(dialog.Connected(), 20000);
        QCOMPARE(dialog.StatusText(), QStringLiteral("連線成功"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("已連線"));
        QCOMPARE(dialog.Settings().IspIndex(), 1);
        QCOMPARE(dialog.Settings().ConnCounter(), 1u);
        QCOMPARE(platform::Big5ToUtf8(dialog.Tray().TooltipText()), std::string("已連線"));
    }

    void withoutAModemNothingCanBeDialled()
    {
        std::ofstream((m_home->Root() / "none.json").string()) << R"({"devices": []})";
        auto none = platform::ScriptedDialup::Load((m_home->Root() / "none.json").string());
        QVERIFY(none);
        ringlink::CDialupDlg dialog(*none, std::make_unique<NullTray>());
        QCOMPARE(dialog.StatusText(), QStringLiteral("找不到數據機"));
        auto* connect = dialog.findChildren<QPushButton*>().at(0);
        QCOMPARE(connect->text(), QStringLiteral("連線"));
        QVERIFY(!connect->isEnabled());
    }

    void aDisconnectDuringTheDialEndsCancelled()
    {
        auto service = Script(*m_home, R"([{"states": [0, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 8192]}])");
        ringlink::CDialupDlg dialog(*service, std::make_unique<NullTray>());
        zelto::test::ScriptedMessageBox boxes;
        boxes.Answer(platform::MessageBoxResult::Yes);
        dialog.OnOK();
        QTRY_COMPARE(dialog.StatusText(), QStringLiteral("連接裝置中..."));
        dialog.OnDisconnect();
        QTRY_VERIFY(!dialog.DiallingNow());
        QCOMPARE(dialog.StatusText(), QStringLiteral("連線已取消"));
        QVERIFY(!dialog.Connected());
    }

    void withoutATrayTheConnectedWindowStaysReachable()
    {
        zelto::test::StoreValue(ringlink::kDialupKey, "AutoMinimize", platform::REG_DWORD, Dword(1));
        auto service = Script(*m_home, R"([{"states": [0, 2, 5, 8192]}])");
        QVERIFY(service);
        ringlink::CDialupDlg dialog(*service, std::make_unique<NullTray>(false));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.OnOK();
        QTRY_VERIFY_WITH_TIMEOUT(dialog.Connected(), 20000);
        // Minimised, not hidden; Esc does the same.
        QVERIFY(dialog.isVisible());
        QTRY_VERIFY(dialog.isMinimized());
        dialog.OnTrayOpen();
        QVERIFY(!dialog.isMinimized());
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(dialog.isVisible());
        QTRY_VERIFY(dialog.isMinimized());
        // Hanging up is the window's own button.
        dialog.OnTrayOpen();
        QPushButton* hangUp = nullptr;
        for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
            if (button->text() == QStringLiteral("斷線"))
                hangUp = button;
        }
        QVERIFY(hangUp && hangUp->isEnabled() && hangUp->isVisible());
        zelto::test::ScriptedMessageBox boxes;
        boxes.Answer(platform::MessageBoxResult::Yes);
        QTest::mouseClick(hangUp, Qt::LeftButton);
        QTRY_VERIFY(!dialog.Connected());
        QCOMPARE(dialog.StatusText(), QStringLiteral("已經中斷連線"));
    }

    void aScriptThatCannotBeUsedSaysWhyInTheWindow()
    {
        const std::string good = R"({"devices": [["Scripted Modem", "modem"]]})";
        const struct {
            const char* name;
            std::string bytes;
            const char* reason;
        } cases[] = {
            {"missing", {}, "cannot be read"},
            {"empty", "", ""},
            {"cut", good.substr(0, good.size() - 6), ""},
            {"oversized", std::string((1 << 20) + 1, ' '), "too large"},
        };
        for (const auto& c : cases) {
            const std::string path = (m_home->Root() / (std::string(c.name) + ".json")).string();
            if (std::string(c.name) != "missing")
                std::ofstream(path, std::ios::binary) << c.bytes;
            zelto::test::ScopedEnv script("ZELTO_DIALUP_SCRIPT", path.c_str());
            std::string error;
            auto service = platform::OpenDialupService(&error);
            QVERIFY2(!error.empty(), c.name);
            ringlink::CDialupDlg dialog(*service, std::make_unique<NullTray>());
            dialog.SetServiceProblem(error);
            QCOMPARE(dialog.StatusText(), QStringLiteral("找不到數據機"));
            const QString shown = dialog.ServiceProblemText();
            QVERIFY2(shown.contains(QString::fromStdString(path)), c.name);
            QVERIFY2(shown.contains(QString::fromStdString(error)), c.name);
            QVERIFY2(shown.contains(QLatin1String(c.reason)), c.name);
        }
        // A script that works shows no such line.
        const std::string path = (m_home->Root() / "good.json").string();
        std::ofstream(path) << good;
        zelto::test::ScopedEnv script("ZELTO_DIALUP_SCRIPT", path.c_str());
        std::string error;
        auto service = platform::OpenDialupService(&error);
        ringlink::CDialupDlg dialog(*service, std::make_unique<NullTray>());
        dialog.SetServiceProblem(error);
        QCOMPARE(dialog.ServiceProblemText(), QString());
        QCOMPARE(dialog.StatusText(), QStringLiteral("準備就緒"));
    }

    void theHelpButtonOpensTheShippedPage()
    {
        // The program folder is where the build puts the programs and their files.
        const std::string folder = std::string(ZELTO_BINARY_DIR) + "/bin";
        platform::HKEY key = nullptr;
        QCOMPARE(platform::RegCreateKeyEx(platform::HKEY_LOCAL_MACHINE, "Software\\Zelto", &key),
                 platform::ERROR_SUCCESS);
        platform::RegSetValueEx(key, "Path", platform::REG_SZ, reinterpret_cast<const uint8_t*>(folder.c_str()),
                                static_cast<uint32_t>(folder.size() + 1));
        platform::RegCloseKey(key);
        zelto::test::RecordingDesktop desktop(m_home->Root());
        auto service = Script(*m_home, "[]");
        ringlink::CDialupDlg dialog(*service, std::make_unique<NullTray>());
        for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
            if (button->text() == QStringLiteral("說明"))
                QTest::mouseClick(button, Qt::LeftButton);
        }
        const std::string opened = desktop.WaitForOpened();
        QCOMPARE(opened, folder + "/zedialhelp/help.html");
        for (const char* page : {"help.html", "faq.html", "details.html"})
            QVERIFY2(std::filesystem::exists(folder + "/zedialhelp/" + page), page);
        std::ifstream faq(folder + "/zedialhelp/faq.html");
        QVERIFY(std::string(std::istreambuf_iterator<char>(faq), {}).find("id=\"smtp\"") != std::string::npos);
    }

private:
    std::unique_ptr<zelto::test::TempHome> m_home;
};

QTEST_MAIN(DialupDlgTest)
#include "dialup_dlg_test.moc"
