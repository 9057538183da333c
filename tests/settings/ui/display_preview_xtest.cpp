#include <QProcess>
#include <QSlider>
#include <QtTest>

#include <memory>

#include "settings/ui/display_page.h"
#include "terminal/term_settings.h"
#include "tests/settings/ui/settings_hive.h"

class DisplayPreviewXTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<zelto::test::SettingsHive> m_hive;

    static void SetDesktop(const char* colour)
    {
        QCOMPARE(QProcess::execute(QStringLiteral("xsetroot"), {QStringLiteral("-solid"), QString::fromLatin1(colour)}),
                 0);
    }

private slots:
    void init()
    {
        m_hive = std::make_unique<zelto::test::SettingsHive>();
    }

    void cleanup() { m_hive.reset(); }

    void transparentModeShowsTheDimmedDesktop()
    {
        SetDesktop("#80C040");
        g_TermSettings.m_nBackgroundMode = DisplayPage::kTransparent;
        g_TermSettings.m_nTransparency = 50;
        DisplayPage page{QString(), QString()};
        QCOMPARE(page.Preview().pixel(5, 5), qRgb(0x40, 0x60, 0x20));

        // The next render takes the desktop anew and the new brightness.
        SetDesktop("#204060");
        page.TransparencySlider()->setValue(100);
        QCOMPARE(page.Preview().pixel(5, 5), qRgb(0x20, 0x40, 0x60));

        page.OnBackgroundRadio(DisplayPage::kRadioNone);
        QCOMPARE(page.Preview().pixel(5, 5), qRgb(0, 0, 0));
    }
};

QTEST_MAIN(DisplayPreviewXTest)
#include "display_preview_xtest.moc"
