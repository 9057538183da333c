// The frame's side of the popup and banner blocking lists.
#include "shell/ui/main_frame.h"

#include "platform/ui/posted_message.h"
#include "platform/ui/qt_big5.h"
#include "shell/ui/web_view.h"
#include "shell/ui/app_folders.h"

std::string CMainFrame::ZeltoIniPath()
{
    return g_strDataFolder + "Zelto.ini";
}

void CMainFrame::LoadBanLists()
{
    m_banLists.Load(m_profile, ZeltoIniPath());
    SetBlockingListsSaver([this] { SaveBanLists(); });
}

void CMainFrame::SaveBanLists()
{
    m_banLists.Save(m_profile, ZeltoIniPath());
}

void CMainFrame::AddBanMasks(const std::string& address, const std::string& title)
{
    m_banLists.AddBanMasks(address, title);
}

void CMainFrame::OnBanPage()
{
    auto* web = qobject_cast<CWebView*>(m_pActiveView);
    if (!web)
        return;
    m_banLists.m_bBanAddressString = 1;
    m_banLists.m_bBanTitleString = 1;
    m_banLists.SaveMaskSwitches(m_profile);
    AddBanMasks(web->Url(), platform::Big5FromQString(web->Widget()->windowTitle()));
    // Kept at once: a ban the user asked for survives a crash before exit.
    SaveBanLists();
    platform::PostMessage(this, WM_ZE_CLOSE_VIEW_TAB, reinterpret_cast<uintptr_t>(web->Widget()));
}
