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
#include <QOpenGLContext>
#include <QOpenGLWidget>
#include <QProgressBar>
#include <QScreen>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTabBar>
#include <QTime>
#include <QToolBar>
#include <QToolButton>
#include <QWebEngineProfile>
#include <QWheelEvent>
#include <thread>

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
#include "settings/registry_key.h"
#include "shell/address_classification.h"
#include "shell/portal_addresses.h"
#include "shell/tab_keys.h"
#include "shell/tab_labels.h"
#include "shell/tab_rules.h"
#include "shell/ui/ad_pane.h"
#include "shell/ui/address_combo.h"
#include "shell/ui/address_list.h"
#include "shell/ui/frame_icons.h"
#include "shell/ui/my_html_view.h"
#include "shell/ui/splash_dlg.h"
#include "shell/ui/symbol_dlg.h"
#include "shell/ui/zelto_app.h"
#include "shell/ui/ze_tab_view.h"
#include "terminal/connect_address.h"
#include "terminal/term_color_profile.h"
#include "terminal/term_settings.h"

CMainFrame* g_pMainFrame = nullptr;

namespace {

std::string Big5(const std::string& utf8) { return platform::Utf8ToBig5(utf8); }
QString ResString(int id) { return QString::fromStdString(LoadResourceString(id)); }

bool YesNo(const std::string& utf8)
{
    return platform::ShowMessageBox(Big5(utf8), Big5(std::string("Zelto")), platform::MessageBoxType::YesNo,
                                    platform::MessageBoxIcon::Question)
        == platform::MessageBoxResult::Yes;
}

// The commands this frame carries out itself; the others come with the
// document's command routing and stay disabled until then.
bool FrameHandles(int id)
{
    switch (id) {
    case 32858: case 57664: case 32802: case 32830: case 32835: case 32836: case 32966: case 32882:
    case 32801: case 32873: case 32874: case 32845: case 32778: case 32779: case 32781: case 32774:
    case 33783: case 32799: case 32800: case 32945:
        return true;
    default:
        return false;
    }
}

constexpr char kSettings[] = "Settings";
// The core X11 key state bits that carry the two locks.
constexpr quint32 kX11LockMask = 0x02;
constexpr quint32 kX11NumLockMask = 0x10;
// The user-agent token of this program; it lives in this process's web
// profile only, so nothing outlives the program.
constexpr char kUserAgentToken[] = "Zelto2.0";

} // namespace

CMainFrame::CMainFrame(platform::Profile& profile) : m_profile(profile)
{
    // First, so that it is up while the rest is built.
    if (g_pZeltoApp && g_pZeltoApp->ShowSplash()) {
        m_pSplash = new CSplashDlg(this);
        m_pSplash->Create();
    }
    g_pMainFrame = this;
    m_bEmbeddedBrowser = EmbeddedBrowserForClass(GetBrowserVersionClass())
                                 && (!g_pZeltoApp || g_pZeltoApp->WebEngineUsable())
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
    // Rewritten at every start, so a deleted shortcut comes back.
    platform::WritePrivateProfileString("InternetShortcut", "URL", std::string("telnet://") + kPortalBbsHost,
                                        g_strFavoritesFolder + kPortalShortcutName);

    setWindowTitle(QStringLiteral("Zelto"));
    setWindowIcon(DrawTabImage(1));
    CTERMIXView::SetHost(this);
    g_AddressQueue.SetConsumerThread(std::this_thread::get_id());

    if (m_bEmbeddedBrowser) {
        QWebEngineProfile* web = QWebEngineProfile::defaultProfile();
        web->setHttpUserAgent(web->httpUserAgent() + QStringLiteral(" ") + QLatin1String(kUserAgentToken));
        PrepareWindowForPages();
    }

    CreateMenus();
    CreateToolbars();
    CreateStatusBar();
    m_pTabView = new CZETabView(this);
    setCentralWidget(m_pTabView);
    ShowMenu(kMenuWeb);
    m_pAdPane = new CAdPane(this);
    m_pAddressList = new CAddressList(this);
    m_pAddressBar->SetDropList(m_pAddressList, {});
    m_pFullScreenAddressBar->SetDropList(m_pAddressList, {});
    m_pSymbolDlg = new CSymbolDlg(this);
    m_bSymbolsClosed = 1;
    m_bWebLayout = 1;
    for (auto [it, end] = m_actions.equal_range(32945); it != end; ++it)
        it->second->setCheckable(true);
    // Only X11 reports the lock keys, in the state of every key event.
    m_bX11LockState = QGuiApplication::platformName() == QLatin1String("xcb");
    qApp->installEventFilter(this);
    resize(1024, 700);
}

CMainFrame::~CMainFrame()
{
    qApp->removeEventFilter(this);
    CTERMIXView::SetHost(nullptr);
    if (g_pZeltoApp)
        m_profile.WriteProfileInt(kSettings, "dwAppExecutionTime",
                                  int(std::time(nullptr) - g_pZeltoApp->StartTime()));
    if (g_pMainFrame == this)
        g_pMainFrame = nullptr;
}

void CMainFrame::PrepareWindowForPages()
{
    // A page draws through OpenGL where the display offers it; a window that
    // learns so only when the first page opens is destroyed and made again
    // (a black flash, the focus lost). A hidden GL child makes it a GL window
    // from the start. Displays without windows (offscreen, minimal) compose
    // no GL into widgets at all.
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return;
    QOpenGLContext probe;
    if (!probe.create())
        return;
    auto* glSurface = new QOpenGLWidget(this);
    glSurface->setObjectName(QStringLiteral("glSurface"));
    glSurface->setFixedSize(0, 0);
    glSurface->hide();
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

// ---- menus, toolbars, status bar ----

QMenu* CMainFrame::BuildPopupMenu(const MenuItemDef& popup, QWidget* parent)
{
    auto* menu = new QMenu(QString::fromStdString(popup.text), parent);
    for (const MenuItemDef& item : popup.items) {
        if (item.IsSeparator()) {
            menu->addSeparator();
        } else if (item.IsPopup()) {
            menu->addMenu(BuildPopupMenu(item, menu));
        } else {
            QString text = QString::fromStdString(item.text);
            QString shortcut;
            if (const int tab = text.indexOf(QLatin1Char('\t')); tab >= 0) {
                shortcut = text.mid(tab + 1);
                text.truncate(tab);
            }
            QAction* action = menu->addAction(text);
            if (!shortcut.isEmpty())
                action->setShortcut(QKeySequence(shortcut));
            // The frame's own key handling serves these keys.
            action->setShortcutContext(Qt::WidgetShortcut);
            action->setData(item.id);
            action->setEnabled(FrameHandles(item.id));
            const int id = item.id;
            connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
            m_actions.emplace(id, action);
        }
    }
    return menu;
}

void CMainFrame::CreateMenus()
{
    for (const MenuItemDef& popup : LoadResourceMenu(kMenuTerminal))
        m_terminalMenus.push_back(BuildPopupMenu(popup, this));
    for (const MenuItemDef& popup : LoadResourceMenu(kMenuWeb))
        m_webMenus.push_back(BuildPopupMenu(popup, this));
}

void CMainFrame::ShowMenu(int id)
{
    if (m_nCurrentMenu == id)
        return;
    QMenuBar* bar = menuBar();
    for (QAction* action : bar->actions())
        bar->removeAction(action);
    for (QMenu* menu : id == kMenuTerminal ? m_terminalMenus : m_webMenus)
        bar->addAction(menu->menuAction());
    m_nCurrentMenu = id;
}

QAction* CMainFrame::CommandAction(int id) const
{
    const auto it = m_actions.find(id);
    return it == m_actions.end() ? nullptr : it->second;
}

CAddressCombo* CMainFrame::CreateAddressBar(QWidget* parent)
{
    auto* bar = new CAddressCombo(parent);
    connect(bar, &CAddressCombo::EnterPressed, this, [this] { OnBbsConnect(m_bStateAddressOpenInNew != 0); });
    return bar;
}

QAction* CMainFrame::CreateCommandAction(const ToolButtonDef& def, bool small, QObject* parent)
{
    auto* action = new QAction(DrawToolbarImage(def.id, small), QString::fromStdString(def.label), parent);
    action->setData(def.id);
    action->setToolTip(QString::fromStdString(def.tooltip.empty() ? def.label : def.tooltip));
    action->setEnabled(FrameHandles(def.id));
    const int command = def.id;
    connect(action, &QAction::triggered, this, [this, command] { OnCommand(command); });
    m_actions.emplace(def.id, action);
    return action;
}

QToolBar* CMainFrame::CreateToolbar(const std::vector<ToolButtonDef>& buttons, const QString& name, bool labels,
                                    bool small)
{
    auto* bar = new QToolBar(name, this);
    bar->setObjectName(name);
    bar->setMovable(false);
    bar->setIconSize(small ? QSize(16, 16) : QSize(20, 20));
    bar->setToolButtonStyle(labels ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
    for (const ToolButtonDef& def : buttons) {
        if (def.id == 0)
            bar->addSeparator();
        else
            bar->addAction(CreateCommandAction(def, small, bar));
    }
    return bar;
}

QToolBar* CMainFrame::CreateAddressRebar()
{
    // One band holding the buttons, the address bar and the close-tab
    // button: a toolbar of its own per part would let the toolbar layout
    // push the address bar into an overflow menu and leave it there.
    QToolBar* rebar = CreateRebar(QStringLiteral("address"));
    rebar->setStyleSheet(QStringLiteral("QToolBar { spacing: 0px; padding: 0px; }"));
    auto* band = new QWidget(rebar);
    band->setObjectName(QStringLiteral("addressBand"));
    band->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(band);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    const auto addButton = [&](const ToolButtonDef& def) {
        auto* button = new QToolButton(band);
        button->setDefaultAction(CreateCommandAction(def, true, band));
        button->setAutoRaise(true);
        button->setIconSize(QSize(16, 16));
        row->addWidget(button);
        return button;
    };
    for (const ToolButtonDef& def : LoadResourceToolbar(kToolbarAddress)) {
        if (def.id == kAddressBarId) {
            m_pAddressBar = CreateAddressBar(band);
            row->addWidget(m_pAddressBar);
        } else if (def.id != 0) {
            addButton(def);
        }
    }
    for (const ToolButtonDef& def : LoadResourceToolbar(kToolbarCloseTab))
        addButton(def)->setFixedSize(23, 22);
    row->addStretch(1);
    rebar->addWidget(band);
    return rebar;
}

QToolBar* CMainFrame::CreateRebar(const QString& name)
{
    // A rebar is a bar of bars: each band is a toolbar shown or hidden whole.
    auto* rebar = new QToolBar(name, this);
    rebar->setObjectName(name);
    rebar->setMovable(false);
    rebar->setContentsMargins(0, 0, 0, 0);
    return rebar;
}

void CMainFrame::CreateToolbars()
{
    m_pStandardRebar = CreateRebar(QStringLiteral("standard"));
    m_pTermToolbar = CreateToolbar(LoadResourceToolbar(kToolbarTerminal), QStringLiteral("terminal"), false, false);
    m_pWebToolbar = CreateToolbar(LoadResourceToolbar(kToolbarWeb), QStringLiteral("web"), false, false);
    SetBarFont(m_bStateShowToolBarFont != 0);
    auto* filler = new QLabel(m_pStandardRebar);
    filler->setFixedSize(34, 34);
    m_standardBands[kBandTerminal] = m_pStandardRebar->addWidget(m_pTermToolbar);
    m_standardBands[kBandWeb] = m_pStandardRebar->addWidget(m_pWebToolbar);
    m_standardBands[kBandFiller] = m_pStandardRebar->addWidget(filler);
    addToolBar(Qt::TopToolBarArea, m_pStandardRebar);
    addToolBarBreak(Qt::TopToolBarArea);
    m_pAddressToolbar = CreateAddressRebar();
    addToolBar(Qt::TopToolBarArea, m_pAddressToolbar);
    addToolBarBreak(Qt::TopToolBarArea);

    // Full screen: the page kind's buttons with full screen and close-tab at
    // the end, then the second address bar; shown only in full screen.
    const auto fullScreenButtons = [](int id) {
        std::vector<ToolButtonDef> buttons = LoadResourceToolbar(id);
        buttons.push_back({32845, {}, "全螢幕模式切換"});
        buttons.push_back({32802, {}, LoadResourceString(32830)});
        return buttons;
    };
    m_pFullScreenRebar = CreateRebar(QStringLiteral("fullscreen"));
    m_pFullScreenTermToolbar =
        CreateToolbar(fullScreenButtons(kToolbarTerminal), QStringLiteral("fullscreenTerminal"), false, false);
    m_pFullScreenWebToolbar =
        CreateToolbar(fullScreenButtons(kToolbarWeb), QStringLiteral("fullscreenWeb"), false, false);
    m_pFullScreenAddressToolbar = new QToolBar(QStringLiteral("fullscreenAddress"), m_pFullScreenRebar);
    // The address band takes the rest of the row; the bar leaves 15 of it.
    m_pFullScreenAddressToolbar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_pFullScreenAddressToolbar->setContentsMargins(0, 0, 15, 0);
    m_pFullScreenAddressBar = CreateAddressBar(m_pFullScreenAddressToolbar);
    m_pFullScreenAddressBar->setMinimumWidth(100);
    m_pFullScreenAddressBar->setFont(font());
    m_pFullScreenAddressToolbar->addWidget(m_pFullScreenAddressBar);
    m_fullScreenBands[kBandTerminal] = m_pFullScreenRebar->addWidget(m_pFullScreenTermToolbar);
    m_fullScreenBands[kBandWeb] = m_pFullScreenRebar->addWidget(m_pFullScreenWebToolbar);
    m_fullScreenBands[kBandAddress] = m_pFullScreenRebar->addWidget(m_pFullScreenAddressToolbar);
    m_pFullScreenRebar->setStyleSheet(QStringLiteral("QToolBar { background: rgb(180, 100, 15); }"));
    addToolBar(Qt::TopToolBarArea, m_pFullScreenRebar);
    m_pFullScreenRebar->hide();

    ShowBands(false);
    m_pStandardRebar->setVisible(m_bStateStandardBar != 0);
    m_pAddressToolbar->setVisible(m_bStateAddressBar != 0);
}

void CMainFrame::SetBarFont(bool showText)
{
    QFont labelFont = font();
    // Labels in the window's font would crowd a small screen.
    if (showText && screen() && screen()->geometry().width() < 1024) {
        labelFont.setPixelSize(13);
        labelFont.setWeight(QFont::Normal);
        labelFont.setStyleHint(QFont::TypeWriter);
        labelFont.setFixedPitch(true);
    }
    for (QToolBar* bar : {m_pTermToolbar, m_pWebToolbar}) {
        bar->setToolButtonStyle(showText ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
        bar->setFont(labelFont);
    }
}

void CMainFrame::ShowBands(bool terminal)
{
    for (std::map<int, QAction*>* bands : {&m_standardBands, &m_fullScreenBands}) {
        bands->at(kBandTerminal)->setVisible(terminal);
        bands->at(kBandWeb)->setVisible(!terminal);
    }
}

bool CMainFrame::IsBandShown(Rebar rebar, int band) const
{
    const std::map<int, QAction*>& bands = rebar == Rebar::Standard ? m_standardBands : m_fullScreenBands;
    const auto it = bands.find(band);
    return it != bands.end() && it->second->isVisible();
}

void CMainFrame::CreateStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setSizeGripEnabled(true);
    for (int i = 0; i < 6; ++i) {
        auto* pane = new QLabel(bar);
        pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        m_panes.push_back(pane);
    }
    bar->addWidget(m_panes[0], 1);
    for (int i = 1; i < 6; ++i)
        bar->addPermanentWidget(m_panes[size_t(i)]);
    m_pProgress = new QProgressBar(m_panes[1]);
    m_pProgress->setTextVisible(false);
    m_pProgress->setRange(0, 100);
    m_pProgress->setStyleSheet(
        QStringLiteral("QProgressBar { background: rgb(50, 50, 50); } QProgressBar::chunk { background: rgb(255, 255, 0); }"));
    m_pProgress->hide();
    m_pBanButton = new QToolButton(m_panes[2]);
    m_pBanButton->setAutoRaise(true);
    m_pBanButton->setIcon(DrawToolbarImage(107, true));
    m_pBanButton->setToolTip(ResString(4004));
    // Adding masks comes with the blocking lists.
    m_pBanButton->setEnabled(false);
    SetStatusPanes(true);
}

void CMainFrame::SetStatusPanes(bool web)
{
    // Terminal: message, connecting time, online time, Caps Lock, Num Lock,
    // spare. Web: message, progress bar, ban button, spare.
    const std::vector<int> widths = web ? std::vector<int>{0, 150, 18, 100}
                                        : std::vector<int>{0, PaneWidthFor(1, 150), PaneWidthFor(2, 150), 60, 60, 100};
    for (size_t i = 0; i < m_panes.size(); ++i) {
        QLabel* pane = m_panes[i];
        const bool shown = i < widths.size();
        pane->setVisible(shown);
        if (!shown || i == 0)
            continue;
        pane->setFixedWidth(widths[i]);
        pane->setFrameStyle(web && i == 2 ? QFrame::NoFrame : QFrame::Panel | QFrame::Sunken);
    }
    if (!web) {
        ShowLockPanes();
    } else {
        for (size_t i = 1; i < m_panes.size(); ++i)
            m_panes[i]->clear();
    }
    m_pProgress->setGeometry(m_panes[1]->rect());
    m_pBanButton->setGeometry(m_panes[2]->rect());
    m_pProgress->setVisible(web);
    m_pBanButton->setVisible(web);
}

int CMainFrame::PaneWidthFor(int pane, int minimum) const
{
    // The widest text the pane shows, in the font it is drawn in; digits
    // of "8" stand for any count.
    const QString widest = pane == 1 ? QString::asprintf(LoadResourceString(4000).c_str(), 888)
                                     : QString::asprintf(LoadResourceString(4001).c_str(), 88, 88, 88, 88);
    const QLabel* label = m_panes[size_t(pane)];
    const int chrome = 2 * label->frameWidth() + 2 * label->margin() + label->contentsMargins().left()
                       + label->contentsMargins().right() + 8;
    return std::max(minimum, label->fontMetrics().horizontalAdvance(widest) + chrome);
}

void CMainFrame::ShowLockPanes()
{
    // Blank while off, and while no key event has told the state yet.
    m_panes[3]->setText(m_nCapsLock == 1 ? QStringLiteral("CAP") : QString());
    m_panes[4]->setText(m_nNumLock == 1 ? QStringLiteral("NUM") : QString());
}

void CMainFrame::UpdateLockState(const QKeyEvent& key)
{
    // Events made by the program itself carry no native state.
    if (!m_bX11LockState || (key.nativeModifiers() == 0 && key.nativeScanCode() == 0))
        return;
    // A key event carries the state from before that key. A lock key turns
    // its lock on when pressed but off only when released, so its release
    // still shows the lock on: there the new state is the opposite of the
    // one its press saw.
    int caps = key.nativeModifiers() & kX11LockMask ? 1 : 0;
    int num = key.nativeModifiers() & kX11NumLockMask ? 1 : 0;
    const bool press = key.type() == QEvent::KeyPress;
    if (key.key() == Qt::Key_CapsLock) {
        if (press)
            m_nCapsAtLockPress = caps;
        else
            caps = m_nCapsAtLockPress ? 0 : 1;
    } else if (key.key() == Qt::Key_NumLock) {
        if (press)
            m_nNumAtLockPress = num;
        else
            num = m_nNumAtLockPress ? 0 : 1;
    }
    if (caps == m_nCapsLock && num == m_nNumLock)
        return;
    m_nCapsLock = caps;
    m_nNumLock = num;
    if (!m_bWebLayout)
        ShowLockPanes();
}

int CMainFrame::StatusPaneCount() const
{
    int count = 0;
    for (QLabel* pane : m_panes)
        count += pane->isVisibleTo(statusBar()) ? 1 : 0;
    return count;
}

QLabel* CMainFrame::StatusPane(int pane) const
{
    return pane < 0 || size_t(pane) >= m_panes.size() ? nullptr : m_panes[size_t(pane)];
}

QString CMainFrame::StatusPaneText(int pane) const
{
    if (pane < 0 || size_t(pane) >= m_panes.size())
        return {};
    return m_panes[size_t(pane)]->text();
}

void CMainFrame::UpdateUiForActiveView()
{
    QWidget* previous = m_pTabView->PreviousInOrder();
    const bool single = m_pTabView->GetViewCount() <= 1;
    if (qobject_cast<CTERMIXView*>(m_pActiveView)) {
        if (single || qobject_cast<CMyHtmlView*>(previous) || m_bWebLayout) {
            ShowBands(true);
            ShowMenu(kMenuTerminal);
        }
        SetStatusPanes(false);
        ShowSymbolPalette(!m_bSymbolsClosed);
        m_bWebLayout = 0;
    } else if (auto* web = qobject_cast<CMyHtmlView*>(m_pActiveView)) {
        if (single || qobject_cast<CTERMIXView*>(previous) || !m_bWebLayout) {
            ShowBands(false);
            ShowMenu(kMenuWeb);
        }
        SetStatusPanes(true);
        m_pProgress->setValue(web->Progress());
        m_nWebTextSize = 2;
        ShowSymbolPalette(false);
        m_bWebLayout = 1;
    }
}

void CMainFrame::ShowSymbolPalette(bool show)
{
    if (!m_pSymbolDlg->IsCreated())
        return;
    m_pSymbolDlg->setVisible(show);
    if (m_pActiveView)
        m_pActiveView->setFocus();
}

void CMainFrame::OnSymbolTable()
{
    if (m_pSymbolDlg->IsCreated()) {
        m_bSymbolsClosed = m_bSymbolsClosed ? 0 : 1;
        m_pSymbolDlg->setVisible(!m_bSymbolsClosed && !m_bWebLayout);
    } else {
        m_pSymbolDlg->Create();
        m_bSymbolsClosed = 0;
        m_pSymbolDlg->setVisible(!m_bWebLayout);
    }
    for (auto [it, end] = m_actions.equal_range(32945); it != end; ++it)
        it->second->setChecked(!m_bSymbolsClosed);
    if (m_pActiveView)
        m_pActiveView->setFocus();
}

void CMainFrame::LayoutAdPane(bool size)
{
    if (!m_pAdPane || !m_pAdPane->isVisibleTo(this))
        return;
    QRect place = CAdPane::Placement(width(), m_pStandardRebar->height() + m_pAddressToolbar->height());
    if (!size)
        place.setHeight(m_pAdPane->height());
    m_pAdPane->setGeometry(place);
    m_pAdPane->raise();
}

void CMainFrame::ShowAdPane(bool show)
{
    if (show) {
        m_pAdPane->setEnabled(true);
        m_pAdPane->show();
        LayoutAdPane(true);
    } else {
        m_pAdPane->hide();
        m_pAdPane->setEnabled(false);
    }
}

void CMainFrame::CloseSplash()
{
    delete m_pSplash;
    m_pSplash = nullptr;
}

void CMainFrame::EnterFullScreen()
{
    m_bFullScreen = 1;
    m_rcBeforeFullScreen = geometry();
    if (!m_bWallpaperMode) {
        menuBar()->hide();
        statusBar()->hide();
        m_pStandardRebar->hide();
        m_pAddressToolbar->hide();
        ReactivateCurrentTab();
        ShowAdPane(false);
    }
    m_pFullScreenRebar->show();
    showFullScreen();
}

void CMainFrame::LeaveFullScreen()
{
    m_bFullScreen = 0;
    if (!m_bWallpaperMode) {
        menuBar()->show();
        m_pStandardRebar->setVisible(m_bStateStandardBar);
        statusBar()->setVisible(m_bStateStatusBar);
        m_pAddressToolbar->setVisible(m_bStateAddressBar);
        ReactivateCurrentTab();
        ShowAdPane(true);
    }
    m_pFullScreenRebar->hide();
    showNormal();
    if (m_pActiveView && m_rcBeforeFullScreen.isValid())
        setGeometry(m_rcBeforeFullScreen);
}

void CMainFrame::SetInputMode(int mode)
{
    if (mode == m_nInputMode)
        return;
    // The search and stock bars come with the portal dialogs; the address
    // bar serves every mode until then.
    m_nInputMode = mode;
    if (mode == 0)
        ReactivateCurrentTab();
}

// ---- settings ----

void CMainFrame::LoadStartupSettings()
{
    struct IntSetting { const char* name; int* field; int def; };
    const IntSetting ints[] = {
        {"bRegFirstStart", &m_bRegFirstStart, 1},
        {"bStateStartWithOneTab", &m_bStateStartWithOneTab, 0},
        {"bStateStartOneTabType", &m_bStateStartOneTabType, 1},
        {"bStateStartMultiTabType", &m_bStateStartMultiTabType, 1},
        {"bStateStandardBar", &m_bStateStandardBar, 1},
        {"bStateStatusBar", &m_bStateStatusBar, 1},
        {"bStateAddressBar", &m_bStateAddressBar, 1},
        {"bStateShowToolBarFont", &m_bStateShowToolBarFont, 1},
        {"bShowScrollBar", &m_bShowScrollBar, 1},
        {"bStateStartWithFullScreen", &m_bStateStartWithFullScreen, 0},
        {"bStateAddressOpenInNew", &m_bStateAddressOpenInNew, 0},
        {"bStateWWWClickFocusToNew", &m_bStateWWWClickFocusToNew, 0},
        {"bStateBBSClickFocusToNew", &m_bStateBBSClickFocusToNew, 0},
        {"bStateWWWPopupFocusToNew", &m_bStateWWWPopupFocusToNew, 0},
        {"bStateWWWFocusToMsgCome", &m_bStateWWWFocusToMsgCome, 0},
        {"bStateBBSFocusToMsgCome", &m_bStateBBSFocusToMsgCome, 0},
        {"bStateAllUseZelto", &m_bStateAllUseZelto, 1},
        {"bStateAddressDefaultOpen", &m_bStateAddressDefaultOpen, 1},
        {"bConfirmDelView", &m_bConfirmDelView, 1},
        {"bFavoriteSort", &m_bFavoriteSort, 1},
        {"dwTarnexClick", &m_dwTarnexClick, 0},
    };
    for (const IntSetting& s : ints)
        *s.field = m_profile.GetProfileInt(kSettings, s.name, s.def);
    m_bFullScreen = m_bStateStartWithFullScreen;
    m_strStateStartMultiTabFolder = m_profile.GetProfileString(kSettings, "strStateStartMultiTabFolder");
    m_strLastBBSAddress = m_profile.GetProfileString("settings", "strLastBBSAddress", m_strLastBBSAddress);
}

void CMainFrame::SaveStartupSettings()
{
    if (m_pColorProfile)
        m_pColorProfile->Save();
    const std::pair<const char*, int> ints[] = {
        {"bRegFirstStart", m_bRegFirstStart},
        {"bStateStartWithOneTab", m_bStateStartWithOneTab},
        {"bStateStartOneTabType", m_bStateStartOneTabType},
        {"bStateStartMultiTabType", m_bStateStartMultiTabType},
        {"bStateStandardBar", m_bStateStandardBar},
        {"bStateStatusBar", m_bStateStatusBar},
        {"bStateAddressBar", m_bStateAddressBar},
        {"bStateShowToolBarFont", m_bStateShowToolBarFont},
        {"bShowScrollBar", m_bShowScrollBar},
        {"bStateStartWithFullScreen", m_bStateStartWithFullScreen},
        {"bStateAddressOpenInNew", m_bStateAddressOpenInNew},
        {"bStateWWWClickFocusToNew", m_bStateWWWClickFocusToNew},
        {"bStateBBSClickFocusToNew", m_bStateBBSClickFocusToNew},
        {"bStateWWWPopupFocusToNew", m_bStateWWWPopupFocusToNew},
        {"bStateWWWFocusToMsgCome", m_bStateWWWFocusToMsgCome},
        {"bStateBBSFocusToMsgCome", m_bStateBBSFocusToMsgCome},
        {"bStateAllUseZelto", m_bStateAllUseZelto},
        {"bStateAddressDefaultOpen", m_bStateAddressDefaultOpen},
        {"bConfirmDelView", m_bConfirmDelView},
        {"bFavoriteSort", m_bFavoriteSort},
        {"dwTarnexClick", m_dwTarnexClick},
    };
    for (const auto& [name, value] : ints)
        m_profile.WriteProfileInt(kSettings, name, value);
    m_profile.WriteProfileString(kSettings, "strStateStartMultiTabFolder", m_strStateStartMultiTabFolder);
}

// ---- address dispatch ----

int CMainFrame::OpenAddress(bool newTab, const std::string& addressIn, bool go)
{
    std::string address = TrimBlanks(addressIn);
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

CMyHtmlView* CMainFrame::OpenWebAddress(bool home, bool newTab, const std::string& address, bool activate,
                                        bool external)
{
    if (OpensOutside(address, external, m_bEmbeddedBrowser != 0)) {
        // The desktop's own browser, started from an argument vector.
        if (!platform::OpenWithDesktop(TrimBlanks(address)) && address.compare(0, 3, "ftp") != 0)
            platform::ShowMessageBox("HTTP application not found\n");
        if (m_pTabView->GetViewCount() == 0)
            QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        return nullptr;
    }
    CurrentTab current;
    if (auto* web = qobject_cast<CMyHtmlView*>(m_pActiveView)) {
        current.kind = PageKind::Web;
        current.webAddress = web->Url();
    } else if (qobject_cast<CTERMIXView*>(m_pActiveView)) {
        current.kind = PageKind::Terminal;
    }
    if (m_pTabView->GetViewCount() > 0 && ReuseTabForWeb(newTab, current)) {
        auto* web = static_cast<CMyHtmlView*>(m_pActiveView);
        if (home)
            web->GoHome();
        else
            web->Navigate(address);
        return web;
    }
    auto* view = static_cast<CMyHtmlView*>(m_pTabView->AddTab(
        QStringLiteral("about:blank"),
        [](QWidget* parent) { return new CMyHtmlView(parent); }, activate));
    if (!view)
        return nullptr;
    view->setWindowTitle(platform::QStringFromBig5(address));
    view->SetChangeHandler([this](CMyHtmlView* page) {
        const int index = IndexOfView(page);
        if (index < 0)
            return;
        SetTabTip(index, page->Url());
        UpdateTabItem(index, 0);
        if (page == m_pActiveView) {
            SetAddressBarText(page->Url(), false);
            SetDocumentTitle(page);
        }
    });
    UpdateTabItem(IndexOfView(view), 0);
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
    if (go)
        view->ConnectTo(host, port);
    SetAddressBarText(m_strLastBBSAddress, false);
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
    if (auto* web = qobject_cast<const CMyHtmlView*>(view))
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
    // A held Ctrl repeats its press; that is no new key and keeps the walk.
    if (!(key->key() == Qt::Key_Control && key->isAutoRepeat())) {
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
    if (term && term->GetState() != kTermIdle && m_bConfirmDelView && !YesNo(LoadResourceString(4003)))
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
               || (qobject_cast<CMyHtmlView*>(view) && m_bStateWWWFocusToMsgCome)) {
        SelectTab(index);
        activateWindow();
    } else {
        m_pTabView->SetTabHighlight(index, true);
        m_bMessageWaiting = 1;
    }
    if (!isActiveWindow())
        QApplication::alert(this, 1000);
}

// ---- commands and messages ----

void CMainFrame::OnCommand(int id)
{
    auto* web = qobject_cast<CMyHtmlView*>(m_pActiveView);
    switch (id) {
    case 32858: close(); break;
    case 57664: g_pZeltoApp->OnAppAbout(); break;
    case 32802: CloseTab(-1); break;
    case 32830:
        if (m_pTabView->MenuTab() >= 0)
            CloseTab(m_pTabView->MenuTab());
        break;
    case 32836: SelectTab(0); break;
    case 32835: SelectTab(m_pTabView->GetViewCount() - 1); break;
    case 32966: m_pTabView->SortTabs(); break;
    case 32882: OnBbsConnect(false); break;
    case 32801: OnBbsConnect(true); break;
    case 32873: OpenTelnetAddress(m_strLastBBSAddress, true, {}, true); break;
    case 32874: OpenWebAddress(true, true, {}, true, false); break;
    case 32845: m_bFullScreen ? LeaveFullScreen() : EnterFullScreen(); break;
    case 32945: OnSymbolTable(); break;
    case 32778: if (web) web->back(); break;
    case 32779: if (web) web->forward(); break;
    case 32781: if (web) web->stop(); break;
    case 32774: if (web) web->reload(); break;
    case 33783: if (web) OpenWebAddress(true, false, {}, true, false); break;
    case 32799:
    case 32800: {
        const QString scheme = id == 32799 ? QStringLiteral("bbs://") : QStringLiteral("http://");
        CAddressCombo* bar = m_bFullScreen ? m_pFullScreenAddressBar : m_pAddressBar;
        LockAddressEdits(false);
        bar->setEditText(scheme);
        bar->setFocus();
        SetInputMode(0);
        break;
    }
    default: break;
    }
}

void CMainFrame::WindowProc(uint32_t message, uintptr_t wParam, intptr_t)
{
    switch (message) {
    case WM_CLOSE:
        close();
        break;
    case WM_ZE_CLOSE_TAB:
        CloseTab(-1);
        break;
    case WM_ZE_HIDE_SYMBOLS:
        m_pSymbolDlg->hide();
        m_bSymbolsClosed = 1;
        for (auto [it, end] = m_actions.equal_range(32945); it != end; ++it)
            it->second->setChecked(false);
        break;
    case WM_ZE_CLOSE_VIEW_TAB:
        // A page that is no longer a tab has nothing to close.
        if (const int index = IndexOfView(reinterpret_cast<const QWidget*>(wParam)); index >= 0)
            CloseTab(index);
        break;
    case WM_ZE_OPEN_QUEUED:
        DrainAddressQueue([this, wParam](const std::string& address) { OpenAddress(true, address, wParam != 0); });
        break;
    default:
        break;
    }
}

void CMainFrame::customEvent(QEvent* event)
{
    if (const auto* message = platform::PostedMessage::From(event))
        WindowProc(message->Message(), message->WParam(), message->LParam());
    else
        QMainWindow::customEvent(event);
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event)
{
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

void CMainFrame::closeEvent(QCloseEvent* event)
{
    if (AnyTerminalBusy() && m_bConfirmDelView && !YesNo(LoadResourceString(4007))) {
        event->ignore();
        return;
    }
    if (m_bFullScreen) {
        LeaveFullScreen();
        m_bFullScreen = 1;
    }
    SaveStartupSettings();
    m_pTabView->SaveSession();
    event->accept();
}
