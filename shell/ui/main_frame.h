#pragma once
// The main window: menus, toolbars, address bar, status bar and the tab
// view; the one entry through which every address is opened; the tab keys
// and the closing of tabs.
#include <QMainWindow>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "shell/ban_lists.h"
#include "shell/favorites_reloader.h"
#include "shell/typed_history.h"
#include "shell/ui/ad_pane.h"
#include "shell/ui/address_bar_host.h"
#include "shell/ui/input_bar_dlg.h"
#include "shell/ui/page_composition.h"
#include "shell/ui/symbol_palette_host.h"
#include "shell/ui/tab_manager_host.h"
#include "shell/ui/tab_view_host.h"
#include "shell/ui/web_view_host.h"
#include "terminal/ui/termix_view.h"

class CAddressCombo;
class CFavoritesMenu;
class CAddressList;
class CWebModule;
class CWebView;
class CSplashDlg;
class CSymbolDlg;
class CSearchDlg;
class CTabListDlg;
class CStockDlg;
class CTermColorProfile;
class CZETabView;
class CZELTODoc;
class QPrinter;
struct LogFont;
struct WindowPlacement;
class QAction;
class QKeyEvent;
class QKeySequence;
class QLabel;
class QMenu;
class QProgressBar;
class QToolBar;
class QToolButton;
struct MenuItemDef;
struct ToolButtonDef;

namespace platform {
class FolderTreeWatcher;
class Profile;
class WindowClassServer;
}

// Another program (or a test) asks the window to close as the user would.
inline constexpr uint32_t WM_CLOSE = 0x0010;
inline constexpr uint32_t WM_ZE_CLOSE_TAB = 9024;
inline constexpr uint32_t WM_ZE_CLOSE_VIEW_TAB = 9025;
inline constexpr uint32_t WM_ZE_FAVORITES_CHANGED = 7024;
inline constexpr uint32_t WM_ZE_PASTE_ANSI = 8801;
inline constexpr uint32_t WM_ZE_NEW_VERSION = 11022;
// The terminal view's ANSI colour paste.
inline constexpr int kCommandPasteAnsi = 32969;

class CMainFrame : public QMainWindow,
                   public CTERMIXView::Host,
                   public CInputBarDlg::Host,
                   public CAdPane::Host,
                   public CAddressBarHost,
                   public CSymbolPaletteHost,
                   public CTabManagerHost,
                   public CTabViewHost,
                   public CWebViewHost {
    Q_OBJECT
public:
    explicit CMainFrame(platform::Profile& profile);
    ~CMainFrame() override;

    // Serves the "ZELTOCLASS" window class; false when another process does.
    bool RegisterWindowClass();

    // Settings the settings pages edit directly (profile section "Settings").
    int m_bStateAddressOpenInNew = 0;
    int m_bStateWWWClickFocusToNew = 0;
    int m_bStateBBSClickFocusToNew = 0;
    int m_bStateWWWPopupFocusToNew = 0;
    int m_bStateWWWFocusToMsgCome = 0;
    int m_bStateBBSFocusToMsgCome = 0;
    int m_bStateAllUseZelto = 1;
    int m_bStateAddressDefaultOpen = 1;
    int m_bStateStartWithFullScreen = 0;
    int m_bStateStartWithOneTab = 0;
    int m_bStateStartOneTabType = 1;
    int m_bStateStartMultiTabType = 1;
    std::string m_strStateStartMultiTabFolder;
    int m_bRegFirstStart = 1;
    int m_bFavoriteSort = 1;
    int m_bConfirmDelView = 1;
    int m_dwTarnexClick = 0;
    int m_bStateShowToolBarFont = 1;
    int m_bStateAddressBar = 1;
    int m_bStateStatusBar = 1;
    int m_bStateStandardBar = 1;
    int m_bShowScrollBar = 1;
    std::string m_strLastBBSAddress; // CP950 bytes

    int m_bEmbeddedBrowser = 1;
    int m_bMessageWaiting = 0;
    int m_nInputMode = 0;
    int m_bFullScreen = 0;
    int m_bWallpaperMode = 0;
    int m_nWebTextSize = 2;

    CZETabView* m_pTabView = nullptr;
    QWidget* m_pActiveView = nullptr;

    // Address dispatch. Addresses are CP950 bytes. OpenAddress returns -1
    // for an empty address, 0 telnet or the default connection, 1 SSH, 2 the
    // default web page, 3/4/5 web.
    int OpenAddress(bool newTab, const std::string& address, bool go) override;
    CWebView* OpenWebAddress(bool home, bool newTab, const std::string& address, bool activate, bool external);
    CTERMIXView* OpenTelnetAddress(const std::string& address, bool newTab, const std::string& title, bool go);
    CTERMIXView* OpenSshAddress(const std::string& address, bool newTab, const std::string& title, bool go);
    CTERMIXView* OpenTerminal(const std::string& host, int port, bool newTab, const std::string& title, bool go,
                              bool ssh);
    void SetAddressBarText(const std::string& text, bool keepFocus) override;
    void OnBbsConnect(bool newTab);

    // Tabs.
    void SelectTab(int index) override;
    int IndexOfView(const QWidget* view) const override;
    void UpdateTabItem(int index, int image);
    void SetTabTip(int index, const std::string& address);
    void RefreshTabItem(int index) override;
    // The frame-wide tab keys; true when the event was used.
    bool HandleTabKeys(QObject* target, QEvent* event) override;
    // -1 is the current tab.
    void CloseTab(int index) override;
    void DoCloseTab(int index);
    std::string GetViewAddress(const QWidget* view) const override;
    void ReactivateCurrentTab() override;
    void LockAddressEdits(bool locked) override;

    // Reports of the terminal views.
    void SetTerminalState(CTERMIXView* view, int state) override;
    void ShowConnectingTime(int seconds, CTERMIXView* view) override;
    void ShowOnlineTime(int minutes, CTERMIXView* view) override;
    void NotifyMessageCome(QWidget* view) override;
    void CommandStateChanged() override { RequestCommandUiUpdate(); }
    CTermColorProfile* ColorProfile() override { return m_pColorProfile.get(); }
    bool ShowsScrollBar() const override { return m_bShowScrollBar != 0; }
    // A web link clicked in a terminal: a new web tab, in front when
    // "bStateBBSClickFocusToNew" is set.
    // The terminal's dialogs.
    bool RunLineInput(QWidget* view, std::string* text) override;
    QWidget* CreateTextComposer(CTERMIXView* view) override;
    bool ChoosePicture(QWidget* view, const std::string& current, std::string* chosen, int* layout) override;
    void OpenLinkAddress(const std::string& address) override
    {
        OpenWebAddress(false, true, address, m_bStateBBSClickFocusToNew != 0, false);
    }

    // Bars.
    void UpdateUiForActiveView();
    void EnterFullScreen();
    void LeaveFullScreen();
    // 0 the address bar, 1 the search bar, 2 the stock bar over it.
    void SetInputMode(int mode) override;
    void OpenQueuedInNewTab(const std::string& address) override { QueueAndOpen(address, 1); }
    CSearchDlg* SearchBar() const { return m_pSearchDlg; }
    CStockDlg* StockBar() const { return m_pStockDlg; }
    void OnQuickConnect();
    // Shows the Tab Manager panel at its last width, or hides it.
    void OnTabManager();
    void OnBackgroundBrightness();
    // Ctrl+Ins: the search bar's query in search mode, else the address in a new tab.
    void OnOpenTabOrQuery();
    // Toolbar labels on or off; a screen under 1024 wide gets a 13-pixel font.
    void SetBarFont(bool showText);
    static int GetBrowserVersionClass();
    bool IsWebLayout() const { return m_bWebLayout != 0; }
    // The menu id in the menu bar (153 terminal, 212 web).
    int CurrentMenuId() const { return m_nCurrentMenu; }
    int StatusPaneCount() const;
    QString StatusPaneText(int pane) const;
    QLabel* StatusPane(int pane) const;
    CAddressCombo* AddressBar() const { return m_pAddressBar; }
    CAddressCombo* FullScreenAddressBar() const { return m_pFullScreenAddressBar; }
    QWidget* ActiveView() const override { return m_pActiveView; }

    // Bands of the standard and the full-screen rebar, by band id.
    enum class Rebar { Standard, FullScreen };
    static constexpr int kBandAddress = 1;
    static constexpr int kBandTerminal = 2;
    static constexpr int kBandWeb = 3;
    static constexpr int kBandFiller = 10;
    bool IsBandShown(Rebar rebar, int band) const;
    QToolBar* StandardRebar() const { return m_pStandardRebar; }
    QToolBar* AddressRebar() const { return m_pAddressToolbar; }
    QToolBar* FullScreenRebar() const { return m_pFullScreenRebar; }
    // The window rectangle kept while in full screen.
    QRect RectBeforeFullScreen() const { return m_rcBeforeFullScreen; }

    // The pieces placed now and filled by later work.
    CAdPane* AdPane() const { return m_pAdPane; }
    void LayoutAdPane(bool size);
    void ShowAdPane(bool show);
    CSplashDlg* Splash() const { return m_pSplash; }
    void CloseSplash();
    CSymbolDlg* SymbolDlg() const { return m_pSymbolDlg; }
    bool SymbolsClosed() const { return m_bSymbolsClosed != 0; }
    void OnSymbolTable();
    CAddressList* AddressList() const { return m_pAddressList; }
    QAction* CommandAction(int id) const;

    void LoadStartupSettings();
    // False when the profile could not be written.
    bool SaveStartupSettings();
    // The settings dialog; it opens on the page last shown in this run.
    void OnSettings();
    // The older settings sheet, and the key-string keyboard.
    void OnBbsSettings();
    void OnKeyboardStrings();

    // Popup and banner blocking (main_frame_ban.cpp).
    CBanLists m_banLists;
    // Also hands the frame's close the saving of the lists.
    void LoadBanLists();
    void SaveBanLists();
    // Command 107: the page in front goes into both lists and is closed.
    void OnBanPage();
    void AddBanMasks(const std::string& address, const std::string& title);
    // "Zelto.ini" in the data folder.
    static std::string ZeltoIniPath();

    // The typed-address history and the drop list (main_frame_history.cpp).
    CTypedHistory m_history;
    void LoadTypedHistory();
    void SaveTypedHistory();
    // Records one use of an address that was opened.
    void RecordAddress(const std::string& address);
    int FillDropList(CAddressList& list, int kind);
    // 1801: the item taken from the drop list is opened.
    void OnDropListPick();
    // Command 32954.
    void OnClearHistory();

    // Reports of the web pages (main_frame_web.cpp).
    void OnWebTitleChange(CWebView* view) override;
    void OnWebAddressChange(CWebView* view) override;
    // topLevel: the page itself completed, not a frame inside it.
    void OnWebDocumentComplete(CWebView* view, bool topLevel) override;
    void ShowWebStatus(CWebView* view, const QString& text) override;
    void ShowWebProgress(CWebView* view) override;
    bool BlocksPage(const std::string& text, bool isTitle) const override;
    void CloseWebTabLater(CWebView& view) override;
    void OpenTerminalLink(const std::string& address) override;
    CWebView* OpenWebTab(const std::string& address, bool activate) override;
    NewWindowRules WebNewWindowRules() const override;
    // How long the desktop's opener may run before it counts as started: one
    // that serves a browser in the foreground ends only with the browser.
    static constexpr int kOutsideOpenerPatienceMs = 10000;

    // The message handler of posted messages.
    void WindowProc(uint32_t message, uintptr_t wParam, intptr_t lParam);
    // A menu built from resource data; actions run OnCommand.
    QMenu* BuildPopupMenu(const MenuItemDef& popup, QWidget* parent);

    // Commands: the document's table routes them and enables their items.
    void OnCommand(int id);
    void UpdateCommandUi();
    // UpdateCommandUi once control returns to the event loop, however often
    // this is called before that.
    void RequestCommandUiUpdate();
    // The document whose table carries the commands (main_frame_commands.cpp).
    CZELTODoc Document();
    void OnExitProgram();
    void OnAppAbout();
    void OnRefresh();
    // Queues address for the drain of WM_ZE_OPEN_QUEUED, posted with wParam.
    void QueueAndOpen(const std::string& address, uintptr_t wParam);
    void OpenAddressBarOutside();
    void OnGoTarnexBbs();
    // 0 smallest to 4 largest; kept by each page.
    void SetTextSize(int size);
    static int TextSizeOf(const CWebView& page);
    void PresetAddress(const char* scheme);
    void FocusAddressBar();
    void OnInputModeCommand(int mode);
    void CloseMenuTab();
    void SelectMessageTab();
    // 32840 standard bar, 32842 address bar, 59393 status bar.
    void ToggleBar(int id);
    void OnLargeButtons();
    void OnFullScreen();
    void OnWallpaperMode();
    static QSize WindowSizeFor(int id);
    int ScreenWidth() const;
    void OnWindowSize(int id);
    void OnShowScrollBar();
    void OnOrganizeFavorites();
    void SortFavorites(int byName);
    // program: the file name in the install folder; missing: the UTF-8 text
    // shown when it cannot start.
    void RunCompanion(const char* program, const std::string& missing);
    void OpenHelpPage(const char* file);
    void OnOpenFile();
    void OnSetDefaultBrowser();
    // The page in front.
    void OnFileSaveAs();
    void OnPrintPage(bool prompt);
    void OnPrintPreview();
    void OnPageSetup();
    void OnPageProperties();
    // The terminal font.
    void OnChooseFont();
    void ApplyTermFont(const LogFont& font);
    void FitTermFontToWindow(CTERMIXView* view);

    // What reloads the Favorites menu and tree; a burst of change messages
    // runs it once. The frame's own reload wakes its reload worker.
    void SetFavoritesReloader(std::function<void()> reload) { m_favoritesReload = std::move(reload); }
    void SetFavoritesWatched(bool watched) { m_bFavoritesWatched = watched; }
    bool FavoritesWatched() const { return m_bFavoritesWatched; }

    // The Favorites menu, group opening and adding (main_frame_favorites.cpp).
    // Puts the Favorites popups of both menus under the Favorites folder and
    // asks for the first tree; once, from the tab view's first update.
    void InsertFavoritesMenu() override;
    CFavoritesMenu* FavoritesMenu() const { return m_pFavoritesMenu; }
    // A menu item id from 12288 on: a shortcut opens in a new tab, a folder
    // as a group.
    void OnFavoriteItem(int id);
    // Opens every shortcut under folder as tabs; count plus the tabs that
    // open inside the program.
    int OpenFavoritesGroup(const std::string& folder, int count) override;
    // Command 32855: the tab in front becomes a shortcut.
    void OnAddFavorite();
    // Asks for the name (title proposed, else the address) and writes the
    // shortcut; false when nothing was written. The accepted name in name.
    bool AddFavoriteViaShell(const std::string& address, const std::string& title, std::string* name = nullptr);
    // The newest Favorites tree the reload worker made; null before the first.
    std::shared_ptr<const FavoritesNode> FavoritesTree() const { return m_favoritesTree; }

    // The maker's services (main_frame_services.cpp).
    // Starts the e-mail sign-up worker for the address in "strVireo".
    void StartRegistration() override;
    CWebView* NewWindowView() override;
    // Loads the web module, starts its engine and the frame's GL composition
    // before the first web view (main_frame_web.cpp); null when the module
    // cannot be had.
    CWebModule* PrepareForWebView() override;

    // The open-tabs report of a Ctrl+Tab walk.
    void CreateTabList();
    CTabListDlg* TabList() const { return m_pTabList; }
    // One step of the walk; the first one shows the report.
    void ShowTabWalk(bool firstStep) override;
    void HideTabList();
    // What saves the blocking lists and switches when the frame closes.
    void SetBlockingListsSaver(std::function<void()> save) { m_saveBlockingLists = std::move(save); }

    // "WindowPos" in the profile.
    bool LoadWindowPlacement(WindowPlacement& placement);
    void SaveWindowPlacement(const WindowPlacement& placement);
    // Shows the frame where it was left; showCommand is the process's.
    void RestorePlacement(int showCommand);

    // Tab images: 0 web page, 1 terminal idle, 2 connected, 3 connecting.
    static QIcon TabImage(int image);

    // The Tab Manager's tree and the tab view (main_frame_tab_hosts.cpp).
    void OpenAddress(const std::string& address) override;
    void OpenWebPage(const std::string& address) override;
    void OpenFavoritesGroup(const std::string& folder) override;
    void MoveTab(int from, int to) override;
    void ReloadTab(int index) override;
    int TabCount() const override;
    std::string TabAddress(int index) const override;
    bool IsWebTab(int index) const override;
    void FavoritesChanged() override;
    QWidget* TabStrip() const override;
    QWidget* ActivePage() const override;
    void FocusActivePage() override;
    void SetActiveView(QWidget* page) override;
    void OnTabActivated() override;
    QMenu* BuildTabMenu(QWidget* parent) override;
    void PostOpenQueued(bool go) override;
    bool EmbeddedBrowser() const override;
    platform::Profile& Profile() override;
    StartSettings GetStartSettings() const override;
    void EndFirstStart() override;
    void PrepareTabs() override;
    void StartWithOneTabNextTime() override;

signals:
    // A new Favorites tree, on the user-interface thread; the Favorites tree
    // of the Tab Manager applies it.
    void favoritesTreeLoaded(std::shared_ptr<const FavoritesNode> tree);

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void customEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The desktop's browser for an address that does not open in a tab
    // (main_frame_web.cpp).
    void OpenOutside(const std::string& address);
    void OnOutsideOpenerEnded(bool opened, bool ftp);
    void StartFavoritesWorkers();
    void StartServiceWorkers();
    // Cancels and joins every worker the frame started.
    void StopWorkers();
    void OnFavoritesTree(std::shared_ptr<const FavoritesNode> tree);
    void CreateAccelerators();
    // An accelerator whose keys are also a menu's mnemonic (Alt+T) runs its
    // command, as accelerators come before menus; false for other keys.
    bool RunAmbiguousAccelerator(const QKeySequence& keys);
    CAddressCombo* ActiveAddressBar() const;
    void SetBareLayout(bool bare);
    // The input bars lie over the address box.
    void PlaceInputBars();
    void OnFavoritesChanged();
    void OnPasteAnsi();
    void OnNewVersion(uintptr_t number);
    void OnDisplayChange();
    bool SaveFramePlacement();
    // Reports once per run that the profile could not be written.
    void ReportProfileWriteFailure();
    void CreateMenus();
    void CreateToolbars();
    void CreateStatusBar();
    QToolBar* CreateToolbar(const std::vector<ToolButtonDef>& buttons, const QString& name, bool labels,
                            bool small);
    QAction* CreateCommandAction(const ToolButtonDef& def, bool small, QObject* parent);
    QToolBar* CreateAddressRebar();
    CAddressCombo* CreateAddressBar(QWidget* parent);
    QToolBar* CreateRebar(const QString& name);
    void ShowBands(bool terminal);
    void ShowSymbolPalette(bool show);
    void UpdateLockState(const QKeyEvent& key);
    void ShowLockPanes();
    void ShowMenu(int id);
    void SetStatusPanes(bool web);
    // A pane's width: at least minimum, and room for its longest text.
    int PaneWidthFor(int pane, int minimum) const;
    void ShowTermTimes(CTERMIXView* view);
    void SetDocumentTitle(const QWidget* view);
    bool AnyTerminalBusy() const;
    // A click or a key elsewhere ends a Ctrl+Tab walk without choosing and
    // closes the drop list unless it is meant for the list or an address bar.
    void EndTabWalk();
    void CloseDropListUnlessFor(const QWidget* widget);

    platform::Profile& m_profile;
    CPageComposition m_pageComposition{*this};
    CWebModule* m_pWebModule = nullptr;
    bool m_bRefreshing = false;
    bool m_bCommandUiPending = false;
    bool m_bFavoritesWatched = false;
    bool m_bFavoritesReloadPending = false;
    bool m_bProfileFailureShown = false;
    std::function<void()> m_favoritesReload;
    std::function<void()> m_saveBlockingLists;
    std::unique_ptr<QPrinter> m_pPrinter;
    std::unique_ptr<CTermColorProfile> m_pColorProfile;
    std::unique_ptr<platform::WindowClassServer> m_pClassServer;
    CFavoritesMenu* m_pFavoritesMenu = nullptr;
    std::unique_ptr<platform::FolderTreeWatcher> m_pFavoritesWatcher;
    std::unique_ptr<CFavoritesReloader> m_pFavoritesReloader;
    std::shared_ptr<const FavoritesNode> m_favoritesTree;
    // The advertisement and version worker and the sign-up worker; the flag
    // ends their requests at once when the frame goes.
    std::atomic<bool> m_bCancelWorkers{false};
    std::thread m_adThread;
    std::thread m_registrationThread;
    CTabListDlg* m_pTabList = nullptr;
    std::vector<QMenu*> m_terminalMenus;
    std::vector<QMenu*> m_webMenus;
    int m_nCurrentMenu = 0;
    std::multimap<int, QAction*> m_actions;
    QToolBar* m_pStandardRebar = nullptr;
    std::map<int, QAction*> m_standardBands;
    QToolBar* m_pTermToolbar = nullptr;
    QToolBar* m_pWebToolbar = nullptr;
    QToolBar* m_pAddressToolbar = nullptr;
    QToolBar* m_pFullScreenRebar = nullptr;
    std::map<int, QAction*> m_fullScreenBands;
    QToolBar* m_pFullScreenTermToolbar = nullptr;
    QToolBar* m_pFullScreenWebToolbar = nullptr;
    QToolBar* m_pFullScreenAddressToolbar = nullptr;
    CAddressCombo* m_pAddressBar = nullptr;
    CAddressCombo* m_pFullScreenAddressBar = nullptr;
    std::vector<QLabel*> m_panes;
    QProgressBar* m_pProgress = nullptr;
    QToolButton* m_pBanButton = nullptr;
    CSplashDlg* m_pSplash = nullptr;
    CAdPane* m_pAdPane = nullptr;
    CAddressList* m_pAddressList = nullptr;
    CSymbolDlg* m_pSymbolDlg = nullptr;
    CSearchDlg* m_pSearchDlg = nullptr;
    CStockDlg* m_pStockDlg = nullptr;
    // Set while the user keeps the palette closed.
    uint8_t m_bSymbolsClosed = 1;
    int m_bWebLayout = 1;
    QRect m_rcBeforeFullScreen;
    // Caps Lock and Num Lock as the last key event reported them; -1 until
    // one did.
    int m_nCapsLock = -1;
    int m_nNumLock = -1;
    int m_nCapsAtLockPress = 0;
    int m_nNumAtLockPress = 0;
    bool m_bX11LockState = false;
    // Tab is held: a Ctrl+Tab walk ends only once Ctrl and Tab are both up.
    bool m_bTabDown = false;
    int m_nSetupPage = 0;
};

