#include "settings/ui/misc_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QVBoxLayout>

#include "settings/ui/bell_controls.h"
#include "terminal/term_settings.h"

namespace {

// The record keeps the text with its NUL.
constexpr size_t kAntiIdleTextBytes = CTermSettings::kAntiIdleTextSize - 1;

} // namespace

MiscPage::MiscPage(QWidget* parent) : CSettingsPage(QString(), QString(), parent)
{
    auto* column = new QVBoxLayout(Body());
    m_pBell = new CBellControls(Body());
    column->addWidget(m_pBell);

    auto* idle = new QGroupBox(QString::fromUtf8("防閒置"), Body());
    auto* idleGrid = new QGridLayout(idle);
    QCheckBox* antiIdle = MakeCheck(idle, 1113, "開啟防閒置");
    idleGrid->addWidget(antiIdle, 0, 0, 1, 3);
    idleGrid->addWidget(new QLabel(QString::fromUtf8("閒置秒數"), idle), 1, 0);
    QLineEdit* idleTime = MakeEdit(idle, 1130, 6);
    idleGrid->addWidget(idleTime, 1, 1);
    QLineEdit* idleText = MakeEdit(idle, 1131, int(kAntiIdleTextBytes));
    idleGrid->addWidget(idleText, 1, 2);
    column->addWidget(idle);

    auto* display = new QGroupBox(QString::fromUtf8("顯示"), Body());
    auto* displayGrid = new QGridLayout(display);
    QCheckBox* dynamic = MakeCheck(display, 1114, "動態字型調整");
    displayGrid->addWidget(dynamic, 0, 0, 1, 2);
    QCheckBox* hyper = MakeCheck(display, 1018, "HyperBBS");
    displayGrid->addWidget(hyper, 0, 2);
    displayGrid->addWidget(new QLabel(QString::fromUtf8("重新整理延遲"), display), 1, 0);
    m_pRefresh = MakeRefreshSlider(display);
    displayGrid->addWidget(m_pRefresh, 1, 1);
    m_pRefreshLabel = new QLabel(display);
    displayGrid->addWidget(m_pRefreshLabel, 1, 2);
    displayGrid->addWidget(new QLabel(QString::fromUtf8("16 bit 顏色"), display), 2, 0);
    m_pColorMode = new QComboBox(display);
    m_pColorMode->setObjectName(QStringLiteral("1156"));
    m_pColorMode->addItems({QStringLiteral("Auto"), QStringLiteral("16"), QStringLiteral("15")});
    displayGrid->addWidget(m_pColorMode, 2, 1);
    column->addWidget(display);
    column->addStretch(1);

    m_pRefresh->setValue(g_TermSettings.m_nDesktopRefreshTime);
    m_pRefreshLabel->setText(Milliseconds(m_pRefresh->value()));
    SetChecked(dynamic, g_TermSettings.m_bDynamicFont);
    idleTime->setText(QString::number(g_TermSettings.m_nAntiIdleTime));
    SetEditText(idleText, g_TermSettings.m_strAntiIdle);
    SetChecked(hyper, g_TermSettings.m_bHyperBbs);
    SetChecked(antiIdle, g_TermSettings.m_bAntiIdle);
    idleTime->setEnabled(g_TermSettings.m_bAntiIdle != 0);
    idleText->setEnabled(g_TermSettings.m_bAntiIdle != 0);
    m_pColorMode->setCurrentIndex(std::clamp(g_TermSettings.m_nHiColorMode, 0, 2));

    connect(antiIdle, &QCheckBox::clicked, this, [idleTime, idleText](bool on) {
        g_TermSettings.m_bAntiIdle = on ? 1 : 0;
        idleTime->setEnabled(on);
        idleText->setEnabled(on);
    });
    connect(dynamic, &QCheckBox::clicked, this, [](bool on) { g_TermSettings.m_bDynamicFont = on ? 1 : 0; });
    connect(m_pRefresh, &QSlider::valueChanged, this, [this](int value) { m_pRefreshLabel->setText(Milliseconds(value)); });
}

void MiscPage::Apply()
{
    TakeNumber(Control<QLineEdit>(1130), 0, 10000, g_TermSettings.m_nAntiIdleTime);
    g_TermSettings.m_strAntiIdle = EditText(Control<QLineEdit>(1131), kAntiIdleTextBytes);
    g_TermSettings.m_nDesktopRefreshTime = m_pRefresh->value();
    m_pBell->StoreCustomSound();
    g_TermSettings.m_nHiColorMode = m_pColorMode->currentIndex();
    g_TermSettings.m_bHyperBbs = IsChecked(Control<QCheckBox>(1018));
}
