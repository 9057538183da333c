// Before any Qt header: the ring's field "slots" is a Qt keyword macro.
#include "shell/address_queue.h"

#include "shell/ui/main_frame.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPrinter>
#include <QProgressBar>
#include <QScreen>
#include <QSignalBlocker>
#include <QShortcut>
#include <QStatusBar>
#include <QTabBar>
#include <QTime>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>
#include <thread>

#include "platform/registry_key.h"
#include "platform/ui/qt_big5.h"
#include "platform/big5.h"
#include "shell/shell_helpers.h"
#include "platform/ini_file.h"
#include "platform/message_box.h"
#include "platform/process.h"
#include "platform/profile.h"
#include "platform/registry.h"
#include "platform/ui/posted_message.h"
#include "platform/ui/window_class_server.h"
#include "resources/menu_resources.h"
#include "resources/string_table.h"
#include "resources/toolbar_resources.h"
#include "terminal/ssh/ssh_session_list.h"
#include "shell/address_classification.h"
#include "shell/portal_addresses.h"
#include "shell/tab_keys.h"
#include "shell/tab_labels.h"
#include "shell/tab_rules.h"
#include "shell/ui/ad_pane.h"
#include "shell/ui/address_combo.h"
#include "shell/ui/address_list.h"
#include "shell/ui/frame_icons.h"
#include "shell/ui/frame_text.h"
#include "shell/ui/web_module.h"
#include "shell/ui/web_view.h"
#include "shell/ui/tab_manager_tree.h"
#include "shell/ui/splash_dlg.h"
#include "shell/ui/symbol_dlg.h"
#include "platform/folder_tree_watcher.h"
#include "shell/ui/favorites_menu.h"
#include "shell/ui/tab_list_dlg.h"
#include "shell/ui/app_folders.h"
#include "shell/ui/frame_app.h"
#include "shell/ui/ze_tab_view.h"
#include "terminal/connect_address.h"
#include "terminal/term_color_profile.h"
#include "terminal/term_settings.h"

CMainFrame::CMainFrame(platform::Profile& profile) : m_profile(profile)
{
    // First, so that it is up while the rest is built.
    if (g_pFrameApp && g_pFrameApp->ShowSplash()) {
        m_pSplash = new CSplashDlg(this);
        m_pSplash->Create();
    }
    m_bEmbeddedBrowser = EmbeddedBrowserForClass(GetBrowserVersionClass())
                                 && (!g_pFrameApp || g_pFrameApp->WebEngineUsable())
                             ? 1
                             : 0;
    m_pColorProfile = std::make_unique<CTermColorProfile>(m_profile);
    m_pColorProfile->Load();
    if (!g_TermRegKey.Open(platform::HKEY_CURRENT_USER, "Software\\Zelto\\Termix"))
        g_TermRegKey.Create(platform::HKEY_CURRENT_USER, "Software\\Zelto\\Termix");
    g_TermSettings.SetRegistryKey(&g_TermRegKey);
    g_TermSettings.LoadAll();
    m_strLastBBSAddress = std::string("bbs://") + kPortalBbsHost;
    LoadStartupSettings();
    LoadBanLists();
    LoadTypedHistory();
    // Rewritten at every start, so a deleted shortcut comes back.
    platform::WritePrivateProfileString("InternetShortcut", "URL", std::string("telnet://") + kPortalBbsHost,
                                        g_strFavoritesFolder + kPortalShortcutName);

    setWindowTitle(QStringLiteral("Zelto"));
    setWindowIcon(DrawTabImage(1));
    CTERMIXView::SetHost(this);
    g_AddressQueue.SetConsumerThread(std::this_thread::get_id());

    if (m_bEmbeddedBrowser)
        m_pageComposition.PrepareWindow();

    CreateMenus();
    CreateToolbars();
    CreateStatusBar();
    m_pTabView = new CZETabView(this);
    m_pTabView->SetHost(this);
    m_pTabView->CreateTabManager(*this, m_profile);
    setCentralWidget(m_pTabView);
    ShowMenu(kMenuWeb);
    m_pAdPane = new CAdPane(this);
    m_pAddressList = new CAddressList(this);
    m_pAddressList->SetHost(this);
    for (CAddressCombo* bar : {m_pAddressBar, m_pFullScreenAddressBar}) {
        bar->SetDropList(m_pAddressList, [this](CAddressList& list, int kind) { return FillDropList(list, kind); });
        bar->SetHistory(&m_history);
        bar->SetHost(this);
    }
    m_pSymbolDlg = new CSymbolDlg(this);
    m_pSymbolDlg->SetHost(this);
    StartServiceWorkers();
    StartFavoritesWorkers();
    m_bSymbolsClosed = 1;
    m_bWebLayout = 1;
    CreateAccelerators();
    UpdateCommandUi();
    connect(qApp, &QGuiApplication::primaryScreenChanged, this, &CMainFrame::OnDisplayChange);
    if (QScreen* shown = QGuiApplication::primaryScreen())
        connect(shown, &QScreen::geometryChanged, this, &CMainFrame::OnDisplayChange);
    // Only X11 reports the lock keys, in the state of every key event.
    m_bX11LockState = QGuiApplication::platformName() == QLatin1String("xcb");
    qApp->installEventFilter(this);
    resize(1024, 700);
}

CMainFrame::~CMainFrame()
{
    StopWorkers();
    qApp->removeEventFilter(this);
    SaveTypedHistory();
    // SSH session threads get one second in all to end.
    zelto::ssh::SshSessions().StopAll(std::chrono::milliseconds(1000));
    CTERMIXView::SetHost(nullptr);
    // The children outlive this part of the frame.
    m_pSymbolDlg->SetHost(nullptr);
    m_pAddressList->SetHost(nullptr);
    m_pTabView->SetHost(nullptr);
    for (CAddressCombo* bar : {m_pAddressBar, m_pFullScreenAddressBar})
        bar->SetHost(nullptr);
    if (g_pFrameApp)
        m_profile.WriteProfileInt(kFrameSettingsSection, "dwAppExecutionTime",
                                  int(std::time(nullptr) - g_pFrameApp->StartTime()));
}

bool CMainFrame::RegisterWindowClass()
{
    m_pClassServer = std::make_unique<platform::WindowClassServer>(this, kFrameClassName);
    return m_pClassServer->Register();
}

QIcon CMainFrame::TabImage(int image)
{
    return DrawTabImage(image);
}

int CMainFrame::GetBrowserVersionClass()
{
    platform::HKEY key = nullptr;
    if (platform::RegOpenKeyEx(platform::HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Internet Explorer", &key)
        != platform::ERROR_SUCCESS)
        return 0;
    BrowserVersionValues values;
    uint8_t data[260] = {};
    uint32_t size = sizeof(data) - 1;
    uint32_t type = 0;
    if (platform::RegQueryValueEx(key, "Version", &type, data, &size) == platform::ERROR_SUCCESS) {
        values.version = std::string(reinterpret_cast<char*>(data), strnlen(reinterpret_cast<char*>(data), size));
    } else {
        for (auto [name, field] : {std::pair{"Build", &values.build}, std::pair{"IVer", &values.iver}}) {
            size = sizeof(data) - 1;
            std::fill(std::begin(data), std::end(data), 0);
            if (platform::RegQueryValueEx(key, name, &type, data, &size) != platform::ERROR_SUCCESS)
                continue;
            if (type == platform::REG_DWORD && size == 4)
                *field = uint32_t(data[0]) | uint32_t(data[1]) << 8 | uint32_t(data[2]) << 16 | uint32_t(data[3]) << 24;
            else
                *field = unsigned(std::strtoul(reinterpret_cast<char*>(data), nullptr, 10));
            break;
        }
    }
    platform::RegCloseKey(key);
    return BrowserVersionClass(values);
}

// ---- address dispatch ----

int CMainFrame::OpenAddress(bool newTab, const std::string& addressIn, bool go)
{
    std::string address = addressIn;
    NormalizeAddress(address);
    address = TrimBlanks(address);
    if (address.empty())
        return -1;
    if (address == Big5(std::string("預設連線"))) {
        OpenTelnetAddress(m_strLastBBSAddress, false, {}, go);
        return 0;
    }
    if (address == Big5(std::string("預設網頁"))) {
        OpenWebAddress(true, true, {}, false, false);
        return 2;
    }
    const int kind = ClassifyAddress(address, m_bStateAddressDefaultOpen);
    switch (kind) {
    case kAddressSsh:
        OpenSshAddress(address, newTab, {}, go);
        break;
    case kAddressHttp:
    case kAddressHttps:
    case kAddressFile:
        OpenWebAddress(false, newTab, address, true, false);
        break;
    default:
        OpenTelnetAddress(address, newTab, {}, go);
        break;
    }
    return kind;
}

CWebView* CMainFrame::OpenWebAddress(bool home, bool newTab, const std::string& address, bool activate,
                                        bool external)
{
    if (OpensOutside(address, external, m_bEmbeddedBrowser != 0)) {
        OpenOutside(address);
        return nullptr;
    }
    CurrentTab current;
    if (auto* web = qobject_cast<CWebView*>(m_pActiveView)) {
        current.kind = PageKind::Web;
        current.webAddress = web->Url();
    } else if (qobject_cast<CTERMIXView*>(m_pActiveView)) {
        current.kind = PageKind::Terminal;
    }
    if (m_pTabView->GetViewCount() > 0 && ReuseTabForWeb(newTab, current)) {
        auto* web = qobject_cast<CWebView*>(m_pActiveView);
        if (home)
            web->GoHome();
        else
            web->Navigate(address);
        return web;
    }
    CWebModule* module = PrepareForWebView();
    if (!module) {
        OpenOutside(address);
        return nullptr;
    }
    auto* view = qobject_cast<CWebView*>(m_pTabView->AddTab(
        QStringLiteral("about:blank"),
        [this, module](QWidget* parent) { return module->NewView(parent, *this)->Widget(); }, activate));
    if (!view)
        return nullptr;
    view->Widget()->setWindowTitle(platform::QStringFromBig5(address));
    UpdateTabItem(IndexOfView(view->Widget()), 0);
    if (home) {
        view->GoHome();
    } else if (!address.empty()) {
        view->Navigate(address);
    } else {
        view->Navigate("about:blank");
    }
    if (activate || m_pTabView->GetViewCount() == 1) {
        UpdateUiForActiveView();
        SetAddressBarText(address, false);
    }
    return view;
}

CTERMIXView* CMainFrame::OpenTelnetAddress(const std::string& address, bool newTab, const std::string& title, bool go)
{
    std::string host;
    int port = kDefaultTelnetPort;
    int ssh = 0;
    ParseConnectAddress(address, host, port, ssh);
    return OpenTerminal(host, port, newTab, title.empty() ? host : title, go, ssh != 0);
}

CTERMIXView* CMainFrame::OpenSshAddress(const std::string& address, bool newTab, const std::string& title, bool go)
{
    std::string host;
    int port = kDefaultTelnetPort;
    int ssh = 1;
    ParseConnectAddress(address, host, port, ssh);
    return OpenTerminal(host, port, newTab, title.empty() ? host : title, go, ssh != 0);
}

CTERMIXView* CMainFrame::OpenTerminal(const std::string& host, int port, bool newTab, const std::string& title,
                                      bool go, bool ssh)
{
    m_strLastBBSAddress = FormatTerminalAddress(host, port, ssh);
    CurrentTab current;
    auto* view = qobject_cast<CTERMIXView*>(m_pActiveView);
    if (view) {
        current.kind = PageKind::Terminal;
        current.termState = view->GetState();
    }
    if (!ReuseTabForTerminal(newTab, current)) {
        view = static_cast<CTERMIXView*>(m_pTabView->AddTab(
            platform::QStringFromBig5(title), [](QWidget* parent) { return new CTERMIXView(parent); }, true));
        if (!view)
            return nullptr;
        UpdateUiForActiveView();
        view->update();
    }
    view->SetSsh(ssh);
    view->SetAddress(host, port);
    view->setWindowTitle(platform::QStringFromBig5(title));
    SetDocumentTitle(view);
    const int index = IndexOfView(view);
    UpdateTabItem(index, view->GetState() + 1);
    SetTabTip(index, m_strLastBBSAddress);
    SetAddressBarText(m_strLastBBSAddress, false);
    if (go) {
        view->ConnectTo(host, port);
        RecordAddress(m_strLastBBSAddress);
    }
    ReactivateCurrentTab();
    m_profile.WriteProfileString("settings", "strLastBBSAddress", m_strLastBBSAddress);
    return view;
}

void CMainFrame::SetAddressBarText(const std::string& text, bool keepFocus)
{
    CAddressCombo* active = m_bFullScreen ? m_pFullScreenAddressBar : m_pAddressBar;
    if (active->EditHasFocus() && !keepFocus)
        return;
    const std::optional<std::string> shown = AddressBarText(text);
    if (!shown)
        return;
    if (m_pTabView->IsCycling())
        m_pTabView->SetCycling(false);
    const QString qtext = platform::QStringFromBig5(*shown);
    const int image = AddressBarImage(*shown);
    m_pAddressBar->SetOnlyItem(qtext, image);
    m_pFullScreenAddressBar->SetOnlyItem(qtext, image);
}

void CMainFrame::OnBbsConnect(bool newTab)
{
    CAddressCombo* active = m_bFullScreen ? m_pFullScreenAddressBar : m_pAddressBar;
    const std::string text = platform::Big5FromQString(active->currentText().left(260));
    LockAddressEdits(true);
    OpenAddress(newTab, text, true);
    m_pAddressList->DestroyWindow();
}

void CMainFrame::LockAddressEdits(bool locked)
{
    m_pAddressBar->SetLocked(locked);
    m_pFullScreenAddressBar->SetLocked(locked);
}

// ---- tabs ----

int CMainFrame::IndexOfView(const QWidget* view) const
{
    if (!view || !m_pTabView)
        return -1;
    for (int i = 0; i < m_pTabView->GetViewCount(); ++i) {
        if (m_pTabView->GetView(i) == view)
            return i;
    }
    return -1;
}

void CMainFrame::SetDocumentTitle(const QWidget* view)
{
    if (!view)
        return;
    setWindowTitle(view->windowTitle().isEmpty() ? QStringLiteral("Zelto")
                                                 : view->windowTitle() + QStringLiteral(" - Zelto"));
}

std::string CMainFrame::GetViewAddress(const QWidget* view) const
{
    if (auto* term = qobject_cast<const CTERMIXView*>(view))
        return FormatTerminalAddress(term->GetHost(), term->GetPort(), term->IsSsh());
    if (auto* web = qobject_cast<const CWebView*>(view))
        return web->Url();
    return {};
}

void CMainFrame::ShowTermTimes(CTERMIXView* view)
{
    if (view->GetState() == kTermConnected)
        ShowOnlineTime(view->OnlineMinutes(), view);
    else if (view->GetState() == kTermConnecting)
        ShowConnectingTime(view->ConnectingSeconds(), view);
}

void CMainFrame::SelectTab(int index)
{
    QWidget* view = m_pTabView->GetView(index);
    if (!view)
        return;
    const bool changed = view != m_pActiveView;
    m_pTabView->ActivateTab(index);
    if (CTabManagerTree* tree = m_pTabView->TabManagerTree())
        tree->setCurrentItem(tree->GetOpenTabItem(index));
    NotifyMessageCome(view);
    if (!changed)
        return;
    UpdateUiForActiveView();
    if (auto* term = qobject_cast<CTERMIXView*>(view))
        ShowTermTimes(term);
    SetAddressBarText(GetViewAddress(view), false);
    SetDocumentTitle(view);
}

void CMainFrame::UpdateTabItem(int index, int image)
{
    QWidget* view = m_pTabView->GetView(index);
    if (!view)
        return;
    m_pTabView->SetTabItem(index, platform::QStringFromBig5(FormatTabText(index, platform::Big5FromQString(view->windowTitle()))), image);
    if (CTabManagerTree* tree = m_pTabView->TabManagerTree())
        tree->SetOpenTabItem(index, image + 3, view->windowTitle());
}

void CMainFrame::SetTabTip(int index, const std::string& address)
{
    m_pTabView->SetTabTip(index, platform::QStringFromBig5(FormatTabTip(index, address)));
}

void CMainFrame::RefreshTabItem(int index)
{
    QWidget* view = m_pTabView->GetView(index);
    if (auto* term = qobject_cast<CTERMIXView*>(view)) {
        UpdateTabItem(index, term->GetState() + 1);
        SetTabTip(index, GetViewAddress(term));
    } else if (view) {
        UpdateTabItem(index, 0);
        SetTabTip(index, GetViewAddress(view));
    }
}

void CMainFrame::ReactivateCurrentTab()
{
    const int index = IndexOfView(m_pActiveView);
    if (index >= 0)
        m_pTabView->ActivateTab(index);
}

bool CMainFrame::HandleTabKeys(QObject* target, QEvent* event)
{
    // The input bars ask while the frame is still being built.
    if (!m_pTabView)
        return false;
    const int count = m_pTabView->GetViewCount();
    const int current = IndexOfView(m_pActiveView);
    if (event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        if (!(wheel->modifiers() & Qt::ControlModifier) || count == 0 || !target->isWidgetType()
            || !isAncestorOf(static_cast<QWidget*>(target)))
            return false;
        const int delta = wheel->angleDelta().y();
        if (delta == 0)
            return false;
        SelectTab(TabKeyTarget(delta > 0 ? TabKey::Left : TabKey::Right, 0, current, count));
        return true;
    }
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease
        || event->type() == QEvent::MouseButtonDblClick) {
        // A click that the receiver leaves travels up to its parents; judge
        // it by the widget under the pointer, the same at every step.
        if (auto* widget = qobject_cast<QWidget*>(target)) {
            QWidget* hit = widget->childAt(static_cast<QMouseEvent*>(event)->position().toPoint());
            CloseDropListUnlessFor(hit ? hit : widget);
        }
        EndTabWalk();
        return false;
    }
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    // A key reaches every widget up the chain; take it once, at the focus.
    if (target != QApplication::focusWidget() && !(QApplication::focusWidget() == nullptr && target == this))
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (event->type() == QEvent::KeyRelease) {
        if (key->key() == Qt::Key_Tab && !key->isAutoRepeat())
            m_bTabDown = false;
        const bool ctrlDown = key->key() != Qt::Key_Control && key->modifiers() & Qt::ControlModifier;
        if (m_pTabView->IsCycling() && !ctrlDown && !m_bTabDown) {
            m_pTabView->SetCycling(false);
            SelectTab(IndexOfView(m_pTabView->CycleCursor()));
        }
        return false;
    }
    if (key->key() == Qt::Key_Tab)
        m_bTabDown = true;
    // A held Ctrl repeats its press and Ctrl+Tab steps on: neither is a new
    // key that ends the walk.
    const bool walkStep = key->key() == Qt::Key_Tab && key->modifiers() & Qt::ControlModifier;
    if (!(key->key() == Qt::Key_Control && key->isAutoRepeat()) && !walkStep) {
        CloseDropListUnlessFor(qobject_cast<QWidget*>(target));
        EndTabWalk();
    }
    if (!(key->modifiers() & Qt::ControlModifier) || key->modifiers() & (Qt::AltModifier | Qt::MetaModifier))
        return false;
    switch (key->key()) {
    case Qt::Key_Tab:
        m_pTabView->CycleTabs();
        return true;
    case Qt::Key_QuoteLeft:
        for (int i = 0; i < count; ++i) {
            if (m_pTabView->IsTabHighlighted(i)) {
                SelectTab(i);
                break;
            }
        }
        return true;
    case Qt::Key_Delete:
    case Qt::Key_F4:
        platform::PostMessage(this, WM_ZE_CLOSE_TAB);
        return true;
    case Qt::Key_Insert:
        if (m_nInputMode == 0)
            OnBbsConnect(true);
        return true;
    default:
        break;
    }
    static const std::pair<int, TabKey> moves[] = {
        {Qt::Key_PageUp, TabKey::PageUp}, {Qt::Key_PageDown, TabKey::PageDown}, {Qt::Key_Home, TabKey::Home},
        {Qt::Key_End, TabKey::End},       {Qt::Key_Left, TabKey::Left},         {Qt::Key_Right, TabKey::Right},
    };
    for (const auto& [qtKey, tabKey] : moves) {
        if (key->key() == qtKey) {
            SelectTab(TabKeyTarget(tabKey, 0, current, count));
            return true;
        }
    }
    if (key->key() >= Qt::Key_1 && key->key() <= Qt::Key_9) {
        SelectTab(TabKeyTarget(TabKey::Digit, key->key() - Qt::Key_0, current, count));
        return true;
    }
    return false;
}

void CMainFrame::CreateTabList()
{
    if (!m_pTabList)
        m_pTabList = new CTabListDlg(this);
}

void CMainFrame::ShowTabWalk(bool firstStep)
{
    if (!m_pTabList)
        return;
    std::vector<TabWalkEntry> tabs;
    int current = -1;
    for (const void* page : m_pTabView->ActivationOrder().Pages()) {
        auto* view = static_cast<QWidget*>(const_cast<void*>(page));
        TabWalkEntry entry;
        entry.title = view->windowTitle();
        entry.address = platform::QStringFromBig5(GetViewAddress(view));
        if (auto* term = qobject_cast<CTERMIXView*>(view)) {
            entry.terminal = true;
            entry.state = term->GetState();
        }
        if (view == m_pTabView->CycleCursor())
            current = int(tabs.size());
        tabs.push_back(std::move(entry));
    }
    // A report hidden by a click starts over as a new walk.
    m_pTabList->ShowWalk(tabs, current, firstStep || m_pTabList->isHidden());
}

void CMainFrame::HideTabList()
{
    if (m_pTabList)
        m_pTabList->hide();
}

void CMainFrame::EndTabWalk()
{
    // The strip goes back to the page in front; the walk's cursor stays.
    QTabBar* strip = m_pTabView->TabCtrl();
    const int index = IndexOfView(m_pActiveView);
    if (index >= 0 && strip->currentIndex() != index) {
        const QSignalBlocker block(strip);
        strip->setCurrentIndex(index);
    }
    m_pTabView->SetCycling(false);
    HideTabList();
}

void CMainFrame::CloseDropListUnlessFor(const QWidget* widget)
{
    if (!m_pAddressList || !m_pAddressList->IsShown())
        return;
    // Parents, not isAncestorOf: a bar's own popup is a window of its own.
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (w == m_pAddressList->Window() || w == m_pAddressBar || w == m_pFullScreenAddressBar)
            return;
    }
    m_pAddressList->DestroyWindow();
}

bool CMainFrame::AnyTerminalBusy() const
{
    for (int i = 0; i < m_pTabView->GetViewCount(); ++i) {
        if (auto* term = qobject_cast<CTERMIXView*>(m_pTabView->GetView(i)); term && term->GetState() != kTermIdle)
            return true;
    }
    return false;
}

void CMainFrame::CloseTab(int index)
{
    if (m_pTabView->GetViewCount() <= 1) {
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        return;
    }
    if (index == -1)
        index = IndexOfView(m_pActiveView);
    QWidget* view = m_pTabView->GetView(index);
    if (!view)
        return;
    auto* term = qobject_cast<CTERMIXView*>(view);
    if (term && term->GetState() != kTermIdle && m_bConfirmDelView && !AskYesNo(LoadResourceString(4003)))
        return;
    DoCloseTab(index);
}

void CMainFrame::DoCloseTab(int index)
{
    QWidget* view = m_pTabView->GetView(index);
    if (!view)
        return;
    const int count = m_pTabView->GetViewCount();
    const bool current = view == m_pActiveView;
    if (current && count > 1)
        SelectTab(TabAfterClose(count, index, IndexOfView(m_pTabView->PreviousInOrder())));
    RecordAddress(GetViewAddress(view));
    m_pTabView->RemoveTab(index);
    m_pTabView->SetActiveIndex(IndexOfView(m_pActiveView));
    for (int i = current ? 0 : index; i < m_pTabView->GetViewCount(); ++i)
        RefreshTabItem(i);
    if (auto* term = qobject_cast<CTERMIXView*>(m_pActiveView))
        ShowTermTimes(term);
    SetDocumentTitle(m_pActiveView);
}

void CMainFrame::SetTerminalState(CTERMIXView* view, int state)
{
    const int index = IndexOfView(view);
    if (index < 0)
        return;
    RequestCommandUiUpdate();
    UpdateTabItem(index, state + 1);
    if (state == kTermIdle && g_TermSettings.m_bDisconnectCloseWindow) {
        CloseTab(index);
        return;
    }
    if (m_pTabView->IsCycling())
        m_pTabView->SetCycling(false);
}

void CMainFrame::ShowConnectingTime(int seconds, CTERMIXView* view)
{
    if (view != m_pActiveView)
        return;
    m_panes[1]->setText(seconds ? QString::asprintf(LoadResourceString(4000).c_str(), seconds) : QString());
}

void CMainFrame::ShowOnlineTime(int minutes, CTERMIXView* view)
{
    if (view != m_pActiveView)
        return;
    const QTime now = QTime::currentTime();
    m_panes[2]->setText(minutes ? QString::asprintf(LoadResourceString(4001).c_str(), minutes / 60, minutes % 60,
                                                    now.hour(), now.minute())
                                : QString());
}

void CMainFrame::NotifyMessageCome(QWidget* view)
{
    const int index = IndexOfView(view);
    if (index < 0)
        return;
    if (view == m_pActiveView) {
        m_pTabView->SetTabHighlight(index, false);
        bool any = false;
        for (int i = 0; i < m_pTabView->GetViewCount(); ++i)
            any = any || m_pTabView->IsTabHighlighted(i);
        if (!any)
            m_bMessageWaiting = 0;
    } else if ((qobject_cast<CTERMIXView*>(view) && m_bStateBBSFocusToMsgCome)
               || (qobject_cast<CWebView*>(view) && m_bStateWWWFocusToMsgCome)) {
        SelectTab(index);
        activateWindow();
    } else {
        m_pTabView->SetTabHighlight(index, true);
        m_bMessageWaiting = 1;
    }
    if (!isActiveWindow())
        QApplication::alert(this, 1000);
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Shortcut && watched != this && !qobject_cast<QShortcut*>(watched)) {
        // The menu bar's mnemonic shares the keys: the accelerator wins.
        const auto* shortcut = static_cast<QShortcutEvent*>(event);
        if (shortcut->isAmbiguous() && RunAmbiguousAccelerator(shortcut->key()))
            return true;
    }
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
        UpdateLockState(*static_cast<QKeyEvent*>(event));
    else if (event->type() == QEvent::Resize && (watched == m_pStandardRebar || watched == m_pAddressToolbar))
        LayoutAdPane(true);
    if (isActiveWindow() || QApplication::activeWindow() == nullptr) {
        if (HandleTabKeys(watched, event))
            return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void CMainFrame::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // The address bar takes what the buttons around it leave.
    m_pAddressBar->setFixedWidth(std::max(0, width() - 324));
    PlaceInputBars();
    LayoutAdPane(true);
}

void CMainFrame::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // A drop list left open would float over whatever comes to the front.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && m_pAddressList) {
        m_pAddressList->DestroyWindow();
        // Ctrl and Tab are released elsewhere: the walk cannot end by them.
        m_bTabDown = false;
        EndTabWalk();
    }
}

