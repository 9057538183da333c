// Ringlink's window on a modem at the other end of a pseudo-terminal, with
// the real chat and pppd behind the dial-up service, driven through the X
// server as a user clicks: the line is listed as a modem, a busy line counts
// down and redials the next entry, and a connect reaches pppd, whose
// outcome the window shows.
#include "platform/big5.h"
#include "platform/dialup_chooser.h"
#include "ringlink/ui/dialup_dlg.h"
#include "ringlink/ui/no_key_combo_box.h"
#include "ringlink/ui/redial_dlg.h"
#include "ringlink/registry_key.h"
#include "ringlink/ui/qt_tray_icon.h"
#include "tests/support/pty_modem.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_home.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QtTest>
#include <unistd.h>

namespace {

// A click where a user would click: through the X server, at the middle of
// the widget.
bool Click(QWidget* widget)
{
    const QPoint at = widget->mapToGlobal(widget->rect().center());
    return QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(at.x()),
                                                         QString::number(at.y()), QStringLiteral("click"),
                                                         QStringLiteral("1")})
        == 0;
}

QPushButton* ButtonOf(QWidget* window, const QString& text)
{
    for (auto* button : window->findChildren<QPushButton*>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

ringlink::CRedialDlg* OpenPrompt()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* prompt = qobject_cast<ringlink::CRedialDlg*>(widget); prompt && prompt->isVisible())
            return prompt;
    }
    return nullptr;
}

QString PromptError(ringlink::CRedialDlg* prompt)
{
    auto* label = prompt ? prompt->findChild<QLabel*>(QStringLiteral("1034")) : nullptr;
    return label ? label->text() : QString();
}

QStringList Dialled(const zelto::test::PtyModem& modem)
{
    QStringList numbers;
    for (const auto& line : modem.Log()) {
        if (line.rfind("ATDT", 0) == 0)
            numbers << QString::fromStdString(line.substr(4));
    }
    return numbers;
}

} // namespace

class ModemDialXTest : public QObject {
    Q_OBJECT

private slots:
    void busyRedialsTheNextEntryAndPppdsOutcomeIsShown()
    {
        zelto::test::TempHome home;
        zelto::test::ScopedEnv noScript("ZELTO_DIALUP_SCRIPT", nullptr);
        {
            // A user past the first start, who redials twice after 2 seconds.
            ringlink::CRegistryKey key;
            QVERIFY(key.Create(platform::HKEY_CURRENT_USER, ringlink::kDialupKey));
            for (const auto& [name, value] : {std::pair{"Runned", 1u}, {"RedialInterval", 2u}, {"RedialMax", 2u},
                                              {"AutoMinimize", 0u}, {"AutoLaunch", 0u}, {"AskedShareFriend", 1u}})
                QVERIFY(key.WriteDword(name, value));
        }
        zelto::test::PtyModem modem({"BUSY", "CONNECT 57600"}, home.Root() / "modem.log");
        modem.ListInSettings();
        auto service = platform::OpenDialupService();
        QVERIFY2(service->Available(), "pppd and chat are not installed (package ppp)");
        ringlink::CDialupDlg dialog(*service, std::make_unique<ringlink::QtTrayIcon>([] {}));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));

        auto* modems = dialog.findChild<ringlink::CNoKeyComboBox*>();
        QVERIFY(modems);
        QVERIFY(modems->findText(QString::fromStdString(modem.Device())) >= 0);
        modems->setCurrentIndex(modems->findText(QString::fromStdString(modem.Device())));
        QCOMPARE(dialog.StatusText(), QStringLiteral("準備就緒"));
        const int first = dialog.Settings().IspIndex();
        const int next = (first + 1) % dialog.Settings().NumIsp();

        QPushButton* connect = ButtonOf(&dialog, QStringLiteral("連線"));
        QVERIFY(connect && connect->isEnabled());
        QVERIFY(Click(connect));
        QTRY_VERIFY_WITH_TIMEOUT(OpenPrompt(), 30000);
        QCOMPARE(PromptError(OpenPrompt()), QStringLiteral("錯誤：電話線路忙碌中。"));
        QVERIFY(ButtonOf(OpenPrompt(), QStringLiteral("2 秒後重連")) || ButtonOf(OpenPrompt(), QStringLiteral("1 秒後重連")));
        QCOMPARE(Dialled(modem), QStringList{QString::fromStdString(dialog.Settings().BuildDialString(first))});

        // The countdown ends by itself and the next entry is dialled.
        QTRY_COMPARE_WITH_TIMEOUT(Dialled(modem).size(), 2, 30000);
        QCOMPARE(Dialled(modem).last(), QString::fromStdString(dialog.Settings().BuildDialString(next)));
        QCOMPARE(dialog.Settings().IspIndex(), next);

        if (::access("/dev/ppp", R_OK | W_OK) == 0)
            QSKIP("this kernel has PPP: pppd negotiates instead of ending at once");
        const QString outcome = QStringLiteral("pppd 結束 (狀態 4)：核心不支援 PPP（Couldn't open the /dev/ppp device: "
                                               "No such file or directory）");
        QTRY_COMPARE_WITH_TIMEOUT(PromptError(OpenPrompt()), QStringLiteral("錯誤：") + outcome, 30000);
        QCOMPARE(dialog.StatusText(), outcome);
        QVERIFY(modem.WaitForLine("hangup"));

        QVERIFY(Click(ButtonOf(OpenPrompt(), QStringLiteral("取消連線"))));
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.DiallingNow(), 10000);
        QVERIFY(!dialog.Connected());
        QVERIFY(connect->isEnabled());
    }
};

QTEST_MAIN(ModemDialXTest)
#include "modem_dial_xtest.moc"
