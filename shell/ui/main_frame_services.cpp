// Before any Qt header: the ring's field "slots" is a Qt keyword macro.
#include "shell/address_queue.h"

// The main frame's side of the maker's services: the advertisement and
// version worker, the e-mail sign-up worker and the advertisement pane.
// The workers report through the profile, "AD.html", the address queue and
// posted messages; the frame ends them before it goes.
#include "platform/ui/posted_message.h"
#include "platform/folder_tree_watcher.h"
#include "shell/ui/main_frame.h"
#include "platform/profile.h"
#include "shell/ui/app_folders.h"
#include "shell/web_services.h"

namespace {

// Whether "strVireo" holds an address still to be signed up.
bool HoldsAddress(const std::string& vireo)
{
    return !vireo.empty() && vireo != "0" && vireo != "1";
}

} // namespace

void CMainFrame::StartServiceWorkers()
{
    if (HoldsAddress(m_profile.GetProfileString("Settings", "strVireo")))
        StartRegistration();
    if (!m_bRegFirstStart) {
        WebServiceContext context;
        context.profile = &m_profile;
        context.dataFolder = g_strDataFolder;
        context.postOpenQueued = [this] { platform::PostMessage(this, WM_ZE_OPEN_QUEUED, 0, 0); };
        context.postNewVersion = [this](int n) { platform::PostMessage(this, WM_ZE_NEW_VERSION, uintptr_t(n)); };
        context.cancel = &m_bCancelWorkers;
        m_adThread = std::thread([context] { AdAndVersionThread(context); });
    }
    m_pAdPane->Start(*this, g_strDataFolder + "AD.html", m_bEmbeddedBrowser != 0);
}

void CMainFrame::StartRegistration()
{
    // One sign-up at a time; a second address waits for the next start.
    if (m_registrationThread.joinable())
        return;
    WebServiceContext context;
    context.profile = &m_profile;
    context.dataFolder = g_strDataFolder;
    context.cancel = &m_bCancelWorkers;
    m_registrationThread = std::thread([context] { RegistrationThread(context); });
}

void CMainFrame::StopWorkers()
{
    m_bCancelWorkers = true;
    for (std::thread* worker : {&m_adThread, &m_registrationThread}) {
        if (worker->joinable())
            worker->join();
    }
    if (m_pFavoritesWatcher)
        m_pFavoritesWatcher->Stop();
    if (m_pFavoritesReloader)
        m_pFavoritesReloader->Stop();
}

CWebView* CMainFrame::NewWindowView()
{
    // A link of the pane that opens a window opens a web tab instead.
    return OpenWebAddress(false, true, {}, true, false);
}
