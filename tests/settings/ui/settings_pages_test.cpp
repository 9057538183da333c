#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "platform/big5.h"
#include "platform/registry_key.h"
#include "settings/ui/ansi_color_font.h"
#include "settings/ui/bmp_dialog.h"
#include "settings/ui/display_page.h"
#include "settings/ui/font_rules.h"
#include "settings/ui/icon_button.h"
#include "settings/ui/terminal_tabs.h"
#include "terminal/term_settings.h"
#include "terminal/ui/term_draw_surfaces.h"
#include "tests/support/registry_peek.h"
#include "tests/support/scripted_message_box.h"
#include "tests/settings/ui/settings_hive.h"

namespace {

class NoTabs : public CTerminalTabs {
public:
    int ViewCount() const override { return 1; }
    bool IsTerminal(int) const override { return m_terminal; }
    int ActiveView() const override { return 0; }
    bool IsConnected(int) const override { return false; }
    void SetColors(int, const CTermColorProfile::ColorTable&) override {}
    void RedrawAllRows(int) override {}
    void UpdateCaretPos(int) override {}
    void ApplySettings(int) override { ++m_applied; }
    void FitTermFontToWindow(int) override {}
    void RefreshBackground(int) override {}
    void ApplyTermFont(const LogFont& font) override { m_fonts.push_back(font); }

    bool m_terminal = false;
    int m_applied = 0;
    std::vector<LogFont> m_fonts;
};

// Left half red, right half blue.
QString WritePicture(const QTemporaryDir& dir, QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QPainter(&picture).fillRect(0, 0, size.width() / 2, size.height(), Qt::red);
    const QString path = dir.filePath(QStringLiteral("wall.png"));
    picture.save(path);
    return path;
}

QRgb At(const QImage& image, double x, double y)
{
    return image.pixel(int(x * (image.width() - 1)), int(y * (image.height() - 1)));
}

} // namespace

class SettingsPagesTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<zelto::test::SettingsHive> m_hive;
    CTermColorProfile::ColorTable m_colors{};
    NoTabs m_tabs;

    std::unique_ptr<CAnsiColor_Font> ColourPage()
    {
        return std::make_unique<CAnsiColor_Font>(QString(), QString(), m_hive->ColorProfile(), m_colors, m_tabs);
    }

private slots:
    void init()
    {
        m_hive = std::make_unique<zelto::test::SettingsHive>();
        m_hive->ColorProfile().GetColors(m_colors);
        m_tabs = NoTabs();
    }

    void cleanup() { m_hive.reset(); }

    void chosenFontHeights_data()
    {
        QTest::addColumn<int>("chosen");
        QTest::addColumn<int>("kept");
        QTest::newRow("-19") << -19 << -20;
        QTest::newRow("19") << 19 << 18;
        QTest::newRow("-20") << -20 << -20;
        QTest::newRow("-500") << -500 << -500;
        QTest::newRow("-499") << -499 << -500;
        QTest::newRow("-501") << -501 << 0;
        QTest::newRow("-600") << -600 << 0;
    }

    void chosenFontHeights()
    {
        QFETCH(int, chosen);
        QFETCH(int, kept);
        LogFont font;
        font.lfHeight = chosen;
        const std::optional<LogFont> taken = TakeChosenFont(font);
        QCOMPARE(taken.has_value(), kept != 0);
        if (taken)
            QCOMPARE(taken->lfHeight, kept);
    }

    void pointSizesAndStyles()
    {
        QCOMPARE(FontPointSize(-20, 96), 15);
        QCOMPARE(FontPointSize(-19, 96), 14);
        QCOMPARE(FontPointSize(16, 96), 12);
        QCOMPARE(CAnsiColor_Font::StyleText(400, false), QString::fromUtf8("標準"));
        QCOMPARE(CAnsiColor_Font::StyleText(700, false), QString::fromUtf8("粗體"));
        QCOMPARE(CAnsiColor_Font::StyleText(400, true), QString::fromUtf8("斜體"));
        QCOMPARE(CAnsiColor_Font::StyleText(700, true), QString::fromUtf8("粗斜體"));
        QCOMPARE(CAnsiColor_Font::StyleText(600, false), QString());
    }

    void swatchIdsEditTheirEntries()
    {
        struct Case {
            int id;
            int entry;
        };
        for (Case c : {Case{1085, 0}, Case{1092, 7}, Case{1093, 10}, Case{1100, 17}, Case{1084, -1}, Case{1101, -1}})
            QCOMPARE(CAnsiColor_Font::EntryOfSwatch(c.id), c.entry);
        auto page = ColourPage();
        page->SetSwatchColor(1094, 0x112233);
        QCOMPARE(m_colors[11], COLORREF(0x112233));
        QCOMPARE(page->Swatch(1094)->palette().color(QPalette::Button), QColor(0x33, 0x22, 0x11));
    }

    void chosenFontIsStoredAsSixtyBytesAndTurnsDynamicFontOff()
    {
        g_TermSettings.m_bDynamicFont = 1;
        auto page = ColourPage();
        QVERIFY(page->DynamicFontBox()->isChecked());
        LogFont font = page->EditedFont();
        font.lfHeight = -19;
        font.lfWeight = 700;
        font.lfFaceName = platform::Utf8ToBig5("細明體");
        QVERIFY(page->TakeFont(font));
        QVERIFY(!page->DynamicFontBox()->isChecked());
        QCOMPARE(page->StyleEdit()->text(), QString::fromUtf8("粗體"));
        QCOMPARE(page->FaceEdit()->text(), QString::fromUtf8("細明體"));
        LogFont tall = font;
        tall.lfHeight = -700;
        QVERIFY(!page->TakeFont(tall));
        QCOMPARE(page->EditedFont().lfHeight, -20);

        page->Apply();
        QCOMPARE(g_TermSettings.m_bDynamicFont, 0);
        const auto stored = zelto::test::ReadStoredValue("Software\\Zelto\\Termix", "Font");
        QCOMPARE(stored.type, uint32_t(platform::REG_BINARY));
        QCOMPARE(stored.data.size(), LogFont::kByteSize);
        const std::optional<LogFont> back = LogFont::FromBytes(stored.data.data(), stored.data.size());
        QVERIFY(back.has_value());
        QCOMPARE(back->lfHeight, -20);
        QCOMPARE(back->lfWeight, 700);
        QCOMPARE(back->lfFaceName, platform::Utf8ToBig5("細明體"));
        QCOMPARE(m_hive->ColorProfile().Font(), *back);
        // Saving the record keeps the page's font.
        g_TermSettings.SaveAll();
        QCOMPARE(zelto::test::ReadStoredValue("Software\\Zelto\\Termix", "Font").data, stored.data);
        // A web tab in front lays out no terminal.
        QCOMPARE(m_tabs.m_applied, 0);
        QVERIFY(m_tabs.m_fonts.empty());
        m_tabs.m_terminal = true;
        page->Apply();
        QCOMPARE(m_tabs.m_applied, 1);
        QCOMPARE(m_tabs.m_fonts.size(), size_t(1));
    }

    void colourDefaults()
    {
        auto page = ColourPage();
        m_colors.fill(0x010101);
        page->DynamicFontBox()->setChecked(false);
        page->RestoreDefaults();
        QCOMPARE(m_colors[1], COLORREF(0x000080));
        QCOMPARE(m_colors[8], COLORREF(0));
        QCOMPARE(m_colors[9], COLORREF(0));
        QCOMPARE(m_colors[17], COLORREF(0xFFFFFF));
        QCOMPARE(page->EditedFont().lfHeight, -19);
        QCOMPARE(page->EditedFont().lfFaceName, platform::Utf8ToBig5("細明體"));
        QVERIFY(page->DynamicFontBox()->isChecked());
    }

    void displayPageShowsAndStoresTheRecord()
    {
        g_TermSettings.m_nBlinkTimer = 3000;
        g_TermSettings.m_nTransparency = 45;
        g_TermSettings.m_nCursorType = 2;
        g_TermSettings.m_nTextSelectMode = 1;
        g_TermSettings.m_nBackgroundMode = 1;
        g_TermSettings.m_nHiColorMode = 2;
        DisplayPage page{QString(), QString()};
        QCOMPARE(page.BlinkLabel()->text(), QString::fromUtf8("3.0 秒"));
        QCOMPARE(page.TransparencyLabel()->text(), QStringLiteral(" 45 %"));
        QVERIFY(page.CursorRadio(2)->isChecked());
        QVERIFY(page.SelectRadio(1)->isChecked());
        QVERIFY(page.BackgroundRadio(DisplayPage::kRadioTransparent)->isChecked());
        QVERIFY(!page.PictureButton()->isEnabled());
        QCOMPARE(page.ColorModeBox()->currentIndex(), 2);

        page.BlinkSlider()->setValue(0);
        QCOMPARE(page.BlinkLabel()->text(), QString::fromUtf8("0.0 秒"));
        page.CursorRadio(1)->click();
        page.TransparencySlider()->setValue(80);
        page.Apply();
        QCOMPARE(g_TermSettings.m_nBlinkTimer, 0);
        QCOMPARE(g_TermSettings.m_nTransparency, 80);
        QCOMPARE(g_TermSettings.m_nCursorType, 1);
        QCOMPARE(g_TermSettings.m_nTextSelectMode, 1);
        QCOMPARE(g_TermSettings.m_nBackgroundMode, 1);

        page.RestoreDefaults();
        page.Apply();
        QCOMPARE(g_TermSettings.m_nBlinkTimer, 1000);
        QCOMPARE(g_TermSettings.m_nTransparency, 30);
        QCOMPARE(g_TermSettings.m_nCursorType, 0);
        QCOMPARE(g_TermSettings.m_nTextSelectMode, 0);
        QCOMPARE(g_TermSettings.m_nBackgroundMode, 0);
        QCOMPARE(g_TermSettings.m_nHiColorMode, 0);
        QVERIFY(page.BackgroundRadio(DisplayPage::kRadioNone)->isChecked());
        QVERIFY(!page.PictureButton()->isEnabled());
    }

    void thumbDragRendersOnlyWhenReleased()
    {
        g_TermSettings.m_nBackgroundMode = 1;
        DisplayPage page{QString(), QString()};
        const int before = page.PreviewRenders();
        page.OnTransparencyScroll(40, true);
        page.OnTransparencyScroll(45, true);
        QCOMPARE(page.PreviewRenders(), before);
        page.OnTransparencyScroll(45, false);
        QCOMPARE(page.PreviewRenders(), before + 1);
    }

    void pictureLayoutsInThePreview()
    {
        QTemporaryDir dir;
        const QSize screen = CTermDrawSurfaces::ScreenSize();
        const QString path = WritePicture(dir, screen / 2);
        g_TermSettings.m_nTransparency = 100;
        g_TermSettings.m_nBackgroundMode = 0;
        DisplayPage page{QString(), QString()};
        QCOMPARE(At(page.Preview(), 0.5, 0.5), qRgb(0, 0, 0));

        QVERIFY(page.TakePicture(path, 0));
        QCOMPARE(g_TermSettings.m_strWallpaper, platform::Utf8ToBig5(path.toStdString()));
        QCOMPARE(page.BackgroundMode(), 2);
        QVERIFY(page.PictureButton()->isEnabled());
        QImage preview = page.Preview();
        QCOMPARE(At(preview, 0.4, 0.5), qRgb(255, 0, 0));
        QCOMPARE(At(preview, 0.6, 0.5), qRgb(0, 0, 255));
        QCOMPARE(At(preview, 0.1, 0.1), qRgb(0, 0, 0));

        QVERIFY(page.TakePicture(path, 1));
        preview = page.Preview();
        QCOMPARE(At(preview, 0.1, 0.1), qRgb(255, 0, 0));
        QCOMPARE(At(preview, 0.4, 0.1), qRgb(0, 0, 255));
        QCOMPARE(At(preview, 0.6, 0.9), qRgb(255, 0, 0));

        QVERIFY(page.TakePicture(path, 2));
        preview = page.Preview();
        QCOMPARE(At(preview, 0.1, 0.1), qRgb(255, 0, 0));
        QCOMPARE(At(preview, 0.4, 0.1), qRgb(255, 0, 0));
        QCOMPARE(At(preview, 0.9, 0.9), qRgb(0, 0, 255));

        // Transparent and back to the picture: the chosen layout returns.
        page.OnBackgroundRadio(DisplayPage::kRadioTransparent);
        QCOMPARE(page.BackgroundMode(), 1);
        page.OnBackgroundRadio(DisplayPage::kRadioPicture);
        QCOMPARE(page.BackgroundMode(), 4);

        // A file that does not load keeps the old preview; Apply stores it.
        QVERIFY(page.TakePicture(dir.filePath(QStringLiteral("missing.png")), 0));
        QCOMPARE(page.Preview(), preview);
        page.Apply();
        QCOMPARE(g_TermSettings.m_nBackgroundMode, 2);
    }

    void pictureOpenedAsTransparentGoesToCentred()
    {
        g_TermSettings.m_nBackgroundMode = 1;
        DisplayPage page{QString(), QString()};
        page.OnBackgroundRadio(DisplayPage::kRadioPicture);
        QCOMPARE(page.BackgroundMode(), 2);
        g_TermSettings.m_nBackgroundMode = 0;
        DisplayPage none{QString(), QString()};
        none.OnBackgroundRadio(DisplayPage::kRadioPicture);
        QCOMPARE(none.BackgroundMode(), 0);
    }

    void tooLongWallpaperPathIsRefused()
    {
        zelto::test::ScriptedMessageBox boxes;
        boxes.Answer(platform::MessageBoxResult::Ok);
        g_TermSettings.m_strWallpaper = "/old.png";
        DisplayPage page{QString(), QString()};
        const QString path = QStringLiteral("/") + QString(99, QLatin1Char('a'));
        QVERIFY(!page.TakePicture(path, 0));
        QCOMPARE(g_TermSettings.m_strWallpaper, std::string("/old.png"));
        QCOMPARE(boxes.Asked().size(), size_t(1));
        // 98 bytes fit.
        QVERIFY(page.TakePicture(path.left(98), 0));
    }

    void pictureDialogShowsTheFacts()
    {
        QTemporaryDir dir;
        const QString path = WritePicture(dir, QSize(64, 32));
        CBmpDialog dialog(path);
        QVERIFY(dialog.PreviewSwitch()->isChecked());
        QVERIFY(dialog.LayoutButton(0)->isChecked());
        const int loads = CBmpDialog::PreviewLoads();
        dialog.PreviewFile(path);
        QCOMPARE(dialog.FactLine(0)->text(), QString::fromUtf8("寬度: 64 pixels"));
        QCOMPARE(dialog.FactLine(1)->text(), QString::fromUtf8("高度: 32 pixels"));
        QVERIFY(dialog.FactLine(2)->text().startsWith(QString::fromUtf8("色彩: ")));
        QCOMPARE(dialog.FactLine(3)->text(), QString::fromUtf8("檔案大小: 0 Kb"));
        // The same file is not read twice.
        dialog.PreviewFile(path);
        QCOMPARE(CBmpDialog::PreviewLoads(), loads + 1);
        dialog.PreviewFile(dir.filePath(QStringLiteral("none.png")));
        QCOMPARE(dialog.FactLine(0)->text(), QString());
        dialog.PreviewSwitch()->setChecked(false);
        QVERIFY(dialog.PreviewBitmap().isNull());
        dialog.LayoutButton(1)->setChecked(true);
        dialog.accept();
        QCOMPARE(CBmpDialog::ChosenLayout(), 1);
        // The switch state is kept for the next dialog.
        CBmpDialog next(path);
        QVERIFY(!next.PreviewSwitch()->isChecked());
        next.PreviewSwitch()->setChecked(true);
    }

    void pictureDialogColourLines_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("line");
        QTest::newRow("1 bit") << "bmp_1.bmp" << QString::fromUtf8("色彩: 2 (monocromatic)");
        QTest::newRow("4 bit") << "bmp_4.bmp" << QString::fromUtf8("色彩: 16");
        QTest::newRow("8 bit") << "bmp_8.bmp" << QString::fromUtf8("色彩: 256");
        QTest::newRow("24 bit") << "bmp_24.bmp" << QString::fromUtf8("色彩: 16 millions");
    }

    void pictureDialogColourLines()
    {
        QFETCH(QString, file);
        QFETCH(QString, line);
        CBmpDialog dialog(QString{});
        dialog.PreviewFile(QStringLiteral(ZELTO_FIXTURES_DIR "/pictures/") + file);
        QCOMPARE(dialog.FactLine(2)->text(), line);
    }
};

QTEST_MAIN(SettingsPagesTest)
#include "settings_pages_test.moc"
