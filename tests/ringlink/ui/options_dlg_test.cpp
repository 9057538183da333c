#include "ringlink/ui/options_dlg.h"

#include "platform/big5.h"
#include "ringlink/ui/link_label.h"
#include "tests/support/scripted_message_box.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QtTest>

class OptionsDlgTest : public QObject {
    Q_OBJECT

private slots:
    void countsOutsideTheirRangesAreRefused()
    {
        struct Case {
            QString redialMax;
            QString interval;
            bool accepted;
            const char* message;
        };
        const std::vector<Case> cases = {
            {"0", "10", false, "請輸入一個在 1 到 20 之間的整數."},
            {"21", "10", false, "請輸入一個在 1 到 20 之間的整數."},
            {"5", "31", false, "請輸入一個在 0 到 30 之間的整數."},
            {"x", "10", false, "請輸入一個在 1 到 20 之間的整數."},
            {"20", "0", true, nullptr},
        };
        for (const auto& c : cases) {
            ringlink::COptionsDlg dialog(ringlink::DialupOptions{});
            dialog.findChild<QLineEdit*>("1017")->setText(c.redialMax);
            dialog.findChild<QLineEdit*>("1018")->setText(c.interval);
            zelto::test::ScriptedMessageBox boxes;
            if (!c.accepted)
                boxes.Answer(platform::MessageBoxResult::Ok);
            QCOMPARE(dialog.Validate(), c.accepted);
            if (c.accepted) {
                QCOMPARE(dialog.Options().RedialMax, c.redialMax.toInt());
                QCOMPARE(dialog.Options().RedialInterval, 0);
                QVERIFY(boxes.Asked().empty());
            } else {
                QCOMPARE(boxes.Asked().size(), size_t(1));
                QCOMPARE(platform::Big5ToUtf8(boxes.Asked()[0].text), std::string(c.message));
                QCOMPARE(dialog.Options().RedialMax, 20);   // unchanged
            }
        }
    }

    void autoRedialEnablesItsCountsAndTheSwitch()
    {
        ringlink::COptionsDlg dialog(ringlink::DialupOptions{});
        auto* redial = dialog.findChild<QCheckBox*>("1007");
        QVERIFY(dialog.findChild<QLineEdit*>("1017")->isEnabled());
        redial->setChecked(false);
        QVERIFY(!dialog.findChild<QLineEdit*>("1017")->isEnabled());
        QVERIFY(!dialog.findChild<QLineEdit*>("1018")->isEnabled());
        QVERIFY(!dialog.findChild<QCheckBox*>("1008")->isEnabled());
        redial->setChecked(true);
        QVERIFY(dialog.findChild<QCheckBox*>("1008")->isEnabled());
    }

    void aLinkWithAnEmailAddressOpensMailto()
    {
        std::vector<std::string> opened;
        ringlink::CLinkLabel label(QStringLiteral("dialup-support@zelto.example"));
        label.SetOpener([&](const std::string& target) {
            opened.push_back(target);
            return true;
        });
        label.resize(200, 20);
        QTest::mouseClick(&label, Qt::LeftButton);
        ringlink::CLinkLabel web(QStringLiteral("http://dialup.zelto.example/"));
        web.SetOpener([&](const std::string& target) {
            opened.push_back(target);
            return true;
        });
        web.resize(200, 20);
        QTest::mouseClick(&web, Qt::LeftButton);
        QCOMPARE(opened, (std::vector<std::string>{"mailto:dialup-support@zelto.example",
                                                   "http://dialup.zelto.example/"}));
    }
};

QTEST_MAIN(OptionsDlgTest)
#include "options_dlg_test.moc"
