// The frame's answers to the Tab Manager's tree and to its tab view.
// Before any Qt header: the ring's field "slots" is a Qt keyword macro.
#include "shell/address_queue.h"

#include "shell/ui/main_frame.h"

#include <QTabBar>

#include "platform/ui/posted_message.h"
#include "resources/menu_resources.h"
#include "shell/favorites_folder.h"
#include "shell/ui/frame_app.h"
#include "shell/ui/web_view.h"
#include "shell/ui/ze_tab_view.h"

void CMainFrame::OpenAddress(const std::string& address)
{
    OpenAddress(true, address, true);
}

void CMainFrame::OpenWebPage(const std::string& address)
{
    OpenWebAddress(false, true, address, true, false);
}

void CMainFrame::OpenFavoritesGroup(const std::string& folder)
{
    ::OpenFavoritesGroup(folder, 0, m_bEmbeddedBrowser != 0,
                         [this](const std::string& url) { OpenAddress(true, url, true); });
}

void CMainFrame::MoveTab(int from, int to)
{
    m_pTabView->MoveTab(from, to);
}

void CMainFrame::ReloadTab(int index)
{
    if (auto* web = qobject_cast<CWebView*>(m_pTabView->GetView(index)))
        web->Reload();
}

int CMainFrame::TabCount() const
{
    return m_pTabView->GetViewCount();
}

std::string CMainFrame::TabAddress(int index) const
{
    return GetViewAddress(m_pTabView->GetView(index));
}

bool CMainFrame::IsWebTab(int index) const
{
    return qobject_cast<CWebView*>(m_pTabView->GetView(index)) != nullptr;
}

void CMainFrame::FavoritesChanged()
{
    platform::PostMessage(this, WM_ZE_FAVORITES_CHANGED);
}

QWidget* CMainFrame::TabStrip() const
{
    return m_pTabView->TabCtrl();
}

QWidget* CMainFrame::ActivePage() const
{
    return m_pActiveView;
}

void CMainFrame::FocusActivePage()
{
    if (m_pActiveView)
        m_pActiveView->setFocus();
}

void CMainFrame::SetActiveView(QWidget* page)
{
    m_pActiveView = page;
}

void CMainFrame::OnTabActivated()
{
    LockAddressEdits(true);
    HideTabList();
}

QMenu* CMainFrame::BuildTabMenu(QWidget* parent)
{
    return BuildPopupMenu(LoadResourceMenu(kMenuTab).front(), parent);
}

void CMainFrame::PostOpenQueued(bool go)
{
    platform::PostMessage(this, WM_ZE_OPEN_QUEUED, go ? 1 : 0, 0);
}

bool CMainFrame::EmbeddedBrowser() const
{
    return m_bEmbeddedBrowser != 0;
}

platform::Profile& CMainFrame::Profile()
{
    return m_profile;
}

CTabViewHost::StartSettings CMainFrame::GetStartSettings() const
{
    StartSettings start;
    start.firstStart = m_bRegFirstStart != 0;
    if (g_pFrameApp && g_pFrameApp->HasCommandLine())
        start.commandLine = g_pFrameApp->CommandLineAddress();
    start.oneTab = m_bStateStartWithOneTab != 0;
    start.oneTabType = m_bStateStartOneTabType;
    start.multiTabType = m_bStateStartMultiTabType;
    start.multiTabFolder = m_strStateStartMultiTabFolder;
    return start;
}

void CMainFrame::EndFirstStart()
{
    m_bRegFirstStart = 0;
}

void CMainFrame::PrepareTabs()
{
    CreateTabList();
    m_pTabView->SetImageList({TabImage(0), TabImage(1), TabImage(2), TabImage(3)});
}

void CMainFrame::StartWithOneTabNextTime()
{
    m_bStateStartWithOneTab = 1;
}
