#include "hostfolio/ui/main_frame.h"

#include <QAction>
#include <QDir>
#include <cstring>
#include <unistd.h>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include "hostfolio/bbs_catalog.h"
#include "hostfolio/hostfolio_ids.h"
#include "hostfolio/ui/catalog_view_controls.h"
#include "hostfolio/ui/der_ozaveza_doc.h"
#include "hostfolio/ui/der_ozaveza_list_view.h"
#include "hostfolio/ui/der_ozaveza_tree_view.h"
#include "hostfolio/ui/hostfolio_icons.h"
#include "hostfolio/menu_bitmap.h"
#include "hostfolio/registry_values.h"
#include "hostfolio/ui/find_site_dlg.h"
#include "hostfolio/ui/locate_ini_dlg.h"
#include "hostfolio/ui/settings_dlg.h"
#include "hostfolio/window_placement.h"
#include "platform/folder_tree_watcher.h"
#include "platform/atomic_file.h"
#include "platform/big5.h"
#include "platform/folders.h"
#include "platform/message_box.h"
#include "platform/process.h"
#include "platform/ui/qt_big5.h"
#include "platform/profile.h"
#include "platform/ui/posted_message.h"
#include "platform/ui/window_class_server.h"

namespace {

constexpr uint32_t kWmClose = 0x0010;
constexpr char kWindowProperty[] = "Window Property";

platform::Profile FrameProfile() { return platform::Profile("Zelto", "DerOzaveza"); }

struct MenuEntry {
    int id;  // 0: separator
    const char* text;
    std::vector<QKeySequence> keys;
};

} // namespace

CMainFrame::CMainFrame(CBbsCatalog& catalog) : m_catalog(catalog)
{
    setObjectName(QStringLiteral("hostfolioFrame"));
    setWindowIcon(ProgramIcon());
    setWindowTitle(QStringLiteral(" - Zelto"));
    m_doc = std::make_unique<CDerOzavezaDoc>(catalog, *this);
    CreateMenus();
    CreateToolbar();
    CreateStatusBar();
    CreateViews();
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        for (QWidget* w = now; w; w = w->parentWidget()) {
            if (w == m_tree || w == m_list) {
                m_controls->SetActiveView(w);
                break;
            }
        }
        UpdateCommandStates();
    });
    const std::string favorites = m_catalog.FavoritesPath();
    // Changes settle for a second before the mirror reloads.
    m_watcher = std::make_unique<platform::FolderTreeWatcher>();
    if (!favorites.empty())
        m_watcher->Start(favorites, [this] { platform::PostMessage(this, WM_FAVORITES_CHANGED); },
                         std::chrono::milliseconds(1000));
    UpdateCommandStates();
}

CMainFrame::~CMainFrame()
{
    disconnect(m_focusWatch);
    m_watcher->Stop();
    // The worker posts to this window: it ends before the window does.
    m_catalog.CancelDownload();
    m_catalog.DetachControls();
    // The views go before the frame's own members; they report to no one.
    delete m_splitter;
}

bool CMainFrame::RegisterWindowClass()
{
    m_classServer = std::make_unique<platform::WindowClassServer>(this, kFrameClassName);
    return m_classServer->Register();
}

QAction* CMainFrame::MakeAction(int id, const QString& text)
{
    auto* action = new QAction(text, this);
    action->setData(id);
    connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
    m_actions[id] = action;
    return action;
}

QAction* CMainFrame::Action(int id) const
{
    const auto it = m_actions.find(id);
    return it == m_actions.end() ? nullptr : it->second;
}

void CMainFrame::CreateMenus()
{
    const auto key = [](const char* text) { return QKeySequence(QString::fromLatin1(text)); };
    const struct {
        const char* title;
        std::vector<MenuEntry> entries;
    } menus[] = {
        {"檔案(&F)",
         {{ID_CONNECT, "連線(&C)\tEnter", {}},
          {ID_QUICK_CONNECT, "快速連線(&S)\tCtrl+S", {key("Ctrl+S")}},
          {0, nullptr, {}},
          {ID_DOWNLOAD_LIST, "下載BBS列表(&D)\tCtrl+D", {key("Ctrl+D")}},
          {0, nullptr, {}},
          {ID_IMPORT_MULTITERM, "讀入Multiterm的BBS列表(&M)", {}},
          {ID_IMPORT_NETTERM, "讀入Netterm的BBS列表(&N)", {}},
          {0, nullptr, {}},
          {ID_APP_EXIT, "結束(&X)\tAlt+F4", {}}}},
        {"編輯(&E)",
         {{ID_EDIT_CUT, "剪下(&T)\tCtrl+X", {key("Ctrl+X"), key("Shift+Del")}},
          {ID_EDIT_COPY, "複製(&C)\tCtrl+C", {key("Ctrl+C"), key("Ctrl+Ins")}},
          {ID_EDIT_PASTE, "貼上(&P)\tCtrl+V", {key("Ctrl+V"), key("Shift+Ins")}},
          {ID_DELETE, "刪除(&D)\tDel", {}},
          {0, nullptr, {}},
          {ID_FIND_SITE, "尋找(&F)\tCtrl+F", {key("Ctrl+F")}},
          {0, nullptr, {}},
          {ID_SETTINGS, "設定(&S)\tF2", {key("F2")}}}},
        {"檢視(&V)",
         {{ID_GO_BACK, "上一頁(&B)\tAlt+Left Arrow", {key("Alt+Left")}},
          {ID_GO_FORWARD, "下一頁(&F)\tAlt+Right Arrow", {key("Alt+Right")}},
          {ID_GO_UP, "移至上一層(&U)\tAlt+Up Arrow", {key("Alt+Up")}},
          {0, nullptr, {}},
          {ID_NEXT_PANE, "切換窗格(&P)\tCtrl+Tab", {key("F6"), key("Ctrl+Tab")}},
          {0, nullptr, {}},
          {ID_REFRESH, "重新整理(&R)\tF5", {key("F5")}}}},
        {"說明(&H)",
         {{ID_HELP_FINDER, "說明主題(&H)\tF1", {key("F1")}},
          {0, nullptr, {}},
          {ID_DIRECTORY_INDEX, "BBS目錄索引(&F)", {}},
          {ID_REGISTER_BBS, "登錄BBS(&S)", {}},
          {ID_FEEDBACK, "建議及問題回報(&R)", {}},
          {0, nullptr, {}},
          {ID_APP_ABOUT, "關於 Hostfolio(&A)...", {}}}},
    };
    for (const auto& menu : menus) {
        QMenu* popup = menuBar()->addMenu(QString::fromUtf8(menu.title));
        connect(popup, &QMenu::aboutToShow, this, [this] { UpdateCommandStates(); });
        for (const MenuEntry& entry : menu.entries) {
            if (!entry.id) {
                popup->addSeparator();
                continue;
            }
            QAction* action = MakeAction(entry.id, QString::fromUtf8(entry.text));
            action->setShortcuts(QList<QKeySequence>(entry.keys.begin(), entry.keys.end()));
            popup->addAction(action);
        }
    }
    // Keys of the accelerator table that have no menu item.
    const struct {
        int id;
        const char* keys;
    } hidden[] = {{ID_FILE_NEW, "Ctrl+N"}, {ID_PREV_PANE, "Shift+F6"}};
    for (const auto& h : hidden) {
        QAction* action = MakeAction(h.id, QString());
        action->setShortcut(key(h.keys));
        addAction(action);
    }
}

void CMainFrame::CreateToolbar()
{
    m_toolbar = addToolBar(QStringLiteral("toolbar"));
    m_toolbar->setObjectName(QStringLiteral("toolbar"));
    m_toolbar->setMovable(false);
    m_toolbar->setIconSize(QSize(20, 20));
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    const struct {
        int id;
        const char* label;
    } buttons[] = {
        {ID_CONNECT, "連線"}, {ID_QUICK_CONNECT, "快速連線"}, {ID_FIND_SITE, "尋找"}, {ID_DOWNLOAD_LIST, "下載"},
        {0, nullptr},         {ID_EDIT_CUT, "剪下"},          {ID_EDIT_COPY, "複製"}, {ID_EDIT_PASTE, "貼上"},
        {ID_DELETE, "刪除"},  {0, nullptr},                   {ID_DIRECTORY_INDEX, "BBS索引"},
        {ID_REGISTER_BBS, "推薦BBS"},
    };
    for (const auto& b : buttons) {
        if (!b.id) {
            m_toolbar->addSeparator();
            continue;
        }
        // A button of its own beside the menu item, so its label stays short.
        auto* button = new QAction(ToolbarImage(b.id), QString::fromUtf8(b.label), m_toolbar);
        button->setData(b.id);
        connect(button, &QAction::triggered, this, [this, id = b.id] { OnCommand(id); });
        m_toolbar->addAction(button);
    }
}

void CMainFrame::CreateStatusBar()
{
    for (int i = 0; i < 3; ++i) {
        m_panes[i] = new QLabel(this);
        m_panes[i]->setObjectName(QStringLiteral("pane%1").arg(i));
    }
    m_panes[1]->setFixedWidth(300);
    m_panes[2]->setFixedWidth(100);
    statusBar()->addWidget(m_panes[0], 1);
    statusBar()->addPermanentWidget(m_panes[1]);
    statusBar()->addPermanentWidget(m_panes[2]);
}

void CMainFrame::CreateViews()
{
    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_tree = new CDerOzavezaTreeView(m_catalog, m_splitter);
    m_list = new CDerOzavezaListView(m_catalog, m_splitter);
    m_splitter->addWidget(m_tree);
    m_splitter->addWidget(m_list);
    m_splitter->setChildrenCollapsible(false);
    setCentralWidget(m_splitter);
    m_controls = std::make_unique<CCatalogViewControls>(this, m_tree, m_list, m_panes);
    m_list->SetControls(m_controls.get());
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this] { UpdateCommandStates(); });
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, [this] { UpdateCommandStates(); });
    connect(m_tree, &CDerOzavezaTreeView::editingEnded, this, [this] { RunPendingReload(); });
    connect(m_list, &CDerOzavezaListView::editingEnded, this, [this] { RunPendingReload(); });
    // The tree view's creation loads the catalogue; the list view's first
    // update fills the tree.
    m_catalog.SetControls(m_controls.get());
}

void CMainFrame::UpdateCommandStates()
{
    for (const auto& [id, action] : m_actions) {
        if (CDerOzavezaDoc::Handles(id))
            action->setEnabled(m_doc->IsEnabled(id));
    }
    for (QAction* button : m_toolbar->actions()) {
        const int id = button->data().toInt();
        if (id)
            button->setEnabled(Action(id) && Action(id)->isEnabled());
    }
}

void CMainFrame::OnCommand(int id)
{
    if (CDerOzavezaDoc::Handles(id)) {
        if (m_doc->IsEnabled(id))
            m_doc->OnCommand(id);
        return;
    }
    switch (id) {
    case ID_APP_EXIT:
        close();
        break;
    case ID_APP_ABOUT:
        QMessageBox::about(this, QStringLiteral("關於 Hostfolio"),
                           QStringLiteral("Hostfolio\nBBS 站台列表管理"));
        break;
    case ID_FILE_NEW:
        OnNewDocument();
        break;
    case ID_NEXT_PANE:
    case ID_PREV_PANE:
        SwitchPane();
        break;
    case ID_SETTINGS:
        RunSettingsDialog();
        break;
    case ID_IMPORT_NETTERM:
    case ID_IMPORT_MULTITERM:
        RunImport(id);
        break;
    case ID_FIND_SITE:
        RunFindDialog();
        break;
    case ID_HELP_FINDER:
        OpenHelpTopics();
        break;
    default:
        break;
    }
}

void CMainFrame::OpenHelpTopics()
{
    const std::string page = platform::InstallFolder() + "HostfolioHelp/index.html";
    if (::access(page.c_str(), R_OK) == 0 && platform::OpenWithDesktop(page))
        return;
    platform::ShowMessageBox(platform::Utf8ToBig5("找不到說明檔 : ") + page);
}

void CMainFrame::OnNewDocument()
{
    m_tree->OnInitialUpdate();
    m_list->OnInitialUpdate();
}

void CMainFrame::SwitchPane()
{
    if (m_tree->hasFocus())
        m_list->setFocus();
    else
        m_tree->setFocus();
}

namespace {

constexpr char kStateKey[] = "Software\\Zelto\\State";

void ShowBackgroundFailure(const QString& path)
{
    platform::ShowMessageBox(platform::Utf8ToBig5("讀不到選單背景 : ") + platform::Big5FromQString(path));
}

} // namespace

bool CMainFrame::LoadMenuBackground(const QString& path)
{
    m_background = QImage();
    std::string bytes;
    if (platform::ReadWholeFile(platform::Big5FromQString(path), &bytes) != platform::FileRead::Ok)
        return false;
    const std::optional<MenuBitmap> bitmap = ParseMenuBitmap(bytes);
    if (!bitmap)
        return false;
    QImage image(bitmap->width, bitmap->height, QImage::Format_ARGB32);
    for (int y = 0; y < bitmap->height; ++y)
        std::memcpy(image.scanLine(y), bitmap->pixels.data() + size_t(y) * size_t(bitmap->width),
                    size_t(bitmap->width) * 4);
    m_background = image;
    return true;
}

void CMainFrame::ApplyMenuBackground()
{
    for (QWidget* bar : {static_cast<QWidget*>(menuBar()), static_cast<QWidget*>(m_toolbar)}) {
        QPalette palette = bar->palette();
        if (m_background.isNull())
            palette = QApplication::palette(bar);
        else
            palette.setBrush(QPalette::Window, QBrush(QPixmap::fromImage(m_background)));
        bar->setPalette(palette);
        bar->setAutoFillBackground(!m_background.isNull());
        bar->update();
    }
}

void CMainFrame::RunSettingsDialog()
{
    CSettingsDlg dialog({m_showBackground, m_backgroundPath, m_catalog.CloseAfterConnect(), m_catalog.RecentSiteNum()},
                        this);
    if (dialog.exec() == QDialog::Accepted) {
        const HostfolioSettings settings = dialog.Settings();
        m_showBackground = settings.showMenuBackground;
        m_backgroundPath = settings.menuBackgroundPath;
        m_catalog.SetCloseAfterConnect(settings.closeAfterConnect);
        m_catalog.SetRecentSiteNum(settings.recentSiteNum);
        m_catalog.TrimRecentFolder();
    }
    if (m_showBackground) {
        if (LoadMenuBackground(m_backgroundPath)) {
            platform::Profile profile = FrameProfile();
            profile.WriteProfileString(kWindowProperty, "ReBarBitmapFilepathname",
                                       platform::Big5FromQString(m_backgroundPath));
            WriteRegistryString(platform::HKEY_LOCAL_MACHINE, kStateKey, "bStateMenuBG",
                                platform::Big5FromQString(m_backgroundPath));
        } else {
            ShowBackgroundFailure(m_backgroundPath);
        }
    } else {
        m_background = QImage();
    }
    ApplyMenuBackground();
}

void CMainFrame::RunImport(int command)
{
    const bool netTerm = command == ID_IMPORT_NETTERM;
    // No program registry here: the list is looked for in the home folder.
    CLocateIniDlg dialog(netTerm ? QStringLiteral("Netterm.ini") : QStringLiteral("Directory.ini"), QDir::homePath(),
                         this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const std::string path = platform::Big5FromQString(dialog.FullPath());
    const int count = netTerm ? m_catalog.ImportNetTermList(path) : m_catalog.ImportMultiTermList(path);
    platform::ShowMessageBox(platform::Utf8ToBig5("共讀入了 ") + std::to_string(count) +
                             platform::Utf8ToBig5(" 個站台"));
}

void CMainFrame::RunFindDialog()
{
    // Modal, so the keyboard stays with it while it is open.
    CFindSiteDlg dialog(m_catalog, this);
    dialog.exec();
}

void CMainFrame::ActivateFrame()
{
    const platform::Profile profile = FrameProfile();
    const QRect screen = QApplication::primaryScreen() ? QApplication::primaryScreen()->availableGeometry()
                                                       : QRect(0, 0, 1024, 768);
    const SavedRect rect = ParseSavedRect(profile.GetProfileString(kWindowProperty, "Rect", ""), screen.width(),
                                          screen.height());
    setGeometry(QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1)));
    const int clientWidth = rect.right - rect.left;
    const int width = TreeColumnWidth(profile.GetProfileInt(kWindowProperty, "TreeViewWidth", -1), clientWidth);
    m_splitter->setSizes({width, std::max(1, clientWidth - width)});
    m_showBackground = profile.GetProfileInt(kWindowProperty, "IsBkDisplay", 0) != 0;
    m_backgroundPath =
        platform::QStringFromBig5(profile.GetProfileString(kWindowProperty, "ReBarBitmapFilepathname", ""));
    if (RegistryKeyExists(platform::HKEY_LOCAL_MACHINE, kStateKey))
        m_backgroundPath = platform::QStringFromBig5(
            ReadRegistryString(platform::HKEY_LOCAL_MACHINE, kStateKey, "bStateMenuBG").value_or(std::string()));
    if (!m_backgroundPath.isEmpty() && m_showBackground && !LoadMenuBackground(m_backgroundPath))
        ShowBackgroundFailure(m_backgroundPath);
    ApplyMenuBackground();
    show();
    // The first updates come once the views have their sizes, which the list
    // columns are fitted to.
    OnNewDocument();
}

void CMainFrame::SaveWindowState()
{
    if (m_stateSaved)
        return;
    m_stateSaved = true;
    platform::Profile profile = FrameProfile();
    const QRect normal = normalGeometry().isValid() ? normalGeometry() : geometry();
    profile.WriteProfileString(kWindowProperty, "Rect",
                               FormatSavedRect({normal.left(), normal.top(), normal.right() + 1, normal.bottom() + 1}));
    profile.WriteProfileInt(kWindowProperty, "TreeViewWidth", m_splitter->sizes().value(0) + 10);
    profile.WriteProfileInt(kWindowProperty, "IsBkDisplay", m_showBackground ? 1 : 0);
    profile.WriteProfileString(kWindowProperty, "ReBarBitmapFilepathname", platform::Big5FromQString(m_backgroundPath));
    WriteRegistryString(platform::HKEY_LOCAL_MACHINE, kStateKey, "bStateMenuBG",
                        platform::Big5FromQString(m_backgroundPath));
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    SaveWindowState();
    QMainWindow::closeEvent(event);
}

void CMainFrame::customEvent(QEvent* event)
{
    if (const auto* m = platform::PostedMessage::From(event))
        WindowProc(m->Message(), m->WParam(), m->LParam());
}

QWidget* CMainFrame::ActiveView() const { return m_controls->ActiveView(); }

bool CMainFrame::IsBusy() const
{
    return m_tree->IsEditing() || m_list->IsEditing() ||
           m_tree->IsDragging() || m_list->IsDragging() || QApplication::activeModalWidget() ||
           QApplication::activePopupWidget();
}

void CMainFrame::RequestReload()
{
    if (m_reloadPending)
        return;
    m_reloadPending = true;
    // After the requests already queued, which this one stands for too.
    QTimer::singleShot(0, this, [this] { RunPendingReload(); });
}

void CMainFrame::RunPendingReload()
{
    if (!m_reloadPending)
        return;
    if (IsBusy()) {
        // A modal dialog gives no word when it closes: look again shortly.
        QTimer::singleShot(250, this, [this] { RunPendingReload(); });
        return;
    }
    m_reloadPending = false;
    ++m_reloadCount;
    m_catalog.ReloadFavorites();
    UpdateCommandStates();
}

void CMainFrame::WindowProc(uint32_t message, uintptr_t wParam, intptr_t)
{
    switch (message) {
    case kWmClose:
        close();
        break;
    case WM_FAVORITES_CHANGED:
        RequestReload();
        break;
    case WM_DOWNLOAD_PROGRESS:
        m_catalog.ShowDownloadProgress(wParam);
        break;
    case WM_DOWNLOAD_DONE:
        m_catalog.OnDownloadDone(wParam != 0);
        UpdateCommandStates();
        break;
    default:
        break;
    }
}
