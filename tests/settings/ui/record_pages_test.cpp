#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

#include "platform/big5.h"
#include "platform/registry_key.h"
#include "platform/ui/qt_big5.h"
#include "settings/ui/app_page.h"
#include "settings/ui/bbs_setup.h"
#include "settings/ui/bell_controls.h"
#include "settings/ui/chinese_page.h"
#include "settings/ui/hot_key_dlg.h"
#include "settings/ui/hot_key_edit.h"
#include "settings/ui/network_page.h"
#include "settings/ui/term_setup.h"
#include "terminal/term_settings.h"
#include "tests/settings/ui/find_control.h"
#include "tests/settings/ui/settings_hive.h"
#include "tests/support/registry_peek.h"
#include "tests/support/scripted_message_box.h"

using platform::MessageBoxResult;

namespace {

constexpr const char* kTermKey = "Software\\Zelto\\Termix";

using zelto::test::FindControl;

template <typename T>
T* Find(const QWidget& page, int id)
{
    return FindControl<T>(page, id);
}

QCheckBox* Check(const QWidget& page, int id) { return Find<QCheckBox>(page, id); }
QLineEdit* Edit(const QWidget& page, int id) { return Find<QLineEdit>(page, id); }

std::vector<uint8_t> StoredDword(uint32_t value)
{
    return {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
}

} // namespace

class RecordPagesTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<zelto::test::SettingsHive> m_hive;

private slots:
    void init() { m_hive = std::make_unique<zelto::test::SettingsHive>(); }
    void cleanup() { m_hive.reset(); }

    void bbsPageRoundTrip()
    {
        g_TermSettings.m_bSelectAutoCopy = 1;
        g_TermSettings.m_bDisconnectCloseWindow = 0;
        g_TermSettings.m_bUrlDetect = 1;
        g_TermSettings.m_bUrlSelection = 0;
        g_TermSettings.m_crFtpUnderline = 0x010203;
        CBbsSetup page{QString(), QString()};
        QVERIFY(Check(page, 1112)->isChecked());
        QVERIFY(!Check(page, 1119)->isChecked());
        // 1121 needs both detection and selection.
        QVERIFY(!Check(page, 1121)->isEnabled());
        QVERIFY(Check(page, 1122)->isEnabled());
        QCOMPARE(page.SwatchColor(CBbsSetup::kFtpSwatch), COLORREF(0x010203));

        Check(page, 1112)->setChecked(false);
        Check(page, 1119)->setChecked(true);
        page.SetSwatchColor(CBbsSetup::kHttpSwatch, 0x0A0B0C);
        page.SetSwatchColor(CBbsSetup::kHighlightSwatch, 0x00FF00);
        page.Apply();
        QCOMPARE(g_TermSettings.m_bSelectAutoCopy, 0);
        QCOMPARE(g_TermSettings.m_bDisconnectCloseWindow, 1);
        QCOMPARE(g_TermSettings.m_crHttpUnderline, COLORREF(0x0A0B0C));
        QCOMPARE(g_TermSettings.m_crHighlightUrl, COLORREF(0x00FF00));
    }

    void bbsLinkEnabling()
    {
        g_TermSettings.m_bUrlDetect = 1;
        g_TermSettings.m_bUrlSelection = 0;
        CBbsSetup page{QString(), QString()};
        page.show();
        Check(page, 1013)->click();
        for (int id : {1121, 1122, 1015})
            QVERIFY(!Check(page, id)->isEnabled());
        Check(page, 1013)->click();
        // All three come back, even with 1122 unchecked.
        for (int id : {1121, 1122, 1015})
            QVERIFY(Check(page, id)->isEnabled());
        Check(page, 1122)->click();
        QVERIFY(Check(page, 1121)->isEnabled());
        Check(page, 1122)->click();
        QVERIFY(!Check(page, 1121)->isEnabled());
    }

    void bellKindIsWrittenAtOnceAndDefaultsToTheDefaultSound()
    {
        g_TermSettings.m_nSoundType = 4;
        g_TermSettings.m_strCustomSound = "/old.wav";
        CBbsSetup page{QString(), QString()};
        page.show();
        QVERIFY(page.Bell()->FileEdit()->isEnabled());
        Find<QRadioButton>(page, 3077)->click();
        QCOMPARE(g_TermSettings.m_nSoundType, 1);
        QVERIFY(!page.Bell()->FileEdit()->isEnabled());
        Find<QRadioButton>(page, 3080)->click();
        // A typed path counts only after Apply.
        page.Bell()->FileEdit()->setText(QStringLiteral("/typed.wav"));
        QCOMPARE(g_TermSettings.m_strCustomSound, std::string("/old.wav"));
        page.RestoreDefaults();
        QCOMPARE(g_TermSettings.m_nSoundType, 2);
        QVERIFY(Find<QRadioButton>(page, 3078)->isChecked());
        QVERIFY(page.Bell()->FileEdit()->isEnabled());
        QCOMPARE(page.Bell()->FileEdit()->text(), QStringLiteral("/typed.wav"));
        page.Apply();
        QCOMPARE(g_TermSettings.m_strCustomSound, std::string("/typed.wav"));
        QCOMPARE(g_TermSettings.m_crHttpUnderline, COLORREF(0x4080FF));
        QCOMPARE(g_TermSettings.m_crHighlightUrl, COLORREF(0x0000FF));

        zelto::test::ScriptedMessageBox boxes;
        boxes.Answer(MessageBoxResult::Ok);
        QVERIFY(!page.Bell()->TakeSoundFile(QStringLiteral("/") + QString(79, QLatin1Char('w'))));
        QCOMPARE(g_TermSettings.m_strCustomSound, std::string("/typed.wav"));
        QVERIFY(page.Bell()->TakeSoundFile(QStringLiteral("/") + QString(78, QLatin1Char('w'))));
        QCOMPARE(g_TermSettings.m_strCustomSound.size(), size_t(79));
    }

    void soundKindSurvivesCancel()
    {
        g_TermSettings.m_nSoundType = 2;
        {
            CBbsSetup page{QString(), QString()};
            Find<QRadioButton>(page, 3079)->click();
        }
        // Nothing applied; the record keeps the new kind and saves it with the rest.
        QCOMPARE(g_TermSettings.m_nSoundType, 3);
        g_TermSettings.SaveAll();
        QCOMPARE(zelto::test::ReadStoredValue(kTermKey, "Sound type").data, StoredDword(3));
    }

    void terminalPageNumbers()
    {
        g_TermSettings.m_nTermWidth = 80;
        g_TermSettings.m_nTermHeight = 24;
        TermSetup page{QString(), QString()};
        struct Case {
            const char* width;
            int stored;
            size_t messages;
        };
        for (Case c : {Case{"0", 80, 1}, Case{"101", 80, 1}, Case{"abc", 80, 1}, Case{"100", 100, 0}, Case{"1", 1, 0}}) {
            zelto::test::ScriptedMessageBox boxes;
            for (size_t i = 0; i < c.messages; ++i)
                boxes.Answer(MessageBoxResult::Ok);
            g_TermSettings.m_nTermWidth = 80;
            Edit(page, 1140)->setText(QString::fromLatin1(c.width));
            page.Apply();
            QCOMPARE(g_TermSettings.m_nTermWidth, c.stored);
            QCOMPARE(boxes.Asked().size(), c.messages);
            if (c.messages)
                QVERIFY(boxes.Asked()[0].text == platform::Utf8ToBig5("請輸入一個在 1 到 100 之間的整數.") ||
                        boxes.Asked()[0].text == platform::Utf8ToBig5("請輸入一整數."));
        }
        QCOMPARE(g_TermSettings.m_nTermHeight, 24);
    }

    void terminalPageDefaultsAndAntiIdle()
    {
        g_TermSettings.m_bAntiIdle = 1;
        g_TermSettings.m_nReturnType = 1;
        TermSetup page{QString(), QString()};
        page.show();
        QVERIFY(Edit(page, 1130)->isEnabled());
        QVERIFY(Find<QRadioButton>(page, 1010)->isChecked());
        Check(page, 1113)->click();
        QVERIFY(!Edit(page, 1130)->isEnabled());
        QVERIFY(!Edit(page, 1131)->isEnabled());
        page.HistoryBox()->setValue(10000);
        page.HistoryBox()->stepUp();
        QCOMPARE(page.HistoryBox()->value(), 10000);
        page.RefreshSlider()->setValue(250);
        QCOMPARE(page.RefreshLabel()->text(), QStringLiteral("250 ms"));

        page.RestoreDefaults();
        page.Apply();
        QCOMPARE(g_TermSettings.m_nReturnType, 0);
        QCOMPARE(g_TermSettings.m_nTermWidth, 80);
        QCOMPARE(g_TermSettings.m_nTermHeight, 24);
        QCOMPARE(g_TermSettings.m_nHistoryLineLimit, 1000);
        QCOMPARE(g_TermSettings.m_bAntiIdle, 0);
        QCOMPARE(g_TermSettings.m_nAntiIdleTime, 300);
        QCOMPARE(g_TermSettings.m_strAntiIdle, std::string("\\x00"));
        QCOMPARE(g_TermSettings.m_nDesktopRefreshTime, 100);
        QCOMPARE(g_TermSettings.m_bHyperBbs, 0);
    }

    void doubleBytePageDefaultsAndSwitches()
    {
        g_TermSettings.m_bPunctuationEnable = 1;
        g_TermSettings.m_nPunctuationFlag = 0x001;
        g_TermSettings.m_bDbcsEnable = 1;
        ChinesePage page{QString(), QString()};
        page.show();
        QVERIFY(Edit(page, 1051)->isEnabled());
        QVERIFY(!Edit(page, 1052)->isEnabled());
        Check(page, 1037)->click();
        for (int k = 0; k < 11; ++k) {
            QVERIFY(!Check(page, 1040 + k)->isEnabled());
            QVERIFY(!Edit(page, 1051 + k)->isEnabled());
        }
        Check(page, 1037)->click();
        QVERIFY(Edit(page, 1051)->isEnabled());
        QVERIFY(!Edit(page, 1052)->isEnabled());
        Check(page, 1039)->click();
        QVERIFY(!Check(page, 2033)->isEnabled());
        QVERIFY(!Check(page, 1134)->isEnabled());

        page.RestoreDefaults();
        QVERIFY(!Check(page, 1048)->isChecked());
        QVERIFY(!Edit(page, 1059)->isEnabled());
        QVERIFY(!Check(page, 2036)->isChecked());
        page.Apply();
        QCOMPARE(g_TermSettings.m_nDbcsFlag, 23);
        QCOMPARE(g_TermSettings.m_nPunctuationFlag, 0x6FF);
        QCOMPARE(g_TermSettings.m_bDbcsEnable, 1);
        QCOMPARE(g_TermSettings.m_bPunctuationEnable, 1);
        QCOMPARE(g_TermSettings.m_bCopyPasteDbcsDetect, 1);
        QCOMPARE(g_TermSettings.m_strPunctuation[0], platform::Utf8ToBig5("，"));
        QCOMPARE(g_TermSettings.m_strPunctuation[10], platform::Utf8ToBig5("’"));

        // Typing stops at 29 bytes: 14 double-byte characters, then one more
        // single byte.
        Edit(page, 1051)->clear();
        for (QChar c : QString(20, QChar(0x4E2D)) + QStringLiteral("abc")) {
            QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(Edit(page, 1051), &key);
        }
        QCOMPARE(Edit(page, 1051)->text(), QString(14, QChar(0x4E2D)) + QStringLiteral("a"));
        // A longer text set from elsewhere is cut whole characters at Apply.
        Edit(page, 1051)->setText(QString(20, QChar(0x4E2D)));
        page.Apply();
        QCOMPARE(g_TermSettings.m_strPunctuation[0].size(), size_t(28));
        QCOMPARE(platform::QStringFromBig5(g_TermSettings.m_strPunctuation[0]), QString(14, QChar(0x4E2D)));
    }

    void hotKeysSaveThemselvesAndEnterTypesCaretM()
    {
        g_TermSettings.m_strKeyText[240] = "hello";
        g_TermSettings.SaveHotKeys();
        QDialog host;
        auto* layout = new QVBoxLayout(&host);
        auto* page = new HotKeyDlg(QString(), QString(), &host);
        layout->addWidget(page);
        auto* ok = new QPushButton(QStringLiteral("OK"), &host);
        ok->setDefault(true);
        layout->addWidget(ok);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QCOMPARE(page->Edit(0)->text(), QStringLiteral("hello"));
        page->Edit(1)->setFocus();
        QTest::keyClicks(page->Edit(1), QStringLiteral("id"));
        QTest::keyClick(page->Edit(1), Qt::Key_Return);
        QTest::keyClick(page->Edit(1), Qt::Key_Escape);
        QCOMPARE(page->Edit(1)->text(), QStringLiteral("id^M"));
        QVERIFY(host.isVisible());
        QCOMPARE(host.result(), 0);

        // Clearing is kept in the page until applied.
        page->OnClearAll();
        QCOMPARE(g_TermSettings.m_strKeyText[240], std::string("hello"));
        QCOMPARE(zelto::test::ReadStoredValue(kTermKey, "HotKey 241").data, (std::vector<uint8_t>{'h', 'e', 'l', 'l', 'o', 0}));
        page->Edit(2)->setText(QStringLiteral("x"));
        page->Apply();
        QCOMPARE(g_TermSettings.m_strKeyText[240], std::string());
        QCOMPARE(g_TermSettings.m_strKeyText[242], std::string("x"));
        QCOMPARE(zelto::test::ReadStoredValue(kTermKey, "HotKey 243").data, (std::vector<uint8_t>{'x', 0}));
        QCOMPARE(zelto::test::ReadStoredValue(kTermKey, "HotKey 241").data, (std::vector<uint8_t>{0}));
    }

    void networkPageEnablingAndPassword()
    {
        g_TermSettings.m_bSocksEnable = 1;
        g_TermSettings.m_nSocksAuthType = 1;
        g_TermSettings.m_strSocksPassword = "secret";
        g_TermSettings.m_nSocksVersion = 5;
        NetworkPage page{QString(), QString()};
        page.show();
        QCOMPARE(Edit(page, 1106)->echoMode(), QLineEdit::Password);
        QCOMPARE(Edit(page, 1106)->text(), QStringLiteral("secret"));
        QCOMPARE(page.VersionBox()->currentIndex(), 1);
        Find<QRadioButton>(page, 1107)->click();
        QVERIFY(!Edit(page, 1105)->isEnabled());
        QVERIFY(Edit(page, 1103)->isEnabled());
        Find<QRadioButton>(page, 1108)->click();
        QVERIFY(Edit(page, 1106)->isEnabled());
        Check(page, 1109)->click();
        for (int id : {1103, 1104, 1105, 1106})
            QVERIFY(!Edit(page, id)->isEnabled());
        QVERIFY(!page.VersionBox()->isEnabled());
        // With the proxy off a typed password is not stored.
        Edit(page, 1106)->setText(QStringLiteral("typed"));
        page.Apply();
        QCOMPARE(g_TermSettings.m_strSocksPassword, std::string("secret"));
        QCOMPARE(g_TermSettings.m_bSocksEnable, 0);
        Check(page, 1109)->click();
        QVERIFY(Edit(page, 1106)->isEnabled());
        page.Apply();
        QCOMPARE(g_TermSettings.m_strSocksPassword, std::string("typed"));
    }

    void networkNumbers()
    {
        NetworkPage page{QString(), QString()};
        struct Case {
            const char* port;
            int stored;
            size_t messages;
        };
        for (Case c : {Case{"23ab", 23, 0}, Case{"", 0, 0}, Case{"70000", 1080, 1}, Case{"65535", 65535, 0}}) {
            zelto::test::ScriptedMessageBox boxes;
            for (size_t i = 0; i < c.messages; ++i)
                boxes.Answer(MessageBoxResult::Ok);
            g_TermSettings.m_nSocksPort = 1080;
            Edit(page, 1104)->setText(QString::fromLatin1(c.port));
            page.Apply();
            QCOMPARE(g_TermSettings.m_nSocksPort, c.stored);
            QCOMPARE(boxes.Asked().size(), c.messages);
        }
        zelto::test::ScriptedMessageBox boxes;
        boxes.Answer(MessageBoxResult::Ok);
        g_TermSettings.m_nRetryInterval = 10;
        Edit(page, 1137)->setText(QStringLiteral("0"));
        page.Apply();
        QCOMPARE(g_TermSettings.m_nRetryInterval, 10);
        QCOMPARE(boxes.Asked()[0].text, platform::Utf8ToBig5("請輸入一個在 1 到 100 之間的整數."));
    }

    void networkDefaults()
    {
        g_TermSettings.m_bSocksEnable = 1;
        g_TermSettings.m_strSocksPassword = "kept";
        NetworkPage page{QString(), QString()};
        page.RestoreDefaults();
        page.Apply();
        QCOMPARE(g_TermSettings.m_nRetryCount, 0);
        QCOMPARE(g_TermSettings.m_nRetryDelay, 2);
        QCOMPARE(g_TermSettings.m_nRetryInterval, 10);
        QCOMPARE(g_TermSettings.m_nSocksPort, 1080);
        QCOMPARE(g_TermSettings.m_nSocksVersion, 5);
        QCOMPARE(g_TermSettings.m_bSocksEnable, 0);
        QCOMPARE(g_TermSettings.m_nSocksAuthType, 0);
        QCOMPARE(g_TermSettings.m_strSocksServer, std::string());
        QCOMPARE(g_TermSettings.m_strSocksPassword, std::string("kept"));
    }

    void programPage()
    {
        g_TermSettings.m_strFtpLauncher = "ftp-client";
        AppPage page{QString(), QString()};
        QCOMPARE(Edit(page, 1068)->text(), QStringLiteral("ftp-client"));
        CRegistryKey classes;
        QVERIFY(classes.Create(platform::HKEY_CLASSES_ROOT, "mailto\\shell\\open\\command"));
        QVERIFY(classes.WriteString("", "mutt %1"));
        Edit(page, 1070)->setText(QStringLiteral("my editor"));
        page.RestoreDefaults();
        QCOMPARE(Edit(page, 1069)->text(), QStringLiteral("mutt %1"));
        // No open command for text files: the edit keeps its text.
        QCOMPARE(Edit(page, 1070)->text(), QStringLiteral("my editor"));
        page.Apply();
        QCOMPARE(g_TermSettings.m_strEmailLauncher, std::string("mutt %1"));
        QCOMPARE(g_TermSettings.m_strEditorLauncher, std::string("my editor"));

        zelto::test::ScriptedMessageBox boxes;
        boxes.Answer(MessageBoxResult::Ok);
        QVERIFY(!page.TakeProgram(1068, QStringLiteral("/") + QString(99, QLatin1Char('p'))));
        QCOMPARE(Edit(page, 1068)->text(), QStringLiteral("ftp-client"));
        QVERIFY(page.TakeProgram(1068, QStringLiteral("/usr/bin/lftp")));
        QCOMPARE(Edit(page, 1068)->text(), QStringLiteral("/usr/bin/lftp"));
    }
};

QTEST_MAIN(RecordPagesTest)
#include "record_pages_test.moc"
