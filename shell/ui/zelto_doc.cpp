// Before any Qt header: the ring's field "slots" is a Qt keyword macro.
#include "shell/address_queue.h"

#include "shell/ui/zelto_doc.h"

#include <algorithm>

#include "platform/server_address.h"
#include "resources/string_table.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/web_view.h"
#include "shell/ui/ze_tab_view.h"
#include "shell/tab_rules.h"
#include "shell/web_services.h"
#include "terminal/ui/termix_view.h"

namespace {

using Enable = CZELTODoc::Enable;
using Check = CZELTODoc::Check;

constexpr char kHostfolioMissing[] = "您尚未安裝ZE任意門,若要執行本程式,請重新安裝Zelto";

// The partner portal's sites and the partner BBS.
constexpr char kPortalHome[] = "http://www.tarnex.example/";
constexpr char kPartnerBbs[] = "telnet://bbs.q3bbs.example";
constexpr const char* kPortalServices[] = {
    "http://mail.tarnex.example/",  // 5451 mail
    "http://home.tarnex.example/",  // 5452 home-page space
    "http://disk.tarnex.example/",  // 5453 web disk
    "http://chat.tarnex.example/",  // 5454 chat
    "http://msg.tarnex.example/",   // 5455 messages
    "http://date.tarnex.example/",  // 5456 dating
};

CWebView* FrontPage(const CMainFrame& frame) { return qobject_cast<CWebView*>(frame.m_pActiveView); }
CTERMIXView* FrontTerminal(const CMainFrame& frame) { return qobject_cast<CTERMIXView*>(frame.m_pActiveView); }

void RunOnTerminal(CMainFrame& frame, int id)
{
    if (CTERMIXView* term = FrontTerminal(frame))
        term->OnCommand(id);
}

void OpenMakerPage(CMainFrame& frame, const char* path)
{
    frame.OpenWebAddress(false, true, platform::ServerUrl(kMakerSiteSetting, kBuiltInMakerSite, path), true, false);
}

const char* MakerPagePath(int id)
{
    switch (id) {
    case 32917: return "/bugs/report2.php";
    case 32916: return "/Download/Download3.html";
    case 32923: return "/Tellafriend/recomm.html";
    case 32959: return "/FAQ/faq.html";
    default: return "/";
    }
}

const char* PortalService(int id)
{
    static constexpr int kIds[] = {5451, 5452, 5453, 5454, 5455, 5456};
    const auto* it = std::find(std::begin(kIds), std::end(kIds), id);
    return kPortalServices[it - std::begin(kIds)];
}

void RunWeb(CMainFrame& frame, int id)
{
    CWebView* page = FrontPage(frame);
    if (!page)
        return;
    switch (id) {
    case 32778: page->Back(); break;
    case 32779: page->Forward(); break;
    case 32781: page->Stop(); break;
    case 32913: page->Trigger(CWebView::Action::Copy); break;
    case 32914: page->Trigger(CWebView::Action::Paste); break;
    case 32915: page->Trigger(CWebView::Action::SelectAll); break;
    default: break;
    }
}

const std::vector<CZELTODoc::Command> kCommands = {
    // File.
    {57601, [](CMainFrame& f, int) { f.OnOpenFile(); }, Enable::Always, Check::None, nullptr},
    {57604, [](CMainFrame& f, int) { f.OnFileSaveAs(); }, Enable::WebIdle, Check::None, nullptr},
    {32863, [](CMainFrame& f, int) { f.OnPrintPage(true); }, Enable::WebIdle, Check::None, nullptr},
    {32903, [](CMainFrame& f, int) { f.OnPrintPage(false); }, Enable::WebIdle, Check::None, nullptr},
    {32980, [](CMainFrame& f, int) { f.OnPrintPreview(); }, Enable::WebIdle, Check::None, nullptr},
    {32866, [](CMainFrame& f, int) { f.OnPageSetup(); }, Enable::WebIdle, Check::None, nullptr},
    {32868, [](CMainFrame& f, int) { f.OnPageProperties(); }, Enable::WebIdle, Check::None, nullptr},
    {32858, [](CMainFrame& f, int) { f.OnExitProgram(); }, Enable::Always, Check::None, nullptr},
    {32874, [](CMainFrame& f, int) { f.OpenWebAddress(true, true, {}, true, false); }, Enable::Always, Check::None,
     nullptr},
    {32873, [](CMainFrame& f, int) { f.OpenTelnetAddress(f.m_strLastBBSAddress, true, {}, true); }, Enable::Always,
     Check::None, nullptr},

    // Web pages.
    {32778, RunWeb, Enable::WebCanGoBack, Check::None, nullptr},
    {32779, RunWeb, Enable::WebCanGoForward, Check::None, nullptr},
    {32781, RunWeb, Enable::WebPage, Check::None, nullptr},
    {32913, RunWeb, Enable::WebPage, Check::None, nullptr},
    {32914, RunWeb, Enable::WebPage, Check::None, nullptr},
    {32915, RunWeb, Enable::WebPage, Check::None, nullptr},
    {32948, [](CMainFrame& f, int) { if (CWebView* p = FrontPage(f)) p->ShowFindBar(); }, Enable::WebPage,
     Check::None, nullptr},
    {32953, [](CMainFrame& f, int) { if (CWebView* p = FrontPage(f)) p->ViewSource(); }, Enable::WebPage,
     Check::None, nullptr},
    {33783, [](CMainFrame& f, int) { f.OpenWebAddress(true, false, {}, true, false); }, Enable::WebPage, Check::None,
     nullptr},
    {32774, [](CMainFrame& f, int) { f.OnRefresh(); }, Enable::ActiveView, Check::None, nullptr},
    {32928, [](CMainFrame& f, int) { f.OpenAddressBarOutside(); }, Enable::Always, Check::None, nullptr},
    {32790, [](CMainFrame& f, int id) { f.SetTextSize(id - 32790); }, Enable::WebPage, Check::TextSize, nullptr},
    {32791, [](CMainFrame& f, int id) { f.SetTextSize(id - 32790); }, Enable::WebPage, Check::TextSize, nullptr},
    {32792, [](CMainFrame& f, int id) { f.SetTextSize(id - 32790); }, Enable::WebPage, Check::TextSize, nullptr},
    {32793, [](CMainFrame& f, int id) { f.SetTextSize(id - 32790); }, Enable::WebPage, Check::TextSize, nullptr},
    {32794, [](CMainFrame& f, int id) { f.SetTextSize(id - 32790); }, Enable::WebPage, Check::TextSize, nullptr},
    {107, [](CMainFrame& f, int) { f.OnBanPage(); }, Enable::WebPage, Check::None, nullptr},
    {32777, nullptr, Enable::Later, Check::None, "no browser options dialog on this platform"},

    // Addresses and input modes.
    {32799, [](CMainFrame& f, int) { f.PresetAddress("bbs://"); }, Enable::Always, Check::None, nullptr},
    {32800, [](CMainFrame& f, int) { f.PresetAddress("http://"); }, Enable::Always, Check::None, nullptr},
    {32804, [](CMainFrame& f, int) { f.PresetAddress("ssh://"); }, Enable::Always, Check::None, nullptr},
    {32854, [](CMainFrame& f, int) { f.FocusAddressBar(); }, Enable::Always, Check::None, nullptr},
    {32801, [](CMainFrame& f, int) { f.OnOpenTabOrQuery(); }, Enable::Always, Check::None, nullptr},
    {32882, [](CMainFrame& f, int) { f.OnBbsConnect(false); }, Enable::Always, Check::None, nullptr},
    {5448, [](CMainFrame& f, int) { f.OnInputModeCommand(1); }, Enable::Always, Check::SearchMode, nullptr},
    {5449, [](CMainFrame& f, int) { f.OnInputModeCommand(2); }, Enable::Always, Check::StockMode, nullptr},
    {32940, [](CMainFrame& f, int) { f.OnQuickConnect(); }, Enable::Always, Check::None, nullptr},
    {32954, [](CMainFrame& f, int) { f.OnClearHistory(); }, Enable::Always, Check::None, nullptr},

    // Tabs.
    {32802, [](CMainFrame& f, int) { f.CloseTab(-1); }, Enable::Always, Check::None, nullptr},
    {32830, [](CMainFrame& f, int) { f.CloseMenuTab(); }, Enable::Always, Check::None, nullptr},
    {32824, [](CMainFrame& f, int) { f.SelectMessageTab(); }, Enable::MessageWaiting, Check::None, nullptr},
    {32835, [](CMainFrame& f, int) { f.SelectTab(f.m_pTabView->GetViewCount() - 1); }, Enable::NotLastTab,
     Check::None, nullptr},
    {32836, [](CMainFrame& f, int) { f.SelectTab(0); }, Enable::NotFirstTab, Check::None, nullptr},
    {32966, [](CMainFrame& f, int) { f.m_pTabView->SortTabs(); }, Enable::Always, Check::None, nullptr},
    {33018, [](CMainFrame& f, int) { f.OnTabManager(); }, Enable::Always, Check::TabManager, nullptr},

    // View.
    {32840, [](CMainFrame& f, int id) { f.ToggleBar(id); }, Enable::Always, Check::StandardBar, nullptr},
    {32842, [](CMainFrame& f, int id) { f.ToggleBar(id); }, Enable::Always, Check::AddressBar, nullptr},
    {59393, [](CMainFrame& f, int id) { f.ToggleBar(id); }, Enable::Always, Check::StatusBar, nullptr},
    {32906, [](CMainFrame& f, int) { f.OnLargeButtons(); }, Enable::Always, Check::LargeButtons, nullptr},
    {32845, [](CMainFrame& f, int) { f.OnFullScreen(); }, Enable::Always, Check::FullScreen, nullptr},
    {32844, [](CMainFrame& f, int) { f.OnWallpaperMode(); }, Enable::Always, Check::Wallpaper, nullptr},
    {32929, [](CMainFrame& f, int id) { f.OnWindowSize(id); }, Enable::WindowSize, Check::None, nullptr},
    {32930, [](CMainFrame& f, int id) { f.OnWindowSize(id); }, Enable::WindowSize, Check::None, nullptr},
    {32931, [](CMainFrame& f, int id) { f.OnWindowSize(id); }, Enable::WindowSize, Check::None, nullptr},
    {32932, [](CMainFrame& f, int id) { f.OnWindowSize(id); }, Enable::WindowSize, Check::None, nullptr},
    {32935, [](CMainFrame& f, int id) { f.OnWindowSize(id); }, Enable::WindowSize, Check::None, nullptr},
    {32934, [](CMainFrame& f, int id) { f.OnWindowSize(id); }, Enable::WindowSize, Check::None, nullptr},
    {32922, [](CMainFrame& f, int) { f.OnShowScrollBar(); }, Enable::Always, Check::ScrollBar, nullptr},
    {32945, [](CMainFrame& f, int) { f.OnSymbolTable(); }, Enable::Always, Check::SymbolPalette, nullptr},

    // Favorites.
    {32855, [](CMainFrame& f, int) { f.OnAddFavorite(); }, Enable::ActiveView, Check::None, nullptr},
    {32856, [](CMainFrame& f, int) { f.OnOrganizeFavorites(); }, Enable::Always, Check::None, nullptr},
    {32963, [](CMainFrame& f, int) { f.SortFavorites(1); }, Enable::Always, Check::SortByName, nullptr},
    {32964, [](CMainFrame& f, int) { f.SortFavorites(0); }, Enable::Always, Check::SortByDate, nullptr},

    // BBS and the portal.
    {32773, [](CMainFrame& f, int) { FrontTerminal(f)->OnBbsDisconnect(); }, Enable::ConnectedTerminal, Check::None,
     nullptr},
    {32884, [](CMainFrame& f, int) { f.OnGoTarnexBbs(); }, Enable::Always, Check::None, nullptr},
    {32883, [](CMainFrame& f, int) { f.QueueAndOpen(kPortalHome, 1); }, Enable::Always, Check::None, nullptr},
    {32881, [](CMainFrame& f, int) { f.QueueAndOpen(kPartnerBbs, 1); }, Enable::Always, Check::None, nullptr},
    {32885, [](CMainFrame& f, int) { f.QueueAndOpen("http://tw.yahoo.com/", 0); }, Enable::Always, Check::None,
     nullptr},
    {32894, [](CMainFrame& f, int) { f.QueueAndOpen("http://www.google.com.tw/", 0); }, Enable::Always, Check::None,
     nullptr},
    {5451, [](CMainFrame& f, int id) { f.QueueAndOpen(PortalService(id), 1); }, Enable::Always, Check::None, nullptr},
    {5452, [](CMainFrame& f, int id) { f.QueueAndOpen(PortalService(id), 1); }, Enable::Always, Check::None, nullptr},
    {5453, [](CMainFrame& f, int id) { f.QueueAndOpen(PortalService(id), 1); }, Enable::Always, Check::None, nullptr},
    {5454, [](CMainFrame& f, int id) { f.QueueAndOpen(PortalService(id), 1); }, Enable::Always, Check::None, nullptr},
    {5455, [](CMainFrame& f, int id) { f.QueueAndOpen(PortalService(id), 1); }, Enable::Always, Check::None, nullptr},
    {5456, [](CMainFrame& f, int id) { f.QueueAndOpen(PortalService(id), 1); }, Enable::Always, Check::None, nullptr},

    // The terminal view's own commands.
    {32783, RunOnTerminal, Enable::TerminalView, Check::None, nullptr},
    {32796, RunOnTerminal, Enable::TerminalView, Check::None, nullptr},
    {32798, RunOnTerminal, Enable::TerminalView, Check::Terminal, nullptr},
    {32805, RunOnTerminal, Enable::TerminalView, Check::Terminal, nullptr},
    {32806, RunOnTerminal, Enable::TerminalView, Check::Terminal, nullptr},
    {32925, RunOnTerminal, Enable::TerminalView, Check::None, nullptr},
    {32926, RunOnTerminal, Enable::TerminalView, Check::None, nullptr},
    {32968, RunOnTerminal, Enable::TerminalView, Check::None, nullptr},
    {32969, RunOnTerminal, Enable::TerminalView, Check::None, nullptr},
    {33777, RunOnTerminal, Enable::TerminalView, Check::None, nullptr},
    {33779, RunOnTerminal, Enable::TerminalView, Check::None, nullptr},
    {33781, RunOnTerminal, Enable::TerminalView, Check::None, nullptr},
    {33782, RunOnTerminal, Enable::TerminalView, Check::None, nullptr},
    {33788, RunOnTerminal, Enable::TerminalView, Check::None, nullptr},
    {33791, RunOnTerminal, Enable::TerminalView, Check::Terminal, nullptr},
    {33792, RunOnTerminal, Enable::TerminalView, Check::Terminal, nullptr},
    {33793, RunOnTerminal, Enable::TerminalView, Check::Terminal, nullptr},
    {33794, RunOnTerminal, Enable::TerminalView, Check::Terminal, nullptr},
    {57607, RunOnTerminal, Enable::TerminalView, Check::None, nullptr},
    {57608, RunOnTerminal, Enable::TerminalView, Check::None, nullptr},
    {57609, RunOnTerminal, Enable::TerminalView, Check::None, nullptr},
    {32795, RunOnTerminal, Enable::TerminalView, Check::None, nullptr},
    {33796, RunOnTerminal, Enable::TerminalView, Check::None, nullptr},

    // Settings.
    {32971, [](CMainFrame& f, int) { f.OnSettings(); }, Enable::Always, Check::None, nullptr},
    {32911, [](CMainFrame& f, int) { f.OnSettings(); }, Enable::Always, Check::None, nullptr},
    {32776, [](CMainFrame& f, int) { f.OnBbsSettings(); }, Enable::Always, Check::None, nullptr},
    {32775, [](CMainFrame& f, int) { f.OnBackgroundBrightness(); }, Enable::Always, Check::None, nullptr},
    {32974, [](CMainFrame& f, int) { f.OnKeyboardStrings(); }, Enable::Always, Check::None, nullptr},
    {33778, [](CMainFrame& f, int) { f.OnChooseFont(); }, Enable::Always, Check::None, nullptr},
    {32920, [](CMainFrame& f, int) { f.OnSetDefaultBrowser(); }, Enable::Always, Check::None, nullptr},

    // Programs and help.
    {32970, [](CMainFrame& f, int) { f.RunCompanion("inkboard", LoadResourceString(5447)); }, Enable::Always, Check::None, nullptr},
    {33027, [](CMainFrame& f, int) { f.RunCompanion("hostfolio", kHostfolioMissing); }, Enable::Always,
     Check::None, nullptr},
    {32912, [](CMainFrame& f, int) { f.OpenHelpPage("index.html"); }, Enable::Always, Check::None, nullptr},
    {32924, [](CMainFrame& f, int) { f.OpenHelpPage("Hotkey.html"); }, Enable::Always, Check::None, nullptr},
    {32947, [](CMainFrame& f, int id) { OpenMakerPage(f, MakerPagePath(id)); }, Enable::Always, Check::None, nullptr},
    {32917, [](CMainFrame& f, int id) { OpenMakerPage(f, MakerPagePath(id)); }, Enable::Always, Check::None, nullptr},
    {32916, [](CMainFrame& f, int id) { OpenMakerPage(f, MakerPagePath(id)); }, Enable::Always, Check::None, nullptr},
    {32923, [](CMainFrame& f, int id) { OpenMakerPage(f, MakerPagePath(id)); }, Enable::Always, Check::None, nullptr},
    {32959, [](CMainFrame& f, int id) { OpenMakerPage(f, MakerPagePath(id)); }, Enable::Always, Check::None, nullptr},
    {57664, [](CMainFrame& f, int) { f.OnAppAbout(); }, Enable::Always, Check::None, nullptr},
    // Items that only tell the user something.
    {32921, nullptr, Enable::Always, Check::None, nullptr},
    {32927, nullptr, Enable::Always, Check::None, nullptr},
    {32965, nullptr, Enable::Always, Check::None, nullptr},
    {33790, nullptr, Enable::Always, Check::None, nullptr},
};

} // namespace

const std::vector<CZELTODoc::Command>& CZELTODoc::Commands()
{
    return kCommands;
}

const CZELTODoc::Command* CZELTODoc::Find(int id)
{
    const auto it = std::find_if(kCommands.begin(), kCommands.end(), [id](const Command& c) { return c.id == id; });
    return it == kCommands.end() ? nullptr : &*it;
}

bool CZELTODoc::IsEnabled(int id) const
{
    const Command* command = Find(id);
    return command && IsEnabled(*command);
}

bool CZELTODoc::IsEnabled(const Command& command) const
{
    const CMainFrame& f = m_frame;
    const CWebView* page = FrontPage(f);
    const int count = f.m_pTabView ? f.m_pTabView->GetViewCount() : 0;
    const int current = f.IndexOfView(f.m_pActiveView);
    switch (command.enable) {
    case Enable::Always: return true;
    case Enable::WebPage: return page != nullptr;
    case Enable::WebCanGoBack: return page && page->CanGoBack();
    case Enable::WebCanGoForward: return page && page->CanGoForward();
    case Enable::WebIdle: return page && page->Progress() >= 100;
    case Enable::ActiveView: return f.m_pActiveView != nullptr;
    case Enable::MessageWaiting: return f.m_bMessageWaiting != 0;
    case Enable::NotLastTab: return count > 0 && current != count - 1;
    case Enable::NotFirstTab: return count > 0 && current != 0;
    case Enable::WindowSize: return !f.m_bFullScreen && f.ScreenWidth() >= CMainFrame::WindowSizeFor(command.id).width();
    case Enable::ConnectedTerminal: {
        const CTERMIXView* term = FrontTerminal(f);
        return term && term->GetState() != kTermIdle;
    }
    case Enable::TerminalView: {
        const CTERMIXView* term = FrontTerminal(f);
        return term && term->IsCommandEnabled(command.id);
    }
    case Enable::Later: return false;
    }
    return false;
}

std::optional<bool> CZELTODoc::IsChecked(int id) const
{
    const Command* command = Find(id);
    if (!command)
        return std::nullopt;
    const CMainFrame& f = m_frame;
    switch (command->check) {
    case Check::None: return std::nullopt;
    case Check::AddressBar: return f.m_bStateAddressBar != 0;
    case Check::StatusBar: return f.m_bStateStatusBar != 0;
    case Check::StandardBar: return f.m_bStateStandardBar != 0;
    case Check::Wallpaper: return f.m_bWallpaperMode != 0;
    case Check::FullScreen: return f.m_bFullScreen != 0;
    case Check::LargeButtons: return f.m_bStateShowToolBarFont != 0;
    case Check::SortByName: return f.m_bFavoriteSort == 1;
    case Check::SortByDate: return f.m_bFavoriteSort == 0;
    case Check::SearchMode: return f.m_nInputMode == 1;
    case Check::StockMode: return f.m_nInputMode == 2;
    case Check::TextSize: return f.m_nWebTextSize == id - 32790;
    case Check::ScrollBar: return f.m_bShowScrollBar != 0;
    case Check::SymbolPalette: return !f.SymbolsClosed();
    case Check::TabManager: return f.m_pTabView && f.m_pTabView->Panel()->width() > 0;
    case Check::Terminal: {
        const CTERMIXView* term = FrontTerminal(f);
        return term ? term->IsCommandChecked(id) : std::nullopt;
    }
    }
    return std::nullopt;
}

bool CZELTODoc::OnCommand(int id) const
{
    const Command* command = Find(id);
    if (!command || !IsEnabled(*command))
        return false;
    if (command->run)
        command->run(m_frame, id);
    return true;
}
