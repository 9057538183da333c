#pragma once
// What the main window and its tab view ask of the program that runs them.
#include <ctime>
#include <string>

class CFrameApp {
public:
    virtual ~CFrameApp() = default;

    virtual bool ShowSplash() const = 0;
    // Without it web addresses go to the desktop's browser.
    virtual bool WebEngineUsable() const = 0;
    virtual std::time_t StartTime() const = 0;
    virtual bool HasCommandLine() const = 0;
    // CP950 bytes, after the classifier.
    virtual const std::string& CommandLineAddress() const = 0;
    virtual void OnAppAbout() = 0;
};

// The running program while its object lives; null where a window is built
// without one.
extern CFrameApp* g_pFrameApp;
