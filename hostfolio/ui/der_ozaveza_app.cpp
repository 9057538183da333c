#include "hostfolio/ui/der_ozaveza_app.h"

#include "hostfolio/bbs_catalog.h"
#include "hostfolio/ui/main_frame.h"
#include "platform/window_class.h"

CDerOzavezaApp::CDerOzavezaApp(CBbsCatalog& catalog) : m_catalog(catalog) {}

CDerOzavezaApp::~CDerOzavezaApp() = default;

bool CDerOzavezaApp::ActivateRunningInstance()
{
    const auto running = platform::WindowClass::Find(kFrameClassName);
    if (!running)
        return false;
    running->ShowWindow(platform::SW_SHOWNORMAL);
    running->BringToFront();
    return true;
}

bool CDerOzavezaApp::InitInstance()
{
    if (ActivateRunningInstance())
        return false;
    m_frame = std::make_unique<CMainFrame>(m_catalog);
    // Two starts at once: the one that lost the class gives way to the other.
    if (!m_frame->RegisterWindowClass()) {
        m_frame.reset();
        ActivateRunningInstance();
        return false;
    }
    m_frame->ActivateFrame();
    return true;
}
