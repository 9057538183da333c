#include "settings/ui/bbs_setup.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "settings/ui/bell_controls.h"
#include "settings/ui/color_ref.h"
#include "terminal/term_settings.h"

namespace {

// Check box id, label, record field.
struct CheckDef {
    int id;
    const char* label;
    int CTermSettings::*field;
};

// In the order Apply stores them.
const CheckDef kGeneralChecks[] = {
    {1112, "選取文字後自動複製", &CTermSettings::m_bSelectAutoCopy},
    {1116, "複製後自動取消選取", &CTermSettings::m_bCopyDeselect},
    {1117, "連線失敗時顯示訊息", &CTermSettings::m_bConnectionFailedMessage},
    {1115, "中斷連線時要求確認", &CTermSettings::m_bConfirmDisconnect},
    {1118, "斷線後自動清除螢幕", &CTermSettings::m_bDisconnectClearScreen},
    {1119, "斷線後自動關閉視窗", &CTermSettings::m_bDisconnectCloseWindow},
};
const CheckDef kLinkChecks[] = {
    {1013, "偵測超連結", &CTermSettings::m_bUrlDetect},
    {1121, "超連結高亮度選取", &CTermSettings::m_bUrlHighlight},
    {1122, "開啟超連結點取", &CTermSettings::m_bUrlSelection},
    {1015, "超連結顯示底線", &CTermSettings::m_bUrlUnderline},
};

} // namespace

CBbsSetup::CBbsSetup(const QString& title, const QString& subtitle, QWidget* parent)
    : CBbsSetup(title, subtitle, true, parent)
{
}

CBbsSetup::CBbsSetup(const QString& title, const QString& subtitle, bool withBell, QWidget* parent)
    : CSettingsPage(title, subtitle, parent)
    , m_crHttp(g_TermSettings.m_crHttpUnderline)
    , m_crFtp(g_TermSettings.m_crFtpUnderline)
    , m_crEmail(g_TermSettings.m_crEmailUnderline)
    , m_crHighlight(g_TermSettings.m_crHighlightUrl)
{
    auto* column = new QVBoxLayout(Body());
    auto* general = new QGroupBox(QString::fromUtf8("一般"), Body());
    auto* generalGrid = new QGridLayout(general);
    int index = 0;
    for (const CheckDef& check : kGeneralChecks) {
        QCheckBox* box = MakeCheck(general, check.id, check.label);
        generalGrid->addWidget(box, index / 2, index % 2);
        SetChecked(box, g_TermSettings.*check.field);
        ++index;
    }
    column->addWidget(general);

    auto* links = new QGroupBox(QString::fromUtf8("超連結設定"), Body());
    auto* linkGrid = new QGridLayout(links);
    index = 0;
    for (const CheckDef& check : kLinkChecks) {
        QCheckBox* box = MakeCheck(links, check.id, check.label);
        linkGrid->addWidget(box, index / 2, index % 2);
        SetChecked(box, g_TermSettings.*check.field);
        ++index;
    }
    linkGrid->addWidget(new QLabel(QString::fromUtf8("底線顏色"), links), 2, 0);
    auto* swatches = new QHBoxLayout;
    for (auto [id, label] : {std::pair{kHttpSwatch, "HTTP"}, std::pair{kFtpSwatch, "FTP"},
                             std::pair{kEmailSwatch, "EMAIL"}, std::pair{kHighlightSwatch, "高亮度選取顏色"}}) {
        swatches->addWidget(new QLabel(QString::fromUtf8(label), links));
        auto* swatch = new QPushButton(links);
        swatch->setObjectName(QString::number(id));
        swatch->setFixedSize(36, 18);
        swatch->setFlat(true);
        swatch->setAutoFillBackground(true);
        swatches->addWidget(swatch);
        const int swatchId = id;
        connect(swatch, &QPushButton::clicked, this, [this, swatchId] {
            const QColor chosen = QColorDialog::getColor(ColorFromRef(SwatchColor(swatchId)), this);
            if (chosen.isValid())
                SetSwatchColor(swatchId, RefFromColor(chosen));
        });
        PaintSwatch(id);
    }
    swatches->addStretch(1);
    linkGrid->addLayout(swatches, 3, 0, 1, 2);
    column->addWidget(links);

    if (withBell) {
        m_pBell = new CBellControls(Body());
        column->addWidget(m_pBell);
    }
    column->addStretch(1);

    ApplyEnabling();
    connect(Control<QCheckBox>(1013), &QCheckBox::clicked, this, [this](bool on) {
        for (int id : {1121, 1122, 1015})
            Control<QCheckBox>(id)->setEnabled(on);
    });
    connect(Control<QCheckBox>(1122), &QCheckBox::clicked, this,
            [this](bool on) { Control<QCheckBox>(1121)->setEnabled(on); });
}

void CBbsSetup::ApplyEnabling()
{
    const bool detect = Control<QCheckBox>(1013)->isChecked();
    Control<QCheckBox>(1121)->setEnabled(detect && Control<QCheckBox>(1122)->isChecked());
    Control<QCheckBox>(1122)->setEnabled(detect);
    Control<QCheckBox>(1015)->setEnabled(detect);
}

COLORREF CBbsSetup::SwatchColor(int id) const
{
    switch (id) {
    case kHttpSwatch: return m_crHttp;
    case kFtpSwatch: return m_crFtp;
    case kEmailSwatch: return m_crEmail;
    default: return m_crHighlight;
    }
}

void CBbsSetup::SetSwatchColor(int id, COLORREF colour)
{
    switch (id) {
    case kHttpSwatch: m_crHttp = colour; break;
    case kFtpSwatch: m_crFtp = colour; break;
    case kEmailSwatch: m_crEmail = colour; break;
    case kHighlightSwatch: m_crHighlight = colour; break;
    default: return;
    }
    PaintSwatch(id);
}

void CBbsSetup::PaintSwatch(int id)
{
    auto* swatch = Control<QPushButton>(id);
    QPalette colours = swatch->palette();
    colours.setColor(QPalette::Button, ColorFromRef(SwatchColor(id)));
    swatch->setPalette(colours);
    swatch->update();
}

void CBbsSetup::Apply()
{
    StoreLinks();
    m_pBell->StoreCustomSound();
}

void CBbsSetup::StoreLinks()
{
    for (const CheckDef& check : kGeneralChecks)
        g_TermSettings.*check.field = IsChecked(Control<QCheckBox>(check.id));
    for (const CheckDef& check : kLinkChecks)
        g_TermSettings.*check.field = IsChecked(Control<QCheckBox>(check.id));
    g_TermSettings.m_crEmailUnderline = m_crEmail;
    g_TermSettings.m_crFtpUnderline = m_crFtp;
    g_TermSettings.m_crHttpUnderline = m_crHttp;
    g_TermSettings.m_crHighlightUrl = m_crHighlight;
}

void CBbsSetup::RestoreDefaults()
{
    const std::pair<int, bool> defaults[] = {{1112, false}, {1116, true}, {1117, true}, {1115, true}, {1118, false},
                                             {1119, false}, {1013, true}, {1121, true}, {1122, true}, {1015, true}};
    for (auto [id, on] : defaults) {
        Control<QCheckBox>(id)->setChecked(on);
        Control<QCheckBox>(id)->setEnabled(true);
    }
    SetSwatchColor(kHttpSwatch, 0x4080FF);
    SetSwatchColor(kFtpSwatch, 0x80FF80);
    SetSwatchColor(kEmailSwatch, 0xFF0080);
    SetSwatchColor(kHighlightSwatch, 0x0000FF);
    // The bell goes back at once; the file and its edit stay as they are.
    const bool fileEnabled = m_pBell->FileEdit()->isEnabled();
    m_pBell->OnKind(2);
    m_pBell->ShowKind(2);
    m_pBell->FileEdit()->setEnabled(fileEnabled);
}
