#include "shell/ui/tab_manager_tree.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QTabBar>
#include <QToolTip>
#include <algorithm>
#include <filesystem>
#include <sys/stat.h>

#include "platform/atomic_file.h"
#include "platform/message_box.h"
#include "platform/sound.h"
#include "platform/ui/qt_big5.h"
#include "resources/menu_resources.h"
#include "settings/tab_group.h"
#include "settings/ui/tab_group_save_dlg.h"
#include "shell/address_classification.h"
#include "shell/favorites_files.h"
#include "shell/favorites_folder.h"
#include "shell/link_tree_order.h"
#include "shell/ui/link_item_dlg.h"
#include "shell/ui/link_tree_icons.h"
#include "shell/ui/tab_manager_host.h"
#include "shell/ui/tab_panel_control.h"

namespace {

constexpr int kHoverExpandMs = 1500;
constexpr int kScrollTickMs = 75;
constexpr int kScrollEdge = 10;

std::string Big5(const char* utf8)
{
    return platform::Utf8ToBig5(utf8);
}

bool IsDirectory(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string WithoutSlash(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// A title as one file name on disk, free in folder by the clash rule.
std::string FreeShortcutFile(const std::string& folder, const std::string& big5Title)
{
    return FreeFavoriteName(folder, FavoriteFileNameFromName(SafeShortcutName(big5Title)), false, ".url") + ".url";
}

// Every shortcut under folder, depth first, each folder in the tree's order.
void CollectShortcuts(const std::string& folder, CTabGroup& group, int depth)
{
    if (depth > 64)
        return;
    std::vector<FavoriteEntry> entries = ListFavorites(folder, true);
    std::stable_sort(entries.begin(), entries.end(), [](const FavoriteEntry& a, const FavoriteEntry& b) {
        const int ka = a.kind == kFavoriteFolder ? 0 : LinkKindOfUrl(a.url);
        const int kb = b.kind == kFavoriteFolder ? 0 : LinkKindOfUrl(b.url);
        return ka != kb ? ka < kb : platform::Big5CompareNoCase(a.name, b.name) < 0;
    });
    for (const FavoriteEntry& entry : entries) {
        if (entry.kind == kFavoriteFolder) {
            CollectShortcuts(entry.path, group, depth + 1);
            continue;
        }
        std::string address = entry.url.substr(0, entry.url.find("#vuno#"));
        if (entry.url.find("http://") != std::string::npos)
            group.AddWebEntry(entry.name, std::move(address));
        else
            group.AddBbsEntry(entry.name, std::move(address));
    }
}

} // namespace

CTabManagerTree::CTabManagerTree(CTabManagerHost& host, std::string favoritesFolder, const std::string& redirectHost,
                                 const std::string& identityId, QWidget* parent)
    : CLinkTreeCtrl(host, std::move(favoritesFolder), redirectHost, identityId, parent)
{
    setMouseTracking(true);
    m_hoverTimer.setSingleShot(true);
    m_hoverTimer.setInterval(kHoverExpandMs);
    connect(&m_hoverTimer, &QTimer::timeout, this, &CTabManagerTree::OnHover);
    m_scrollTimer.setInterval(kScrollTickMs);
    connect(&m_scrollTimer, &QTimer::timeout, this, &CTabManagerTree::OnScrollTick);
}

CTabManagerTree::~CTabManagerTree()
{
    delete m_dragImage;
}

QPersistentModelIndex CTabManagerTree::Persistent(QTreeWidgetItem* item) const
{
    return item ? QPersistentModelIndex(indexFromItem(item)) : QPersistentModelIndex();
}

QTreeWidgetItem* CTabManagerTree::FromPersistent(const QPersistentModelIndex& index) const
{
    return index.isValid() ? itemFromIndex(index) : nullptr;
}

int CTabManagerTree::RunDialog(QDialog& dialog)
{
    return m_runDialog ? m_runDialog(dialog) : dialog.exec();
}

TreeItemKind CTabManagerTree::KindOf(const QTreeWidgetItem* item) const
{
    if (!item)
        return TreeItemKind::None;
    if (item == GetOpenTabsRoot())
        return TreeItemKind::OpenTabsRoot;
    if (item == GetFavoritesRoot())
        return TreeItemKind::FavoritesRoot;
    if (IsOpenTab(item))
        return TreeItemKind::OpenTab;
    if (IsFavorite(item))
        return IsFolderItem(item) ? TreeItemKind::Folder : TreeItemKind::Shortcut;
    return TreeItemKind::None;
}

QTreeWidgetItem* CTabManagerTree::FolderOf(QTreeWidgetItem* target) const
{
    return target && !IsFolderItem(target) ? target->parent() : target;
}

void CTabManagerTree::PostOpen(QTreeWidgetItem* item)
{
    const QPersistentModelIndex index = Persistent(item);
    QMetaObject::invokeMethod(this, [this, index] { OpenItem(FromPersistent(index)); }, Qt::QueuedConnection);
}

// ---- menus ----

int CTabManagerTree::MenuFor(QTreeWidgetItem* item) const
{
    if (!item)
        return kMenuTreeNowhere;
    if (IsPartner(item))
        return 0;
    // The roots by their items: a folder may carry a root's name.
    if (item == GetFavoritesRoot())
        return kMenuTreeFavorites;
    if (item == GetOpenTabsRoot())
        return kMenuTreeTabs;
    if (!item->parent())
        return -1;
    if (IsOpenTab(item))
        return kMenuTreeTab;
    return IsFolderItem(item) ? kMenuTreeFolder : kMenuTreeFavorite;
}

void CTabManagerTree::contextMenuEvent(QContextMenuEvent* event)
{
    setFocus();
    QTreeWidgetItem* item = nullptr;
    QPoint at = event->globalPos();
    if (event->reason() == QContextMenuEvent::Mouse) {
        item = ItemOnLabel(viewport()->mapFromGlobal(event->globalPos()));
    } else if ((item = currentItem())) {
        at = viewport()->mapToGlobal(visualItemRect(item).center());
    }
    const int id = MenuFor(item);
    if (id == 0)
        return;
    if (id < 0) {
        platform::ShowMessageBox(Big5("資料讀取錯誤！"));
        return;
    }
    if (item)
        setCurrentItem(item);
    const QPersistentModelIndex menuItem = Persistent(item);
    QMenu menu(this);
    for (const MenuItemDef& def : LoadResourceMenu(id).front().items) {
        if (def.IsSeparator()) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(QString::fromStdString(def.text));
        action->setData(def.id);
        // Copying to another folder has no action of its own.
        action->setEnabled(def.id != 32989);
    }
    if (QAction* chosen = menu.exec(at))
        OnCommand(chosen->data().toInt(), FromPersistent(menuItem));
}

void CTabManagerTree::OnCommand(int id, QTreeWidgetItem* item)
{
    auto* panel = dynamic_cast<CTabPanelControl*>(parentWidget());
    const int tab = IsOpenTab(item) ? ChildIndex(item) : -1;
    switch (id) {
    case 32984: PostOpen(item); break;
    case 33014: ExportGroup(GetOpenTabsRoot()); break;
    case 33015: ExportGroup(GetFavoritesRoot()); break;
    case 33016: ExportGroup(item); break;
    case 33007: if (panel) panel->Collapse(); break;
    case 33012: if (panel) panel->OnTabManagerCommand(); break;
    case 33000:
        if (item && ItemImage(item) != 0)
            OpenItem(item);
        break;
    case 33017:
        if (IsFavorite(item) && !IsFolderItem(item))
            CopyTextToClipboard(ReadShortcutUrl(GetItemPath(item)));
        break;
    case 32996: DeleteItem(item); break;
    case 32997: NewOrEditFavorite(item, true); break;
    case 32998: NewOrEditFavorite(item, false); break;
    case 33001:
    case 33003:
    case 33008:
        Copy(item);
        break;
    case 32990: Copy(GetOpenTabsRoot()); break;
    case 33002:
    case 33009:
        PasteIntoFavorites(item);
        break;
    case 33004:
    case 32991:
        PasteOntoTabs();
        break;
    case 32992: if (tab >= 0) m_host.CloseTab(tab); break;
    case 32994: if (tab >= 0) m_host.ReloadTab(tab); break;
    case 33010: OpenItem(item); break;
    case 32993: SaveTabsToFavorites(item, GetFavoritesRoot()); break;
    case 33013: if (tab >= 0) CopyTextToClipboard(m_host.TabAddress(tab)); break;
    case 32986:
        for (int i = m_host.TabCount() - 1; i >= 0; --i)
            m_host.CloseTab(i);
        break;
    case 32987:
        for (int i = m_host.TabCount() - 1; i >= 0; --i)
            m_host.ReloadTab(i);
        break;
    case 32988: SaveTabsToFavorites(GetOpenTabsRoot(), GetFavoritesRoot()); break;
    case 33019: ExpandAll(GetFavoritesRoot(), false); break;
    case 33020: ExpandAll(GetFavoritesRoot(), true); break;
    default: break;
    }
}

void CTabManagerTree::CopyTextToClipboard(const std::string& text)
{
    // The exact bytes for our own programs, Unicode for the others.
    auto* data = new QMimeData;
    data->setText(platform::QStringFromBig5(text));
    data->setData(QStringLiteral("application/x-zelto-big5"), QByteArray::fromStdString(text));
    QApplication::clipboard()->setMimeData(data);
}

// ---- favourites ----

void CTabManagerTree::NewOrEditFavorite(QTreeWidgetItem* item, bool isNew)
{
    if (!IsFavorite(item) && item != GetFavoritesRoot())
        return;
    const bool link = !IsFolderItem(item);
    const std::string oldPath = link ? GetItemPath(item) : std::string();
    CLinkItemDlg dialog(isNew ? 1 : 0, link ? platform::Big5FromQString(item->text(0)) : std::string(),
                        link ? ReadShortcutUrl(oldPath) : std::string(), this);
    if (RunDialog(dialog) != QDialog::Accepted)
        return;
    std::string address = dialog.Address();
    ClassifyAddress(address, 1);
    const std::string folder = GetItemPath(FolderOf(item));
    if (isNew) {
        WriteShortcutUrl(folder + FreeShortcutFile(folder, dialog.Title()), address);
    } else if (link) {
        // The address is written only where the move left the shortcut.
        const std::string newPath = folder + FavoriteFileNameFromName(SafeShortcutName(dialog.Title())) + ".url";
        if (newPath != oldPath && !MoveNoReplace(oldPath, newPath)) {
            platform::Beep();
            return;
        }
        WriteShortcutUrl(newPath, address);
    }
    m_host.FavoritesChanged();
}

void CTabManagerTree::PasteIntoFavorites(QTreeWidgetItem* menuItem)
{
    QTreeWidgetItem* copied = FromPersistent(m_copied);
    QTreeWidgetItem* target = FolderOf(menuItem);
    if (!copied || !target || (target != GetFavoritesRoot() && !IsFavorite(target)))
        return;
    const std::string folder = GetItemPath(target);
    switch (KindOf(copied)) {
    case TreeItemKind::Shortcut: {
        std::string contents;
        const std::string name = copied->data(0, kDiskNameRole).toString().toStdString();
        if (platform::ReadWholeFile(GetItemPath(copied), &contents) == platform::FileRead::Ok)
            platform::WriteFileAtomically(folder + FreeFavoriteName(folder, name, false, ".url") + ".url", contents);
        break;
    }
    case TreeItemKind::Folder: {
        // Into itself or below itself would copy without end.
        if (IsDescendantOf(target, copied)) {
            platform::Beep();
            return;
        }
        const std::string name = copied->data(0, kDiskNameRole).toString().toStdString();
        CopyFolder(GetItemPath(copied), folder + FreeFavoriteName(folder, name, true, ""));
        break;
    }
    case TreeItemKind::OpenTab:
    case TreeItemKind::OpenTabsRoot:
        SaveTabsToFavorites(copied, target);
        return;
    default:
        return;
    }
    m_host.FavoritesChanged();
}

void CTabManagerTree::PasteOntoTabs()
{
    QTreeWidgetItem* copied = FromPersistent(m_copied);
    switch (KindOf(copied)) {
    case TreeItemKind::Shortcut:
    case TreeItemKind::Folder:
    case TreeItemKind::FavoritesRoot:
        OpenItem(copied);
        break;
    case TreeItemKind::OpenTab:
        m_host.OpenAddress(m_host.TabAddress(ChildIndex(copied)));
        break;
    case TreeItemKind::OpenTabsRoot: {
        std::vector<std::string> addresses;
        for (int i = m_host.TabCount() - 1; i >= 0; --i)
            addresses.push_back(m_host.TabAddress(i));
        for (const std::string& address : addresses)
            m_host.OpenAddress(address);
        break;
    }
    default:
        break;
    }
}

void CTabManagerTree::SaveTabsToFavorites(QTreeWidgetItem* item, QTreeWidgetItem* targetItem)
{
    QTreeWidgetItem* target = FolderOf(targetItem);
    if (!target || (target != GetFavoritesRoot() && !IsFavorite(target)))
        return;
    const std::string folder = GetItemPath(target);
    if (IsOpenTab(item)) {
        const std::string title = platform::Big5FromQString(item->text(0));
        WriteShortcutUrl(folder + FreeShortcutFile(folder, title), m_host.TabAddress(ChildIndex(item)));
        m_host.FavoritesChanged();
        return;
    }
    if (item != GetOpenTabsRoot())
        return;
    CTabGroupSaveDlg dialog(this);
    FillGroup(dialog, item);
    dialog.SetFolderName(Big5("資料夾"));
    std::string group;
    for (;;) {
        if (RunDialog(dialog) != QDialog::Accepted)
            return;
        group = FavoriteFileNameFromName(SafeShortcutName(dialog.GetFolderName()));
        if (!IsDirectory(folder + group))
            break;
        const auto answer = platform::ShowMessageBox(dialog.GetFolderName() + Big5("已存在。覆蓋？"), "warning",
                                                     platform::MessageBoxType::YesNoCancel,
                                                     platform::MessageBoxIcon::Warning);
        if (answer == platform::MessageBoxResult::Cancel)
            return;
        if (answer == platform::MessageBoxResult::Yes) {
            DeleteFolderTree(folder + group);
            break;
        }
    }
    const std::string path = folder + group + "/";
    std::filesystem::create_directories(path);
    for (int i = 0; i < dialog.GetCount(); ++i)
        WriteShortcutUrl(path + FreeShortcutFile(path, dialog.GetTitle(i)), dialog.GetAddress(i));
    m_host.FavoritesChanged();
}

void CTabManagerTree::FillGroup(CTabGroupSaveDlg& dialog, QTreeWidgetItem* item) const
{
    dialog.SetImages(DrawLinkTreeImage(2), DrawLinkTreeImage(3));
    if (item == GetOpenTabsRoot()) {
        dialog.SetFolderName(Big5("目前連線"));
        for (int i = 0; i < m_host.TabCount(); ++i) {
            const std::string title = platform::Big5FromQString(GetOpenTabItem(i) ? GetOpenTabItem(i)->text(0) : QString());
            if (m_host.IsWebTab(i))
                dialog.AddWebEntry(title, m_host.TabAddress(i));
            else
                dialog.AddBbsEntry(title, m_host.TabAddress(i));
        }
        return;
    }
    dialog.SetFolderName(platform::Big5FromQString(item->text(0)));
    CTabGroup group;
    CollectShortcuts(GetItemPath(item), group, 0);
    for (const TabGroupEntry& entry : group.Entries()) {
        if (entry.kind == 1)
            dialog.AddWebEntry(entry.title, entry.address);
        else
            dialog.AddBbsEntry(entry.title, entry.address);
    }
}

void CTabManagerTree::ExportGroup(QTreeWidgetItem* item)
{
    if (!item || (item != GetOpenTabsRoot() && item != GetFavoritesRoot() && KindOf(item) != TreeItemKind::Folder))
        return;
    CTabGroupSaveDlg dialog(this);
    FillGroup(dialog, item);
    if (RunDialog(dialog) != QDialog::Accepted)
        return;
    // The data folder is the parent of the Favorites folder.
    const std::string data = WithoutSlash(FavoritesFolder());
    const std::string path = data.substr(0, data.rfind('/') + 1)
        + FavoriteFileNameFromName(SafeShortcutName(dialog.GetFolderName())) + ".html";
    if (!platform::WriteFileAtomically(path, GroupPageHtml(dialog.Group(), path))) {
        platform::ShowMessageBox(Big5("無法寫入群組網頁：") + path);
        return;
    }
    m_host.OpenWebPage("file://" + path);
}

// ---- dragging ----

void CTabManagerTree::mousePressEvent(QMouseEvent* event)
{
    QToolTip::hideText();
    QTreeWidgetItem* item = ItemOnLabel(event->position().toPoint());
    // A click on the selected item reports a selection again.
    if (item && event->button() == Qt::LeftButton)
        setCurrentItem(nullptr);
    m_pressed = Persistent(event->button() == Qt::LeftButton ? item : nullptr);
    m_pressPos = event->position().toPoint();
    CLinkTreeCtrl::mousePressEvent(event);
}

void CTabManagerTree::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_bDragging) {
        QTreeWidgetItem* pressed = FromPersistent(m_pressed);
        if (pressed && (event->buttons() & Qt::LeftButton) && !IsPartner(pressed)
            && (event->position().toPoint() - m_pressPos).manhattanLength() >= QApplication::startDragDistance()) {
            BeginDrag(pressed, true);
        } else {
            CLinkTreeCtrl::mouseMoveEvent(event);
            return;
        }
    }
    DragMoveTo(event->globalPosition().toPoint());
}

void CTabManagerTree::mouseReleaseEvent(QMouseEvent* event)
{
    m_pressed = QPersistentModelIndex();
    if (!m_bDragging || !m_bCapture)
        return CLinkTreeCtrl::mouseReleaseEvent(event);
    const QPoint at = event->globalPosition().toPoint();
    QTreeWidgetItem* dragged = FromPersistent(m_dragged);
    FinishDrag();
    Drop(dragged, FromPersistent(m_target), at);
    // An open tab let go over the strip moves there.
    auto* strip = qobject_cast<QTabBar*>(m_host.TabStrip());
    if (strip && IsOpenTab(dragged)) {
        const QPoint pos = strip->mapFromGlobal(at);
        const int tab = strip->tabAt(pos);
        if (tab >= 0) {
            m_host.MoveTab(ChildIndex(dragged), tab);
        } else if (strip->count() > 0) {
            const QRect last = strip->tabRect(strip->count() - 1);
            if (pos.x() > last.right() && pos.y() >= last.top() && pos.y() <= last.bottom() && pos.x() < strip->width())
                m_host.MoveTab(ChildIndex(dragged), -1);
        }
    }
    m_target = QPersistentModelIndex();
}

void CTabManagerTree::BeginDrag(QTreeWidgetItem* item, bool capture)
{
    m_dragged = Persistent(item);
    m_target = QPersistentModelIndex();
    m_bDragging = true;
    m_bCapture = capture;
    m_nScrollTicks = 0;
    if (!m_dragImage) {
        m_dragImage = new QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint);
        m_dragImage->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    QPixmap pixmap(fontMetrics().horizontalAdvance(item->text(0)) + 24, fontMetrics().height() + 4);
    pixmap.fill(QColor(255, 255, 225));
    QPainter p(&pixmap);
    item->icon(0).paint(&p, QRect(2, (pixmap.height() - 16) / 2, 16, 16));
    p.drawText(pixmap.rect().adjusted(20, 0, 0, 0), Qt::AlignVCenter, item->text(0));
    p.end();
    m_dragImage->setPixmap(pixmap);
    m_dragImage->resize(pixmap.size());
    m_scrollTimer.start();
    if (capture)
        viewport()->grabMouse();
}

void CTabManagerTree::StartTabDrag(QTreeWidgetItem* item)
{
    if (item && IsOpenTab(item) && !m_bDragging)
        BeginDrag(item, false);
}

void CTabManagerTree::DragMoveTo(const QPoint& globalPos)
{
    if (!m_bDragging)
        return;
    const QPoint pos = viewport()->mapFromGlobal(globalPos);
    QTreeWidgetItem* over = viewport()->rect().contains(pos) ? ItemOnLabel(pos) : nullptr;
    if (IsPartner(over))
        return;
    m_dragImage->move(globalPos + QPoint(12, 8));
    m_dragImage->show();
    QTreeWidgetItem* before = FromPersistent(m_target);
    if (over != before || (over && !m_hoverTimer.isActive()))
        m_hoverTimer.start();
    if (!over)
        m_hoverTimer.stop();
    m_target = Persistent(over);
    if (over)
        setCurrentItem(over);
}

void CTabManagerTree::EndTabDrag(const QPoint& globalPos)
{
    if (!m_bDragging || m_bCapture)
        return;
    QTreeWidgetItem* dragged = FromPersistent(m_dragged);
    FinishDrag();
    // Over the strip itself the strip moves the tab; the tree takes the rest.
    if (FromPersistent(m_target))
        Drop(dragged, FromPersistent(m_target), globalPos);
    m_target = QPersistentModelIndex();
}

void CTabManagerTree::FinishDrag()
{
    if (m_bCapture)
        viewport()->releaseMouse();
    if (m_dragImage)
        m_dragImage->hide();
    m_bDragging = false;
    m_bCapture = false;
    m_scrollTimer.stop();
    m_hoverTimer.stop();
}

void CTabManagerTree::OnHover()
{
    QTreeWidgetItem* target = FromPersistent(m_target);
    if (m_bDragging && target && target->childCount() > 0)
        target->setExpanded(true);
}

void CTabManagerTree::OnScrollTick()
{
    const QPoint pos = viewport()->mapFromGlobal(QCursor::pos());
    const int height = viewport()->height();
    ++m_nScrollTicks;
    auto every = [](int beyond) {
        const int d = beyond / 20;
        return d < 6 ? 6 - d : 1;
    };
    QScrollBar* vertical = verticalScrollBar();
    if (pos.y() < kScrollEdge && vertical->value() > vertical->minimum()) {
        if (m_nScrollTicks % every(kScrollEdge - pos.y()) == 0) {
            m_dragImage->hide();
            vertical->triggerAction(QAbstractSlider::SliderSingleStepSub);
        }
    } else if (pos.y() > height - kScrollEdge && vertical->value() < vertical->maximum()) {
        if (m_nScrollTicks % every(pos.y() - height + kScrollEdge) == 0) {
            m_dragImage->hide();
            vertical->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        }
    }
    if (!viewport()->rect().contains(pos))
        return;
    QScrollBar* horizontal = horizontalScrollBar();
    if (pos.x() < kScrollEdge && horizontal->value() > horizontal->minimum())
        horizontal->triggerAction(QAbstractSlider::SliderSingleStepSub);
    else if (pos.x() > viewport()->width() - kScrollEdge && horizontal->value() < horizontal->maximum())
        horizontal->triggerAction(QAbstractSlider::SliderSingleStepAdd);
}

void CTabManagerTree::Drop(QTreeWidgetItem* dragged, QTreeWidgetItem* target, const QPoint& globalPos)
{
    if (!dragged)
        return;
    DropCase drop;
    drop.dragged = KindOf(dragged);
    drop.target = KindOf(target);
    drop.targetInsideDragged = target && IsDescendantOf(target, dragged);
    drop.targetIsParent = target && target == dragged->parent();
    drop.destinationIsOwnFolder = target && FolderOf(target) == dragged->parent();
    QWidget* page = m_host.ActivePage();
    drop.overPage = !target && page && page->isVisible() && page->rect().contains(page->mapFromGlobal(globalPos));
    switch (DecideDrop(drop)) {
    case DropAction::Nothing:
        break;
    case DropAction::Beep:
        platform::Beep();
        break;
    case DropAction::OpenDragged:
        PostOpen(dragged);
        break;
    case DropAction::MoveTab:
        m_host.MoveTab(ChildIndex(dragged), ChildIndex(target));
        break;
    case DropAction::SaveTabs:
        SaveTabsToFavorites(dragged, target);
        break;
    case DropAction::MoveFavorite: {
        QTreeWidgetItem* destination = FolderOf(target);
        const bool folder = IsFolderItem(dragged);
        const std::string into = GetItemPath(destination);
        const std::string name = FreeFavoriteName(into, dragged->data(0, kDiskNameRole).toString().toStdString(),
                                                  folder, folder ? "" : ".url");
        std::string from = GetItemPath(dragged);
        if (folder)
            from = WithoutSlash(from);
        if (MoveNoReplace(from, into + name + (folder ? "" : ".url")))
            m_host.FavoritesChanged();
        break;
    }
    }
}
