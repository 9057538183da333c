#include "settings/ui/setup_sheet.h"

#include <QHBoxLayout>
#include <QTabWidget>
#include <QVBoxLayout>

#include "settings/ui/app_page.h"
#include "settings/ui/chinese_page.h"
#include "settings/ui/display_page.h"
#include "settings/ui/general_page.h"
#include "settings/ui/icon_button.h"
#include "settings/ui/misc_page.h"
#include "settings/ui/network_page.h"
#include "settings/ui/term_page.h"
#include "settings/ui/terminal_tabs.h"
#include "terminal/term_settings.h"

SetupSheet::SetupSheet(QWidget* parent, int startPage) : QDialog(parent)
{
    setWindowTitle(QString::fromUtf8("設定"));
    auto* column = new QVBoxLayout(this);
    m_pTabs = new QTabWidget(this);
    column->addWidget(m_pTabs, 1);
    m_pages = {new GeneralPage(m_pTabs),
               new DisplayPage(QString(), QString(), m_pTabs),
               new ChinesePage(QString(), QString(), m_pTabs),
               new AppPage(QString(), QString(), m_pTabs),
               new NetworkPage(QString(), QString(), m_pTabs),
               new MiscPage(m_pTabs),
               new TermPage(m_pTabs)};
    const char* const labels[] = {"一般", "顯示方式", "全型", "應用程式", "連線", "其他", "終端機"};
    for (int index = 0; index < kPageCount; ++index)
        m_pTabs->addTab(m_pages[size_t(index)], QString::fromUtf8(labels[index]));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_pOk = new CIconButton(QStringLiteral("OK"), this);
    auto* cancel = new CIconButton(QStringLiteral("Cancel"), this);
    for (CIconButton* button : {m_pOk, cancel}) {
        button->SetOwnerDraw();
        button->setMinimumSize(88, 26);
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    column->addLayout(buttons);
    connect(m_pOk, &QPushButton::clicked, this, &SetupSheet::accept);
    connect(cancel, &QPushButton::clicked, this, &SetupSheet::reject);
    connect(m_pTabs, &QTabWidget::currentChanged, this, [this](int index) {
        if (index >= 0)
            m_shown[size_t(index)] = true;
    });
    m_pTabs->setCurrentIndex(std::clamp(startPage, 0, kPageCount - 1));
    m_shown[size_t(m_pTabs->currentIndex())] = true;
}

void SetupSheet::accept()
{
    for (int index = 0; index < kPageCount; ++index)
        if (m_shown[size_t(index)])
            m_pages[size_t(index)]->OnOK();
    QDialog::accept();
}

void SetupSheet::StoreAndRefresh(CTerminalTabs& tabs)
{
    g_TermSettings.SaveAll();
    ApplySettingsToTerminals(tabs);
}
