#include "settings/ui/term_setup.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

#include "terminal/term_settings.h"

namespace {

// The record keeps the text with its NUL.
constexpr size_t kAntiIdleTextBytes = CTermSettings::kAntiIdleTextSize - 1;

} // namespace

TermSetup::TermSetup(const QString& title, const QString& subtitle, QWidget* parent)
    : CSettingsPage(title, subtitle, parent)
{
    auto* column = new QVBoxLayout(Body());
    auto* size = new QGroupBox(QString::fromUtf8("終端機設定"), Body());
    auto* sizeGrid = new QGridLayout(size);
    sizeGrid->addWidget(new QLabel(QString::fromUtf8("欄數"), size), 0, 0);
    QLineEdit* width = MakeEdit(size, 1140, 6);
    sizeGrid->addWidget(width, 0, 1);
    sizeGrid->addWidget(new QLabel(QString::fromUtf8("列數"), size), 0, 2);
    QLineEdit* height = MakeEdit(size, 1141, 6);
    sizeGrid->addWidget(height, 0, 3);
    sizeGrid->addWidget(new QLabel(QString::fromUtf8("Return送出"), size), 1, 0);
    m_pReturn = new QButtonGroup(this);
    int index = 0;
    for (const char* label : {"CR/LF", "CR", "LF"}) {
        auto* radio = new QRadioButton(QString::fromUtf8(label), size);
        radio->setObjectName(QString::number(1009 + index));
        m_pReturn->addButton(radio, index);
        sizeGrid->addWidget(radio, 1, 1 + index);
        ++index;
    }
    column->addWidget(size);

    auto* history = new QGroupBox(QString::fromUtf8("緩衝區大小設定"), Body());
    auto* historyRow = new QHBoxLayout(history);
    m_pHistory = new QSpinBox(history);
    m_pHistory->setObjectName(QStringLiteral("1143"));
    m_pHistory->setRange(0, 10000);
    historyRow->addWidget(m_pHistory);
    historyRow->addStretch(1);
    column->addWidget(history);

    auto* idle = new QGroupBox(QString::fromUtf8("防閒置"), Body());
    auto* idleGrid = new QGridLayout(idle);
    QCheckBox* antiIdle = MakeCheck(idle, 1113, "開啟防閒置");
    idleGrid->addWidget(antiIdle, 0, 0, 1, 4);
    idleGrid->addWidget(new QLabel(QString::fromUtf8("閒置"), idle), 1, 0);
    QLineEdit* idleTime = MakeEdit(idle, 1130, 6);
    idleGrid->addWidget(idleTime, 1, 1);
    idleGrid->addWidget(new QLabel(QString::fromUtf8("秒後,自動送出字串"), idle), 1, 2);
    QLineEdit* idleText = MakeEdit(idle, 1131, int(kAntiIdleTextBytes));
    idleGrid->addWidget(idleText, 1, 3);
    QCheckBox* hyper = MakeCheck(idle, 1018, "HyperBBS");
    hyper->setStyleSheet(QStringLiteral("color: #FF0000"));
    idleGrid->addWidget(hyper, 2, 0, 1, 4);
    column->addWidget(idle);

    auto* refresh = new QGroupBox(QString::fromUtf8("重新整理延遲"), Body());
    auto* refreshGrid = new QGridLayout(refresh);
    m_pRefresh = MakeRefreshSlider(refresh);
    refreshGrid->addWidget(m_pRefresh, 0, 0, 1, 3);
    m_pRefreshLabel = new QLabel(refresh);
    refreshGrid->addWidget(m_pRefreshLabel, 0, 3);
    refreshGrid->addWidget(new QLabel(QString::fromUtf8("不延遲"), refresh), 1, 0);
    refreshGrid->addWidget(new QLabel(QStringLiteral("500 ms"), refresh), 1, 1, Qt::AlignCenter);
    refreshGrid->addWidget(new QLabel(QString::fromUtf8("1秒"), refresh), 1, 2, Qt::AlignRight);
    column->addWidget(refresh);
    column->addStretch(1);

    width->setText(QString::number(g_TermSettings.m_nTermWidth));
    height->setText(QString::number(g_TermSettings.m_nTermHeight));
    m_pHistory->setValue(g_TermSettings.m_nHistoryLineLimit);
    if (QAbstractButton* radio = m_pReturn->button(std::clamp(g_TermSettings.m_nReturnType, 0, 2)))
        radio->setChecked(true);
    idleTime->setText(QString::number(g_TermSettings.m_nAntiIdleTime));
    SetEditText(idleText, g_TermSettings.m_strAntiIdle);
    SetChecked(antiIdle, g_TermSettings.m_bAntiIdle);
    OnAntiIdle(g_TermSettings.m_bAntiIdle != 0);
    SetChecked(hyper, g_TermSettings.m_bHyperBbs);
    m_pRefresh->setValue(g_TermSettings.m_nDesktopRefreshTime);
    m_pRefreshLabel->setText(Milliseconds(m_pRefresh->value()));
    connect(m_pRefresh, &QSlider::valueChanged, this, [this](int value) { m_pRefreshLabel->setText(Milliseconds(value)); });
    connect(antiIdle, &QCheckBox::clicked, this, &TermSetup::OnAntiIdle);
}

void TermSetup::OnAntiIdle(bool on)
{
    Control<QLineEdit>(1130)->setEnabled(on);
    Control<QLineEdit>(1131)->setEnabled(on);
}

void TermSetup::Apply()
{
    // A refused number is told and the record keeps its value.
    TakeNumber(Control<QLineEdit>(1140), 1, 100, g_TermSettings.m_nTermWidth);
    TakeNumber(Control<QLineEdit>(1141), 1, 100, g_TermSettings.m_nTermHeight);
    TakeNumber(Control<QLineEdit>(1130), 0, 10000, g_TermSettings.m_nAntiIdleTime);
    g_TermSettings.m_nHistoryLineLimit = m_pHistory->value();
    g_TermSettings.m_nReturnType = std::max(0, m_pReturn->checkedId());
    g_TermSettings.m_bAntiIdle = IsChecked(Control<QCheckBox>(1113));
    g_TermSettings.m_strAntiIdle = EditText(Control<QLineEdit>(1131), kAntiIdleTextBytes);
    g_TermSettings.m_bHyperBbs = IsChecked(Control<QCheckBox>(1018));
    g_TermSettings.m_nDesktopRefreshTime = m_pRefresh->value();
}

void TermSetup::RestoreDefaults()
{
    Control<QLineEdit>(1140)->setText(QStringLiteral("80"));
    Control<QLineEdit>(1141)->setText(QStringLiteral("24"));
    m_pHistory->setValue(1000);
    m_pReturn->button(0)->setChecked(true);
    Control<QCheckBox>(1113)->setChecked(false);
    Control<QCheckBox>(1018)->setChecked(false);
    Control<QLineEdit>(1130)->setText(QStringLiteral("300"));
    Control<QLineEdit>(1131)->setText(QStringLiteral("\\x00"));
    OnAntiIdle(false);
    m_pRefresh->setValue(100);
}
