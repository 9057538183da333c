// Before any Qt header: the ring's field "slots" is a Qt keyword macro.
#include "shell/address_queue.h"

// The main frame's side of the Favorites folder: the menus, opening a
// shortcut or a folder of them, adding the tab in front, and the workers
// that watch the folder and rescan it.
#include <QMenu>
#include <filesystem>

#include "platform/big5.h"
#include "platform/message_box.h"
#include "platform/ui/posted_message.h"
#include "platform/ui/qt_big5.h"
#include "settings/ui/add_favorite_dlg.h"
#include "shell/favorites_folder.h"
#include "platform/folder_tree_watcher.h"
#include "shell/ui/favorites_menu.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/app_folders.h"
#include "shell/ui/ze_tab_view.h"
#include "terminal/ui/termix_view.h"

namespace {

std::string Big5(const char* utf8)
{
    return platform::Utf8ToBig5(utf8);
}

// The Favorites popup of a menu: the one titled "我的最愛(&A)".
QMenu* FindFavoritesPopup(const std::vector<QMenu*>& menus)
{
    for (QMenu* menu : menus) {
        if (menu->title() == QStringLiteral("我的最愛(&A)"))
            return menu;
    }
    return nullptr;
}

} // namespace

void CMainFrame::StartFavoritesWorkers()
{
    m_pFavoritesReloader = std::make_unique<CFavoritesReloader>();
    m_pFavoritesReloader->Start(g_strFavoritesFolder, m_bFavoriteSort != 0,
                                [this](std::shared_ptr<const FavoritesNode> tree) {
                                    // The worker hands over; the tree is applied here.
                                    QMetaObject::invokeMethod(
                                        this, [this, tree] { OnFavoritesTree(tree); }, Qt::QueuedConnection);
                                });
    m_favoritesReload = [this] {
        m_pFavoritesReloader->SetOrder(m_bFavoriteSort != 0);
        m_pFavoritesReloader->Signal();
    };
    m_pFavoritesWatcher = std::make_unique<platform::FolderTreeWatcher>();
    // Without a watch the add and organise commands report their changes.
    m_bFavoritesWatched = m_pFavoritesWatcher->Start(
        g_strFavoritesFolder, [this] { platform::PostMessage(this, WM_ZE_FAVORITES_CHANGED); });
}

void CMainFrame::OnFavoritesTree(std::shared_ptr<const FavoritesNode> tree)
{
    m_favoritesTree = tree;
    emit favoritesTreeLoaded(std::move(tree));
}

void CMainFrame::InsertFavoritesMenu()
{
    if (m_pFavoritesMenu)
        return;
    m_pFavoritesMenu = new CFavoritesMenu([] { return g_strFavoritesFolder; }, [this] { return m_bFavoriteSort != 0; },
                                          [this](int id) { OnFavoriteItem(id); }, this);
    for (const auto* menus : {&m_terminalMenus, &m_webMenus}) {
        if (QMenu* popup = FindFavoritesPopup(*menus))
            m_pFavoritesMenu->Attach(popup);
    }
    // The first fill of the Favorites tree.
    if (m_favoritesReload)
        m_favoritesReload();
}

void CMainFrame::OnFavoriteItem(int id)
{
    if (!m_pFavoritesMenu)
        return;
    const std::string path = m_pFavoritesMenu->ItemPath(id);
    if (path.empty())
        return;
    if (path.back() == '/') {
        OpenFavoritesGroup(path, 0);
        return;
    }
    // The queue's drain reads the shortcut's address.
    QueueAndOpen("file://" + path, 1);
}

int CMainFrame::OpenFavoritesGroup(const std::string& folder, int count)
{
    return ::OpenFavoritesGroup(folder, count, m_bEmbeddedBrowser != 0,
                                [this](const std::string& url) { QueueAndOpen(url, 1); });
}

void CMainFrame::OnAddFavorite()
{
    QWidget* view = m_pActiveView;
    if (!view)
        return;
    auto* term = qobject_cast<CTERMIXView*>(view);
    const std::string title = platform::Big5FromQString(view->windowTitle());
    std::string name;
    if (!AddFavoriteViaShell(GetViewAddress(view), title, &name))
        return;
    // A terminal tab takes the name it was saved under; a web page keeps the
    // title its page gives it.
    if (term && !m_bEmbeddedBrowser) {
        term->setWindowTitle(platform::QStringFromBig5(name));
        if (const int index = IndexOfView(term); index >= 0)
            RefreshTabItem(index);
        SetDocumentTitle(term);
    }
    if (!m_bFavoritesWatched)
        platform::PostMessage(this, WM_ZE_FAVORITES_CHANGED);
}

bool CMainFrame::AddFavoriteViaShell(const std::string& address, const std::string& title, std::string* nameOut)
{
    if (address.empty())
        return false;
    CAddFavoriteDlg dialog(title.empty() ? address : title, this);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Whatever was typed, the shortcut lands in the Favorites folder itself.
    const std::string name = SafeShortcutName(dialog.Name());
    const std::string path = g_strFavoritesFolder + FavoriteFileNameFromName(name) + ".url";
    std::error_code error;
    if (std::filesystem::exists(path, error)
        && platform::ShowMessageBox(Big5("「") + name + Big5("」已經在我的最愛裡，要取代它嗎？"), Big5("Zelto"),
                                    platform::MessageBoxType::YesNo, platform::MessageBoxIcon::Question)
               != platform::MessageBoxResult::Yes)
        return false;
    if (!WriteShortcutUrl(path, address)) {
        platform::ShowMessageBox(Big5("無法建立我的最愛：") + platform::Utf8ToBig5(path), Big5("Zelto"),
                                 platform::MessageBoxType::Ok, platform::MessageBoxIcon::Warning);
        return false;
    }
    if (nameOut)
        *nameOut = name;
    return true;
}
