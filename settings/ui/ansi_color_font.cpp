#include "settings/ui/ansi_color_font.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

#include "platform/big5.h"
#include "platform/registry_key.h"
#include "platform/ui/qt_big5.h"
#include "settings/ui/color_ref.h"
#include "settings/ui/font_rules.h"
#include "settings/ui/terminal_tabs.h"
#include "terminal/term_settings.h"

namespace {

constexpr int kFirstNormal = 1085;
constexpr int kFirstBright = 1093;
constexpr int kLastBright = 1100;

const char* const kRows[] = {"黑色", "紅色", "綠色", "黃色", "藍色", "紫色", "靛色", "白色"};

// Entries 8 and 9 have no swatch and go back to black.
constexpr CTermColorProfile::ColorTable kDefaultColors = {
    0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0, 0x000000,
    0x000000, 0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF,
};

int ScreenDpi()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? std::max(1, int(screen->logicalDotsPerInchY() + 0.5)) : 96;
}

QFont QFontFromLogFont(const LogFont& logFont)
{
    QFont font(platform::QStringFromBig5(logFont.lfFaceName));
    font.setStyleHint(QFont::TypeWriter);
    font.setPixelSize(std::max(1, std::abs(logFont.lfHeight)));
    font.setWeight(static_cast<QFont::Weight>(std::clamp(logFont.lfWeight > 0 ? logFont.lfWeight : 400, 1, 1000)));
    font.setItalic(logFont.lfItalic != 0);
    return font;
}

} // namespace

CAnsiColor_Font::CAnsiColor_Font(const QString& title, const QString& subtitle, CTermColorProfile& profile,
                                 CTermColorProfile::ColorTable& colors, CTerminalTabs& tabs, QWidget* parent)
    : CSettingsPage(title, subtitle, parent), m_profile(profile), m_colors(colors), m_tabs(tabs)
{
    QWidget* body = Body();
    auto* column = new QVBoxLayout(body);
    auto* colours = new QGroupBox(QString::fromUtf8("BBS文字顏色"), body);
    auto* grid = new QGridLayout(colours);
    grid->addWidget(new QLabel(QString::fromUtf8("正常字"), colours), 0, 1, Qt::AlignCenter);
    grid->addWidget(new QLabel(QString::fromUtf8("高亮度"), colours), 0, 2, Qt::AlignCenter);
    for (int row = 0; row < 8; ++row) {
        grid->addWidget(new QLabel(QString::fromUtf8(kRows[row]), colours), row + 1, 0);
        for (int id : {kFirstNormal + row, kFirstBright + row}) {
            auto* swatch = new QPushButton(colours);
            swatch->setObjectName(QString::number(id));
            swatch->setFixedSize(48, 18);
            swatch->setFlat(true);
            swatch->setAutoFillBackground(true);
            grid->addWidget(swatch, row + 1, id < kFirstBright ? 1 : 2);
            connect(swatch, &QPushButton::clicked, this, [this, id] { OnSwatchClicked(id); });
        }
    }
    auto* hint = new QLabel(QString::fromUtf8("點取按鈕選擇顏色"), colours);
    hint->setStyleSheet(QStringLiteral("color: #8000FF"));
    grid->addWidget(hint, 9, 0, 1, 3);
    column->addWidget(colours);

    auto* fontGroup = new QGroupBox(QString::fromUtf8("字型"), body);
    auto* fontGrid = new QGridLayout(fontGroup);
    auto* change = new QPushButton(QString::fromUtf8("更改字型"), fontGroup);
    fontGrid->addWidget(change, 0, 0);
    int row = 1;
    for (auto [label, edit] : {std::pair{"字型：", &m_pFace}, std::pair{"樣式：", &m_pStyle}, std::pair{"大小：", &m_pSize}}) {
        fontGrid->addWidget(new QLabel(QString::fromUtf8(label), fontGroup), row, 0);
        *edit = new QLineEdit(fontGroup);
        (*edit)->setReadOnly(true);
        (*edit)->setStyleSheet(QStringLiteral("color: #0000FF"));
        fontGrid->addWidget(*edit, row, 1);
        ++row;
    }
    auto* preview = new QGroupBox(QString::fromUtf8("字型預覽"), fontGroup);
    auto* previewBox = new QVBoxLayout(preview);
    m_pSample = new QLabel(QString::fromUtf8("範例 ABC"), preview);
    m_pSample->setMinimumHeight(40);
    previewBox->addWidget(m_pSample);
    fontGrid->addWidget(preview, 0, 2, 4, 1);
    m_pDynamic = new QCheckBox(QString::fromUtf8("動態字型調整"), fontGroup);
    fontGrid->addWidget(m_pDynamic, 4, 0, 1, 3);
    column->addWidget(fontGroup);
    column->addStretch(1);

    m_profile.CopyFontTo(m_logFont);
    m_pDynamic->setChecked(g_TermSettings.m_bDynamicFont != 0);
    for (int id = kFirstNormal; id <= kLastBright; ++id)
        PaintSwatch(id);
    DescribeFont();
    connect(change, &QPushButton::clicked, this, &CAnsiColor_Font::OnChooseFont);
}

int CAnsiColor_Font::EntryOfSwatch(int id)
{
    if (id >= kFirstNormal && id < kFirstBright)
        return id - kFirstNormal;
    if (id >= kFirstBright && id <= kLastBright)
        return id - kFirstBright + 10;
    return -1;
}

QString CAnsiColor_Font::StyleText(int weight, bool italic)
{
    if (weight == 400)
        return QString::fromUtf8(italic ? "斜體" : "標準");
    if (weight == 700)
        return QString::fromUtf8(italic ? "粗斜體" : "粗體");
    return {};
}

LogFont CAnsiColor_Font::LogFontFromQFont(const QFont& font, const LogFont& base, int dpi)
{
    LogFont result = base;
    const int pixels = font.pixelSize() > 0 ? font.pixelSize() : int(font.pointSizeF() * dpi / 72.0 + 0.5);
    result.lfHeight = -pixels;
    result.lfWidth = 0;
    result.lfWeight = font.weight() >= QFont::Bold ? 700 : 400;
    result.lfItalic = font.italic() ? 1 : 0;
    result.lfFaceName =
        std::string(platform::Big5Truncate(platform::Big5FromQString(font.family()), LogFont::kFaceSize - 1));
    return result;
}

QPushButton* CAnsiColor_Font::Swatch(int id) const { return findChild<QPushButton*>(QString::number(id)); }

void CAnsiColor_Font::PaintSwatch(int id)
{
    if (QPushButton* swatch = Swatch(id)) {
        QPalette colours = swatch->palette();
        colours.setColor(QPalette::Button, ColorFromRef(m_colors[size_t(EntryOfSwatch(id))]));
        swatch->setPalette(colours);
        swatch->update();
    }
}

void CAnsiColor_Font::OnSwatchClicked(int id)
{
    const int entry = EntryOfSwatch(id);
    const QColor chosen = QColorDialog::getColor(ColorFromRef(m_colors[size_t(entry)]), this);
    if (chosen.isValid())
        SetSwatchColor(id, RefFromColor(chosen));
}

void CAnsiColor_Font::SetSwatchColor(int id, COLORREF colour)
{
    const int entry = EntryOfSwatch(id);
    if (entry < 0)
        return;
    m_colors[size_t(entry)] = colour;
    PaintSwatch(id);
}

void CAnsiColor_Font::DescribeFont()
{
    m_pSample->setFont(QFontFromLogFont(m_logFont));
    m_pFace->setText(platform::QStringFromBig5(m_logFont.lfFaceName));
    m_pStyle->setText(StyleText(m_logFont.lfWeight, m_logFont.lfItalic != 0));
    m_pSize->setText(QString::number(FontPointSize(m_logFont.lfHeight, ScreenDpi())));
}

bool CAnsiColor_Font::TakeFont(const LogFont& font)
{
    const std::optional<LogFont> taken = TakeChosenFont(font);
    if (!taken)
        return false;
    m_logFont = *taken;
    DescribeFont();
    m_pDynamic->setChecked(false);
    return true;
}

void CAnsiColor_Font::OnChooseFont()
{
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, QFontFromLogFont(m_logFont), this, {},
                                              QFontDialog::MonospacedFonts | QFontDialog::ScalableFonts |
                                                  QFontDialog::NonScalableFonts | QFontDialog::DontUseNativeDialog);
    if (ok)
        TakeFont(LogFontFromQFont(chosen, m_logFont, ScreenDpi()));
}

void CAnsiColor_Font::Apply()
{
    // The record holds the same value and writes it when it is saved.
    g_TermSettings.m_font = m_logFont;
    const auto bytes = m_logFont.ToBytes();
    g_TermRegKey.WriteBinary("Font", bytes.data(), uint32_t(bytes.size()));
    m_profile.SetFont(m_logFont);
    m_profile.Save();
    g_TermSettings.m_bDynamicFont = m_pDynamic->isChecked() ? 1 : 0;
    const int active = m_tabs.ActiveView();
    if (active >= 0 && m_tabs.IsTerminal(active)) {
        m_tabs.ApplySettings(active);
        m_tabs.ApplyTermFont(m_logFont);
    }
}

void CAnsiColor_Font::RestoreDefaults()
{
    m_colors = kDefaultColors;
    for (int id = kFirstNormal; id <= kLastBright; ++id)
        PaintSwatch(id);
    m_logFont = DefaultPageFont(m_logFont);
    DescribeFont();
    m_pDynamic->setChecked(true);
    update();
}
