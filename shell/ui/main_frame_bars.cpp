// The frame's bars: menus, toolbars, the address band, the status panes,
// full screen, the symbol palette, the advertisement pane and the input bars.
#include "shell/ui/main_frame.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMoveEvent>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include "platform/ui/qt_big5.h"
#include "platform/big5.h"
#include "resources/menu_resources.h"
#include "resources/string_table.h"
#include "resources/toolbar_resources.h"
#include "settings/ui/gradient_progress.h"
#include "shell/ui/ad_pane.h"
#include "shell/ui/address_combo.h"
#include "shell/ui/address_list.h"
#include "shell/ui/frame_icons.h"
#include "shell/ui/frame_text.h"
#include "shell/ui/web_view.h"
#include "shell/ui/search_dlg.h"
#include "shell/ui/splash_dlg.h"
#include "shell/ui/stock_dlg.h"
#include "shell/ui/symbol_dlg.h"
#include "shell/ui/ze_tab_view.h"
#include "terminal/term_color_profile.h"
#include "terminal/term_settings.h"
#include "terminal/ui/term_painter.h"
#include "terminal/ui/termix_view.h"
namespace {

QString ResString(int id) { return QString::fromStdString(LoadResourceString(id)); }

// The core X11 key state bits that carry the two locks.
constexpr quint32 kX11LockMask = 0x02;
constexpr quint32 kX11NumLockMask = 0x10;

} // namespace

QMenu* CMainFrame::BuildPopupMenu(const MenuItemDef& popup, QWidget* parent)
{
    auto* menu = new QMenu(QString::fromStdString(popup.text), parent);
    connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandUi);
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
            const int id = item.id;
            connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
            m_actions.emplace(id, action);
        }
    }
    return menu;
}

void CMainFrame::CreateMenus()
{
    // Copy and paste follow the focus into and out of the address bar.
    connect(qApp, &QApplication::focusChanged, this, [this] { RequestCommandUiUpdate(); });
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
    m_pSearchDlg = new CSearchDlg(*this, band);
    m_pStockDlg = new CStockDlg(*this, band);
    m_pSearchDlg->hide();
    m_pStockDlg->hide();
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
    auto* progress = new CGradientProgress(m_panes[1]);
    progress->m_crStart = 0x00FFFF;
    progress->m_crEnd = 0x0F64B4;
    progress->m_crText = 0x323232;
    progress->m_bShowPercent = true;
    progress->setFont(font());
    progress->hide();
    m_pProgress = progress;
    m_pBanButton = new QToolButton(m_panes[2]);
    m_pBanButton->setAutoRaise(true);
    m_pBanButton->setIcon(DrawToolbarImage(107, true));
    m_pBanButton->setToolTip(ResString(4004));
    connect(m_pBanButton, &QToolButton::clicked, this, [this] { OnCommand(107); });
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
        if (single || qobject_cast<CWebView*>(previous) || m_bWebLayout) {
            ShowBands(true);
            ShowMenu(kMenuTerminal);
        }
        SetStatusPanes(false);
        ShowSymbolPalette(!m_bSymbolsClosed);
        m_bWebLayout = 0;
    } else if (auto* web = qobject_cast<CWebView*>(m_pActiveView)) {
        if (single || qobject_cast<CTERMIXView*>(previous) || !m_bWebLayout) {
            ShowBands(false);
            ShowMenu(kMenuWeb);
        }
        SetStatusPanes(true);
        m_pProgress->setValue(web->Progress());
        m_nWebTextSize = TextSizeOf(*web);
        ShowSymbolPalette(false);
        m_bWebLayout = 1;
    }
    UpdateCommandUi();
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
    UpdateCommandUi();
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

void CMainFrame::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    // A transparent background shows the desktop behind the window's new place.
    auto* term = qobject_cast<CTERMIXView*>(m_pActiveView);
    const int mode = g_TermSettings.m_nBackgroundMode;
    if (!term || (mode != kBackgroundDesktop && mode != kBackgroundCentred))
        return;
    term->Painter().UpdateClientMetrics();
    term->Painter().RepaintScreen();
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
    RequestCommandUiUpdate();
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
    RequestCommandUiUpdate();
}

void CMainFrame::SetInputMode(int mode)
{
    if (mode == m_nInputMode)
        return;
    m_nInputMode = mode;
    m_pSearchDlg->setVisible(mode == 1);
    m_pStockDlg->setVisible(mode == 2);
    if (mode == 0) {
        ReactivateCurrentTab();
        return;
    }
    PlaceInputBars();
    CInputBarDlg* bar = mode == 1 ? static_cast<CInputBarDlg*>(m_pSearchDlg) : m_pStockDlg;
    bar->raise();
    bar->setFocus();
}

void CMainFrame::PlaceInputBars()
{
    for (CInputBarDlg* bar : {static_cast<CInputBarDlg*>(m_pSearchDlg), static_cast<CInputBarDlg*>(m_pStockDlg)}) {
        if (bar)
            bar->setGeometry(m_pAddressBar->geometry());
    }
}

