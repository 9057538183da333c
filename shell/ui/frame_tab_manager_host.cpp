#include "shell/ui/frame_tab_manager_host.h"

#include <QTabBar>

#include "platform/ui/posted_message.h"
#include "shell/favorites_folder.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/web_view.h"
#include "shell/ui/ze_tab_view.h"

void CFrameTabManagerHost::OpenAddress(const std::string& address)
{
    m_frame.OpenAddress(true, address, true);
}

void CFrameTabManagerHost::OpenWebPage(const std::string& address)
{
    m_frame.OpenWebAddress(false, true, address, true, false);
}

void CFrameTabManagerHost::OpenFavoritesGroup(const std::string& folder)
{
    ::OpenFavoritesGroup(folder, 0, m_frame.m_bEmbeddedBrowser != 0,
                         [this](const std::string& url) { m_frame.OpenAddress(true, url, true); });
}

void CFrameTabManagerHost::SelectTab(int index)
{
    m_frame.SelectTab(index);
}

void CFrameTabManagerHost::CloseTab(int index)
{
    m_frame.CloseTab(index);
}

void CFrameTabManagerHost::MoveTab(int from, int to)
{
    m_frame.m_pTabView->MoveTab(from, to);
}

void CFrameTabManagerHost::ReloadTab(int index)
{
    if (auto* web = qobject_cast<CWebView*>(m_frame.m_pTabView->GetView(index)))
        web->Reload();
}

int CFrameTabManagerHost::TabCount() const
{
    return m_frame.m_pTabView->GetViewCount();
}

std::string CFrameTabManagerHost::TabAddress(int index) const
{
    return m_frame.GetViewAddress(m_frame.m_pTabView->GetView(index));
}

bool CFrameTabManagerHost::IsWebTab(int index) const
{
    return qobject_cast<CWebView*>(m_frame.m_pTabView->GetView(index)) != nullptr;
}

void CFrameTabManagerHost::FavoritesChanged()
{
    platform::PostMessage(&m_frame, WM_ZE_FAVORITES_CHANGED);
}

QWidget* CFrameTabManagerHost::TabStrip() const
{
    return m_frame.m_pTabView->TabCtrl();
}

QWidget* CFrameTabManagerHost::ActivePage() const
{
    return m_frame.m_pActiveView;
}

void CFrameTabManagerHost::FocusActivePage()
{
    if (m_frame.m_pActiveView)
        m_frame.m_pActiveView->setFocus();
}
