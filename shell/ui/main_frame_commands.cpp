// Before any Qt header: the ring's field "slots" is a Qt keyword macro.
#include "shell/address_queue.h"

// The frame's side of the menu commands: what the document's table runs.
#include "shell/ui/main_frame.h"

#include <QAction>
#include <QDesktopServices>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QToolBar>
#include <QUrl>
#include <cmath>

#include "platform/folders.h"
#include "platform/message_box.h"
#include "platform/process.h"
#include "platform/profile.h"
#include "platform/ui/posted_message.h"
#include "platform/ui/qt_big5.h"
#include "resources/string_table.h"
#include "shell/portal_addresses.h"
#include "shell/ui/address_combo.h"
#include "shell/ui/default_browser.h"
#include "shell/ui/frame_text.h"
#include "shell/ui/web_view.h"
#include "shell/ui/quick_connect_dlg.h"
#include "shell/ui/search_dlg.h"
#include "shell/ui/tab_manager_panel.h"
#include "shell/ui/transparency_dlg.h"
#include "terminal/term_settings.h"
#include "shell/ui/ze_tab_view.h"
#include "shell/ui/app_folders.h"
#include "shell/ui/frame_app.h"
#include "shell/ui/zelto_doc.h"
#include "terminal/ui/term_painter.h"
#include "terminal/ui/term_commands.h"
#include "terminal/ui/termix_view.h"

namespace {

// The frame's keys: menu items show some of them, but the items' own
// shortcuts are left to these.
struct Accelerator {
    const char* keys;
    int id;
};
constexpr Accelerator kAccelerators[] = {
    {"Alt+B", 32799}, {"Alt+W", 32800}, {"Alt+F2", 32804}, {"Alt+S", 5448}, {"Alt+D", 32854},
    {"F6", 32854},    {"Alt+T", 33018}, {"F1", 32912},     {"F2", 32970},   {"Alt+Left", 32778},
    {"Alt+Right", 32779}, {"Alt+Home", 33783}, {"Alt+Return", 32845}, {"Alt+Backspace", 32844},
    {"Alt+O", 32971},
};

// The web text sizes, smallest to largest, the middle one the page's own.
constexpr double kTextSizeZoom[] = {0.6, 0.8, 1.0, 1.25, 1.5};

struct WindowSize {
    int id;
    QSize size;
};
constexpr WindowSize kWindowSizes[] = {
    {32929, {640, 480}},  {32930, {800, 600}},   {32931, {1024, 768}},
    {32932, {1152, 864}}, {32935, {1280, 1024}}, {32934, {1600, 1280}},
};

} // namespace

void CMainFrame::CreateAccelerators()
{
    for (const Accelerator& accelerator : kAccelerators) {
        auto* shortcut = new QShortcut(QKeySequence(QLatin1String(accelerator.keys)), this);
        shortcut->setContext(Qt::WindowShortcut);
        const int id = accelerator.id;
        connect(shortcut, &QShortcut::activated, this, [this, id] { OnCommand(id); });
        connect(shortcut, &QShortcut::activatedAmbiguously, this, [this, id] { OnCommand(id); });
    }
}

bool CMainFrame::RunAmbiguousAccelerator(const QKeySequence& keys)
{
    for (const Accelerator& accelerator : kAccelerators) {
        if (QKeySequence(QLatin1String(accelerator.keys)) == keys) {
            OnCommand(accelerator.id);
            return true;
        }
    }
    return false;
}

CZELTODoc CMainFrame::Document()
{
    return CZELTODoc(*this);
}

void CMainFrame::OnCommand(int id)
{
    Document().OnCommand(id);
    UpdateCommandUi();
}

void CMainFrame::UpdateCommandUi()
{
    const CZELTODoc doc = Document();
    for (const auto& [id, action] : m_actions) {
        action->setEnabled(doc.IsEnabled(id));
        const std::optional<bool> checked = doc.IsChecked(id);
        action->setCheckable(checked.has_value());
        if (checked)
            action->setChecked(*checked);
    }
}

void CMainFrame::RequestCommandUiUpdate()
{
    if (m_bCommandUiPending)
        return;
    m_bCommandUiPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_bCommandUiPending = false;
            UpdateCommandUi();
        },
        Qt::QueuedConnection);
}

void CMainFrame::OnExitProgram()
{
    platform::PostMessage(this, WM_CLOSE);
}

void CMainFrame::OnAppAbout()
{
    if (g_pFrameApp)
        g_pFrameApp->OnAppAbout();
}

void CMainFrame::OnRefresh()
{
    // A second refresh while the first is still being handled is dropped.
    if (m_bRefreshing)
        return;
    m_bRefreshing = true;
    if (auto* web = qobject_cast<CWebView*>(m_pActiveView)) {
        web->Reload();
    } else if (auto* term = qobject_cast<CTERMIXView*>(m_pActiveView)) {
        term->OnCommand(CTermCommands::ID_REFRESH_BACKGROUND);
    }
    m_bRefreshing = false;
}

void CMainFrame::QueueAndOpen(const std::string& address, uintptr_t wParam)
{
    if (PushAddressRequest(address))
        platform::PostMessage(this, WM_ZE_OPEN_QUEUED, wParam, 0);
}

void CMainFrame::OpenAddressBarOutside()
{
    CAddressCombo* bar = m_bFullScreen ? m_pFullScreenAddressBar : m_pAddressBar;
    OpenWebAddress(false, false, platform::Big5FromQString(bar->currentText()), true, true);
}

void CMainFrame::OnGoTarnexBbs()
{
    OpenTelnetAddress(kPortalBbsHost, false, "Tarnex", true);
    ++m_dwTarnexClick;
}

void CMainFrame::SetTextSize(int size)
{
    auto* web = qobject_cast<CWebView*>(m_pActiveView);
    if (!web || size < 0 || size > 4)
        return;
    web->SetZoomFactor(kTextSizeZoom[size]);
    m_nWebTextSize = size;
}

int CMainFrame::TextSizeOf(const CWebView& page)
{
    for (int size = 0; size < 5; ++size) {
        if (std::abs(page.ZoomFactor() - kTextSizeZoom[size]) < 0.01)
            return size;
    }
    return 2;
}

CAddressCombo* CMainFrame::ActiveAddressBar() const
{
    return m_bFullScreen ? m_pFullScreenAddressBar : m_pAddressBar;
}

void CMainFrame::PresetAddress(const char* scheme)
{
    if (m_bWallpaperMode)
        return;
    LockAddressEdits(false);
    const QString text = QLatin1String(scheme);
    for (CAddressCombo* bar : {m_pAddressBar, m_pFullScreenAddressBar}) {
        bar->setEditText(text);
        bar->lineEdit()->setCursorPosition(int(text.size()));
    }
    ActiveAddressBar()->lineEdit()->setFocus();
    SetInputMode(0);
}

void CMainFrame::FocusAddressBar()
{
    if (m_bWallpaperMode)
        return;
    LockAddressEdits(false);
    ActiveAddressBar()->lineEdit()->setFocus();
}

void CMainFrame::OnInputModeCommand(int mode)
{
    if (m_nInputMode != mode) {
        SetInputMode(mode);
        return;
    }
    LockAddressEdits(false);
    ActiveAddressBar()->lineEdit()->setFocus();
    SetInputMode(0);
}

void CMainFrame::CloseMenuTab()
{
    if (m_pTabView->MenuTab() >= 0)
        CloseTab(m_pTabView->MenuTab());
}

void CMainFrame::SelectMessageTab()
{
    for (int i = 0; i < m_pTabView->GetViewCount(); ++i) {
        if (m_pTabView->IsTabHighlighted(i)) {
            SelectTab(i);
            return;
        }
    }
}

void CMainFrame::ToggleBar(int id)
{
    switch (id) {
    case 32840:
        m_bStateStandardBar = m_bStateStandardBar ? 0 : 1;
        m_pStandardRebar->setVisible(m_bStateStandardBar != 0);
        ShowAdPane(m_bStateStandardBar != 0);
        break;
    case 32842:
        m_bStateAddressBar = m_bStateAddressBar ? 0 : 1;
        m_pAddressToolbar->setVisible(m_bStateAddressBar != 0);
        break;
    case 59393:
        m_bStateStatusBar = m_bStateStatusBar ? 0 : 1;
        statusBar()->setVisible(m_bStateStatusBar != 0);
        break;
    default:
        return;
    }
    LayoutAdPane(true);
}

void CMainFrame::OnLargeButtons()
{
    m_bStateShowToolBarFont = m_bStateShowToolBarFont ? 0 : 1;
    SetBarFont(m_bStateShowToolBarFont != 0);
    m_pFullScreenAddressBar->setFont(font());
    LayoutAdPane(true);
}

void CMainFrame::OnFullScreen()
{
    if (!m_bWallpaperMode)
        ShowAdPane(m_bFullScreen != 0);
    m_bFullScreen ? LeaveFullScreen() : EnterFullScreen();
}

void CMainFrame::OnWallpaperMode()
{
    if (m_bFullScreen)
        return;
    const bool entering = !m_bWallpaperMode;
    if (entering && m_profile.GetProfileInt(kFrameSettingsSection, "bAlarmWallPaper", 1) != 0
        && !AskYesNo(LoadResourceString(4015)))
        m_profile.WriteProfileInt(kFrameSettingsSection, "bAlarmWallPaper", 0);
    SetBareLayout(entering);
    ShowAdPane(!entering);
    m_bWallpaperMode = entering ? 1 : 0;
    LayoutAdPane(true);
}

void CMainFrame::SetBareLayout(bool bare)
{
    menuBar()->setVisible(!bare);
    m_pStandardRebar->setVisible(!bare && m_bStateStandardBar);
    statusBar()->setVisible(!bare && m_bStateStatusBar);
    m_pAddressToolbar->setVisible(!bare && m_bStateAddressBar);
    const QRect place = geometry();
    setWindowFlag(Qt::FramelessWindowHint, bare);
    setGeometry(place);
    show();
    raise();
    ReactivateCurrentTab();
}

QSize CMainFrame::WindowSizeFor(int id)
{
    for (const WindowSize& size : kWindowSizes) {
        if (size.id == id)
            return size.size;
    }
    return {};
}

int CMainFrame::ScreenWidth() const
{
    const QScreen* shown = screen() ? screen() : QGuiApplication::primaryScreen();
    return shown ? shown->geometry().width() : 0;
}

void CMainFrame::OnWindowSize(int id)
{
    const QSize size = WindowSizeFor(id);
    if (size.isEmpty())
        return;
    showNormal();
    resize(size);
    raise();
    activateWindow();
}

void CMainFrame::OnShowScrollBar()
{
    m_bShowScrollBar = m_bShowScrollBar ? 0 : 1;
    for (int i = 0; i < m_pTabView->GetViewCount(); ++i) {
        if (auto* term = qobject_cast<CTERMIXView*>(m_pTabView->GetView(i)))
            term->ApplySettings();
    }
}

void CMainFrame::OnOrganizeFavorites()
{
    // The desktop's file manager organises the folder; the watcher, when it
    // runs, sees the changes itself.
    QDesktopServices::openUrl(QUrl::fromLocalFile(platform::QStringFromBig5(g_strFavoritesFolder)));
    if (!m_bFavoritesWatched)
        platform::PostMessage(this, WM_ZE_FAVORITES_CHANGED);
}

void CMainFrame::SortFavorites(int byName)
{
    if (m_bFavoriteSort == byName)
        return;
    m_bFavoriteSort = byName;
    platform::PostMessage(this, WM_ZE_FAVORITES_CHANGED);
}

void CMainFrame::RunCompanion(const char* program, const std::string& missing)
{
    // An absolute path from the install folder: never a program found
    // through PATH.
    if (!platform::StartProcess({platform::InstallFolder() + program}).started)
        platform::ShowMessageBox(Big5(missing), Big5("Zelto"), platform::MessageBoxType::Ok,
                                 platform::MessageBoxIcon::Warning);
}

void CMainFrame::OpenHelpPage(const char* file)
{
    OpenWebAddress(false, true, "file://" + g_strProgramFolder + "ZeltoHelp/" + file, true, false);
}

void CMainFrame::OnOpenFile()
{
    const QString path = QFileDialog::getOpenFileName(
        this, QString(), QStringLiteral("*.html;*.htm"),
        QStringLiteral("HTML檔案 (*.html *.htm);;我的最愛 (*.url);;所有檔案 (*)"));
    if (path.isEmpty())
        return;
    QueueAndOpen("file://" + platform::Big5FromQString(path), 1);
}

void CMainFrame::OnSetDefaultBrowser()
{
    std::string error;
    if (!RegisterAsDefaultBrowser(g_strProgramFolder, &error))
        platform::ShowMessageBox(Big5(error), Big5("Zelto"), platform::MessageBoxType::Ok,
                                 platform::MessageBoxIcon::Warning);
}

void CMainFrame::OnOpenTabOrQuery()
{
    if (m_nInputMode == 1)
        m_pSearchDlg->RunSearch();
    else
        OnBbsConnect(true);
}

void CMainFrame::OnQuickConnect()
{
    CQuickConnectDlg dialog(this);
    if (dialog.exec() == QDialog::Accepted)
        OpenAddress(true, dialog.m_strAddress, true);
}

void CMainFrame::OnBackgroundBrightness()
{
    CTransparencyDlg dialog(g_TermSettings.m_nTransparency, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    g_TermSettings.m_nTransparency = dialog.Value();
    g_TermSettings.SaveDisplay();
    // The dimmed desktop is made again from the snapshot by the new value.
    if (auto* term = qobject_cast<CTERMIXView*>(m_pActiveView)) {
        term->Painter().RefreshBackground();
        term->update();
    }
}

void CMainFrame::OnTabManager()
{
    m_pTabView->TabManager()->OnTabManagerCommand();
}
