#pragma once
// The application: one instance only, found by the frame's window class.
#include <memory>

class CBbsCatalog;
class CMainFrame;

class CDerOzavezaApp {
public:
    explicit CDerOzavezaApp(CBbsCatalog& catalog);
    ~CDerOzavezaApp();

    // Brings a running Hostfolio forward; true when there was one.
    static bool ActivateRunningInstance();
    // Builds and shows the frame; false when this instance is to end.
    bool InitInstance();
    CMainFrame* MainFrame() const { return m_frame.get(); }

private:
    CBbsCatalog& m_catalog;
    std::unique_ptr<CMainFrame> m_frame;
};
