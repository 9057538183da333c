#include "settings/ui/settings_page.h"

#include <QVBoxLayout>

#include "settings/ui/page_banner.h"

namespace {

constexpr COLORREF kBannerLeft = 0x64D296;
constexpr COLORREF kBannerRight = 0x96FA96;

} // namespace

CSettingsPage::CSettingsPage(const QString& title, const QString& subtitle, QWidget* parent)
    : QWidget(parent), m_strTitle(title), m_strSubtitle(subtitle)
{
    m_pLayout = new QVBoxLayout(this);
    m_pLayout->setContentsMargins(0, 0, 0, 0);
    m_pLayout->setSpacing(6);
    m_pBody = new QWidget(this);
    // Group titles in the pages' orange (COLORREF 0xFF8000).
    m_pBody->setStyleSheet(QStringLiteral("QGroupBox::title { color: #0080FF; }"));
    m_pLayout->addWidget(m_pBody, 1);
}

void CSettingsPage::ShowBanner()
{
    if (m_pBanner)
        return;
    m_pBanner = new CPageBanner(m_strTitle, this);
    m_pBanner->SetColors(kBannerLeft, kBannerRight);
    m_pBanner->SetSubtitle(m_strSubtitle);
    m_pBanner->SetWidth(width());
    m_pLayout->insertWidget(0, m_pBanner);
    m_pBanner->show();
}

void CSettingsPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_pBanner)
        m_pBanner->SetWidth(width());
}
