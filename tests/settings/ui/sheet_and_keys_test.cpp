#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QtTest>

#include <memory>

#include "settings/ui/general_page.h"
#include "settings/ui/key_string_dlg.h"
#include "settings/ui/misc_page.h"
#include "settings/ui/setup_sheet.h"
#include "settings/ui/term_page.h"
#include "terminal/term_settings.h"
#include "tests/settings/ui/find_control.h"
#include "tests/settings/ui/settings_hive.h"
#include "tests/support/registry_peek.h"

using zelto::test::FindControl;

class SheetAndKeysTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<zelto::test::SettingsHive> m_hive;

private slots:
    void init() { m_hive = std::make_unique<zelto::test::SettingsHive>(); }
    void cleanup() { m_hive.reset(); }

    void sheetStoresOnlyThePagesShown()
    {
        g_TermSettings.m_nTermWidth = 80;
        g_TermSettings.m_nWindowSetting = 0;
        SetupSheet sheet(nullptr);
        QCOMPARE(sheet.Tabs()->count(), SetupSheet::kPageCount);
        QCOMPARE(sheet.windowTitle(), QString::fromUtf8("設定"));
        // No page of the sheet has a banner.
        for (int index = 0; index < SetupSheet::kPageCount; ++index)
            QVERIFY(!sheet.PageAt(index)->Banner());
        FindControl<QLineEdit>(*sheet.PageAt(6), 1140)->setText(QStringLiteral("90"));
        FindControl<QRadioButton>(*sheet.PageAt(0), 1021)->setChecked(true);
        sheet.accept();
        QCOMPARE(g_TermSettings.m_nWindowSetting, 2);
        QCOMPARE(g_TermSettings.m_nTermWidth, 80);

        SetupSheet again(nullptr);
        FindControl<QLineEdit>(*again.PageAt(6), 1140)->setText(QStringLiteral("90"));
        again.Tabs()->setCurrentIndex(6);
        again.accept();
        QCOMPARE(g_TermSettings.m_nTermWidth, 90);
    }

    void generalPageWritesItsSwitchesAtOnce()
    {
        g_TermSettings.m_bSelectAutoCopy = 0;
        g_TermSettings.m_bUrlDetect = 1;
        GeneralPage page;
        FindControl<QCheckBox>(page, 1112)->click();
        QCOMPARE(g_TermSettings.m_bSelectAutoCopy, 1);
        FindControl<QCheckBox>(page, 1013)->click();
        QCOMPARE(g_TermSettings.m_bUrlDetect, 0);
        QVERIFY(!FindControl<QCheckBox>(page, 1015)->isEnabled());
        // The underline switch waits for OK.
        g_TermSettings.m_bUrlUnderline = 1;
        FindControl<QCheckBox>(page, 1015)->setChecked(false);
        QCOMPARE(g_TermSettings.m_bUrlUnderline, 1);
        page.Apply();
        QCOMPARE(g_TermSettings.m_bUrlUnderline, 0);
    }

    void miscAndTermPagesOfTheSheet()
    {
        g_TermSettings.m_bAntiIdle = 0;
        g_TermSettings.m_bDynamicFont = 0;
        g_TermSettings.m_nAntiIdleTime = 300;
        MiscPage misc;
        FindControl<QCheckBox>(misc, 1113)->click();
        FindControl<QCheckBox>(misc, 1114)->click();
        QCOMPARE(g_TermSettings.m_bAntiIdle, 1);
        QCOMPARE(g_TermSettings.m_bDynamicFont, 1);
        FindControl<QLineEdit>(misc, 1130)->setText(QStringLiteral("60"));
        QCOMPARE(g_TermSettings.m_nAntiIdleTime, 300);
        misc.RefreshSlider()->setValue(420);
        QCOMPARE(misc.RefreshLabel()->text(), QStringLiteral("420 ms"));
        misc.Apply();
        QCOMPARE(g_TermSettings.m_nAntiIdleTime, 60);
        QCOMPARE(g_TermSettings.m_nDesktopRefreshTime, 420);

        TermPage term;
        FindControl<QCheckBox>(term, 1113)->setChecked(false);
        FindControl<QLineEdit>(term, 1141)->setText(QStringLiteral("30"));
        term.Apply();
        QCOMPARE(g_TermSettings.m_nTermHeight, 30);
        // The shared template's other controls are not stored here.
        QCOMPARE(g_TermSettings.m_bAntiIdle, 1);
    }

    void keyStringsAreBoundAndSaved()
    {
        g_TermSettings.m_strKeyText[46] = "^[[3~";
        CKeyStringDlg dialog;
        QCOMPARE(dialog.windowTitle(), QString::fromUtf8("相容 IBM 101 鍵加強型 PC 鍵盤"));
        int enabled = 0;
        for (QPushButton* button : dialog.findChildren<QPushButton*>())
            if (button->isEnabled() && !button->objectName().isEmpty() && button->objectName() != QLatin1String("1236"))
                ++enabled;
        QCOMPARE(enabled, 15);
        QCOMPARE(dialog.ChosenKey(), -1);
        // Nothing chosen: Change stores nothing.
        dialog.KeyEdit()->setText(QStringLiteral("lost"));
        dialog.OnChange();

        dialog.KeyButton(1054)->click();
        QCOMPARE(dialog.ChosenLabel()->text(), QStringLiteral("Delete"));
        QCOMPARE(dialog.KeyEdit()->text(), QStringLiteral("^[[3~"));
        dialog.KeyEdit()->clear();
        QTest::keyClicks(dialog.KeyEdit(), QStringLiteral("abcdefghijklmnopqrstuvwxy"));
        QCOMPARE(dialog.KeyEdit()->text(), QStringLiteral("abcdefghijklmnopqrst"));
        dialog.OnChange();
        // A text not stored with Change is lost on the next key.
        dialog.KeyButton(2033)->click();
        QCOMPARE(dialog.ChosenKey(), 8);
        dialog.KeyEdit()->setText(QStringLiteral("never"));
        dialog.KeyButton(1152)->click();
        QCOMPARE(dialog.KeyString(8), g_TermSettings.m_strKeyText[8]);
        QCOMPARE(g_TermSettings.m_strKeyText[46], std::string("^[[3~"));
        // Without an X server the lamps stay off.
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QVERIFY(!dialog.LampLit(1229));
        dialog.accept();
        QCOMPARE(g_TermSettings.m_strKeyText[46], std::string("abcdefghijklmnopqrst"));
        QCOMPARE(zelto::test::ReadStoredValue("Software\\Zelto\\Termix", "HotKey 47").data,
                 (std::vector<uint8_t>{'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l', 'm', 'n', 'o', 'p',
                                       'q', 'r', 's', 't', 0}));
    }

    void keyStringsCancelStoresNothing()
    {
        g_TermSettings.m_strKeyText[45] = "ins";
        CKeyStringDlg dialog;
        dialog.KeyButton(1052)->click();
        dialog.KeyEdit()->setText(QStringLiteral("new"));
        dialog.OnChange();
        dialog.reject();
        QCOMPARE(g_TermSettings.m_strKeyText[45], std::string("ins"));
    }
};

QTEST_MAIN(SheetAndKeysTest)
#include "sheet_and_keys_test.moc"
