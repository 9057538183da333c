#include "settings/ui/term_page.h"

#include <QButtonGroup>
#include <QLineEdit>
#include <QSpinBox>

#include "terminal/term_settings.h"

TermPage::TermPage(QWidget* parent)
    : TermSetup(QString::fromUtf8(" 終端機"), QString::fromUtf8("終端機相關設定  "), parent)
{
}

void TermPage::Apply()
{
    TakeNumber(Control<QLineEdit>(1140), 1, 100, g_TermSettings.m_nTermWidth);
    TakeNumber(Control<QLineEdit>(1141), 1, 100, g_TermSettings.m_nTermHeight);
    g_TermSettings.m_nHistoryLineLimit = HistoryBox()->value();
    g_TermSettings.m_nReturnType = std::max(0, ReturnTypes()->checkedId());
}
