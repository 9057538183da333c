#pragma once
// The main program's application object: decides whether this process
// becomes the running program or hands its address to the one that runs,
// finds the folders, and builds the main frame.
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "platform/profile.h"
#include "shell/ui/app_folders.h"
#include "shell/ui/frame_app.h"

class CMainFrame;

class CZELTOApp : public CFrameApp {
public:
    // Reads (and creates) the State switches.
    CZELTOApp();
    ~CZELTOApp() override;
    CZELTOApp(const CZELTOApp&) = delete;
    CZELTOApp& operator=(const CZELTOApp&) = delete;

    // False when this process ends: the address went to the running
    // instance, or a start-up step failed (ExitCode says which).
    bool InitInstance(const std::string& commandLine);
    int ExitCode() const { return m_nExitCode; }
    // The first start-up step: sets the program, Favorites and data folders,
    // or says why it cannot and sets the exit code.
    bool FindFolders();

    bool OneInstance() const { return m_bOneInstance != 0; }
    bool ShowSplash() const override { return m_bShowSplash != 0; }
    bool HasCommandLine() const override { return m_bCommandLine != 0; }
    const std::string& CommandLineAddress() const override { return m_strCommandLine; }
    std::time_t StartTime() const override { return m_startTime; }
    platform::Profile& Profile() { return m_profile; }
    CMainFrame* MainFrame() const { return m_pMainFrame.get(); }

    void OnAppAbout() override;

    // Qt WebEngine ends the whole process when it is started as root with
    // its sandbox on; only the user may turn the sandbox off (the variable
    // QTWEBENGINE_DISABLE_SANDBOX, or --no-sandbox in the engine's flags or
    // on the command line).
    static bool WebEngineCanRun(bool root, const std::string& disableSandbox, const std::string& chromiumFlags,
                                const std::vector<std::string>& arguments);
    // Decided from this process and the web module's file when the object
    // is built.
    bool WebEngineUsable() const override { return m_bWebEngineUsable; }
    void SetWebEngineUsable(bool usable) { m_bWebEngineUsable = usable; }

private:
    bool HandOffToRunningInstance(const std::string& commandLine);

    uint8_t m_bOneInstance = 1;
    uint8_t m_bShowSplash = 1;
    bool m_bWebEngineUsable = true;
    bool m_bWebModuleMissing = false;
    std::string m_strCommandLine;
    int m_bCommandLine = 0;
    std::time_t m_startTime;
    platform::Profile m_profile;
    std::unique_ptr<CMainFrame> m_pMainFrame;
    int m_nExitCode = 0;
};
