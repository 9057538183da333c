// Before any Qt header: the ring's field "slots" is a Qt keyword macro.
#include "shell/address_queue.h"

#include "shell/ui/zelto_app.h"

#include <QApplication>
#include <algorithm>
#include <filesystem>
#include <sstream>
#include <unistd.h>

#include "platform/big5.h"
#include "platform/folders.h"
#include "platform/message_box.h"
#include "platform/registry.h"
#include "platform/window_class.h"
#include "shell/address_classification.h"
#include "shell/tab_rules.h"
#include "shell/ui/about_dlg.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/web_module_loader.h"
#include "shell/ui/ze_tab_view.h"

std::string g_strProgramFolder;
std::string g_strFavoritesFolder;
std::string g_strDataFolder;
std::string g_strIdentityId;
CFrameApp* g_pFrameApp = nullptr;

namespace {

// A one-byte switch under the State key; a missing one is created as 1.
uint8_t ReadStateSwitch(platform::HKEY key, const char* name)
{
    uint8_t value = 0;
    uint32_t size = 1;
    uint32_t type = 0;
    if (key && platform::RegQueryValueEx(key, name, &type, &value, &size) == platform::ERROR_SUCCESS && size == 1)
        return value;
    value = 1;
    if (key)
        platform::RegSetValueEx(key, name, platform::REG_BINARY, &value, 1);
    return 1;
}

void SilenceNavigationSound(const char* event)
{
    platform::HKEY key = nullptr;
    const std::string path = std::string("AppEvents\\Schemes\\Apps\\Explorer\\") + event + "\\.current";
    if (platform::RegCreateKeyEx(platform::HKEY_CURRENT_USER, path, &key) != platform::ERROR_SUCCESS)
        return;
    const uint8_t empty = 0;
    platform::RegSetValueEx(key, "", platform::REG_SZ, &empty, 1);
    platform::RegCloseKey(key);
}

std::string ReadIdentityId()
{
    std::string id;
    platform::HKEY key = nullptr;
    if (platform::RegOpenKeyEx(platform::HKEY_CURRENT_USER, "Identities", &key) == platform::ERROR_SUCCESS) {
        uint8_t data[261] = {};
        uint32_t size = 260;
        uint32_t type = 0;
        if (platform::RegQueryValueEx(key, "Default User ID", &type, data, &size) == platform::ERROR_SUCCESS) {
            for (uint32_t i = 0; i < size && data[i]; ++i) {
                if (data[i] != '{' && data[i] != '}' && data[i] != '-')
                    id += char(data[i]);
            }
        }
        platform::RegCloseKey(key);
    }
    return id.empty() ? std::string(32, '0') : id;
}

std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

} // namespace

bool CZELTOApp::WebEngineCanRun(bool root, const std::string& disableSandbox, const std::string& chromiumFlags,
                                const std::vector<std::string>& arguments)
{
    if (!root || (!disableSandbox.empty() && disableSandbox != "0"))
        return true;
    std::istringstream flags(chromiumFlags);
    for (std::string flag; flags >> flag;) {
        if (flag == "--no-sandbox")
            return true;
    }
    return std::find(arguments.begin(), arguments.end(), "--no-sandbox") != arguments.end();
}

CZELTOApp::CZELTOApp() : m_startTime(std::time(nullptr)), m_profile(kMakerName, "Zelto")
{
    g_pFrameApp = this;
    platform::HKEY state = nullptr;
    if (platform::RegOpenKeyEx(platform::HKEY_CURRENT_USER, "Software\\Zelto\\State", &state) != platform::ERROR_SUCCESS)
        platform::RegCreateKeyEx(platform::HKEY_CURRENT_USER, "Software\\Zelto\\State", &state);
    m_bOneInstance = ReadStateSwitch(state, "OneZELTO");
    m_bShowSplash = ReadStateSwitch(state, "ShowSplash");
    if (state)
        platform::RegCloseKey(state);
    std::vector<std::string> arguments;
    if (QCoreApplication::instance()) {
        for (const QString& argument : QCoreApplication::arguments())
            arguments.push_back(argument.toStdString());
    }
    m_bWebEngineUsable = WebEngineCanRun(::geteuid() == 0 || ::getuid() == 0,
                                         Environment("QTWEBENGINE_DISABLE_SANDBOX"),
                                         Environment("QTWEBENGINE_CHROMIUM_FLAGS"), arguments);
    m_bWebModuleMissing = !WebModulePresent();
    if (m_bWebModuleMissing)
        m_bWebEngineUsable = false;
    SilenceNavigationSound("Navigating");
    SilenceNavigationSound("ActivatingDocument");
}

CZELTOApp::~CZELTOApp()
{
    m_pMainFrame.reset();
    if (g_pFrameApp == this)
        g_pFrameApp = nullptr;
}

bool CZELTOApp::HandOffToRunningInstance(const std::string& commandLine)
{
    const std::optional<platform::WindowClass> running = platform::WindowClass::Find(kFrameClassName);
    if (!running)
        return false;
    const std::optional<platform::WindowRect> rect = running->GetWindowRect();
    const bool queued = CommandLineFitsHandOff(commandLine) && PushAddressRequest(commandLine);
    running->BringToFront();
    running->ShowWindow(rect && ShowRunningWindowMaximized(rect->left, rect->top) ? platform::SW_MAXIMIZE
                                                                                    : platform::SW_SHOWNORMAL);
    if (queued)
        running->PostMessage(WM_ZE_OPEN_QUEUED, 1, 1);
    return true;
}

bool CZELTOApp::FindFolders()
{
    g_strProgramFolder = platform::ProgramFolder();
    g_strFavoritesFolder = platform::FavoritesFolder();
    // A damaged settings file was kept aside and what it held recovered: say so once.
    for (const std::string& problem : platform::TakeRegistryProblems())
        platform::ShowMessageBox(problem, "Zelto", platform::MessageBoxType::Ok, platform::MessageBoxIcon::Warning);
    std::error_code error;
    if (g_strFavoritesFolder.empty() || !std::filesystem::is_directory(g_strFavoritesFolder, error)) {
        // Without it there is nowhere to keep the session and the lists.
        platform::ShowMessageBox(platform::Utf8ToBig5("找不到「我的最愛」資料夾，也無法建立，Zelto 無法啟動。"),
                                 "Zelto", platform::MessageBoxType::Ok, platform::MessageBoxIcon::Error);
        g_strFavoritesFolder = g_strProgramFolder;
        m_nExitCode = 2;
        return false;
    }
    g_strDataFolder = platform::DataFolder();
    return true;
}

bool CZELTOApp::InitInstance(const std::string& commandLine)
{
    if (!FindFolders())
        return false;
    g_strIdentityId = ReadIdentityId();

    if (m_bOneInstance && HandOffToRunningInstance(commandLine))
        return false;

    if (!commandLine.empty()) {
        m_strCommandLine = commandLine;
        ClassifyAddress(m_strCommandLine, 1);
        m_bCommandLine = 1;
    }

    m_pMainFrame = std::make_unique<CMainFrame>(m_profile);
    // Two first starts racing: the later one still runs, unreachable by class.
    m_pMainFrame->RegisterWindowClass();
    m_pMainFrame->m_pTabView->OnInitialUpdate();
    m_pMainFrame->CloseSplash();
    // The process has no show command of its own here: 1, normal.
    m_pMainFrame->RestorePlacement(1);
    if (!m_bWebEngineUsable) {
        platform::ShowMessageBox(platform::Utf8ToBig5(std::string(m_bWebModuleMissing ? "Zelto 找不到網頁模組 libzelto_web.so，"
                                                                                      : "Zelto 以 root 身分執行，")
                                                      + "內建瀏覽器無法啟動；網頁將改以桌面的預設瀏覽器開啟。"),
                                 "Zelto", platform::MessageBoxType::Ok, platform::MessageBoxIcon::Information);
    }
    return true;
}

void CZELTOApp::OnAppAbout()
{
    CAboutDlg about(m_pMainFrame.get());
    about.exec();
}
