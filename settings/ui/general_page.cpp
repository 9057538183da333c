#include "settings/ui/general_page.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLayout>
#include <QRadioButton>
#include <QVBoxLayout>

#include "terminal/term_settings.h"

namespace {

// Check boxes whose clicks reach the record at once.
const std::pair<int, int CTermSettings::*> kImmediate[] = {
    {1013, &CTermSettings::m_bUrlDetect},           {1112, &CTermSettings::m_bSelectAutoCopy},
    {1115, &CTermSettings::m_bConfirmDisconnect},   {1116, &CTermSettings::m_bCopyDeselect},
    {1117, &CTermSettings::m_bConnectionFailedMessage}, {1118, &CTermSettings::m_bDisconnectClearScreen},
    {1119, &CTermSettings::m_bDisconnectCloseWindow}, {1121, &CTermSettings::m_bUrlHighlight},
    {1122, &CTermSettings::m_bUrlSelection},
};

} // namespace

GeneralPage::GeneralPage(QWidget* parent) : CBbsSetup(QString(), QString(), false, parent)
{
    auto* window = new QGroupBox(QString::fromUtf8("終端機視窗"), Body());
    auto* column = new QVBoxLayout(window);
    m_pWindow = new QButtonGroup(this);
    const char* const labels[] = {"預設位置及大小", "上次的位置", "上次的位置及大小"};
    for (int setting = 0; setting < 3; ++setting) {
        auto* radio = new QRadioButton(QString::fromUtf8(labels[setting]), window);
        radio->setObjectName(QString::number(1019 + setting));
        m_pWindow->addButton(radio, setting);
        column->addWidget(radio);
    }
    if (auto* box = qobject_cast<QVBoxLayout*>(Body()->layout()))
        box->insertWidget(box->count() - 1, window);
    if (QAbstractButton* radio = m_pWindow->button(std::clamp(g_TermSettings.m_nWindowSetting, 0, 2)))
        radio->setChecked(true);
    for (auto [id, field] : kImmediate) {
        auto* box = Control<QCheckBox>(id);
        const auto value = field;
        connect(box, &QCheckBox::clicked, this, [value](bool on) { g_TermSettings.*value = on ? 1 : 0; });
    }
}

void GeneralPage::Apply()
{
    StoreLinks();
    g_TermSettings.m_nWindowSetting = std::max(0, m_pWindow->checkedId());
}
