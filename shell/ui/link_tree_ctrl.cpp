#include "shell/ui/link_tree_ctrl.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/message_box.h"
#include "platform/sound.h"
#include "platform/ui/qt_big5.h"
#include "shell/favorites_files.h"
#include "shell/favorites_folder.h"
#include "shell/link_tree_order.h"
#include "shell/partner_links.h"
#include "shell/ui/link_tree_icons.h"
#include "shell/ui/tab_manager_host.h"

namespace {

// The tree never takes an edited label itself: the text goes to the rename
// on disk, and the folder watch brings the entry in under its new name.
class LabelEditDelegate : public QStyledItemDelegate {
public:
    using Ended = std::function<void(const QModelIndex&, const QString&)>;
    LabelEditDelegate(Ended ended, QObject* parent) : QStyledItemDelegate(parent), m_ended(std::move(ended)) {}

    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override
    {
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            m_ended(index, line->text());
    }

private:
    Ended m_ended;
};

QString Text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// The name on disk of a listed entry: its file name without ".url", or its
// folder's name.
std::string DiskName(const FavoriteEntry& entry)
{
    std::string path = entry.path;
    if (!path.empty() && path.back() == '/')
        path.pop_back();
    std::string name = path.substr(path.rfind('/') + 1);
    if (entry.kind != kFavoriteFolder && name.size() > 4)
        name.resize(name.size() - 4);
    return name;
}

int TreeKind(const FavoriteEntry& entry)
{
    return entry.kind == kFavoriteFolder ? 0 : LinkKindOfUrl(entry.url);
}

bool PathExists(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

} // namespace

CLinkTreeCtrl::CLinkTreeCtrl(CTabManagerHost& host, std::string favoritesFolder, const std::string& redirectHost,
                             const std::string& identityId, QWidget* parent)
    : CBitmapTreeCtrl(parent), m_host(host), m_strFavoritesFolder(std::move(favoritesFolder))
{
    if (!m_strFavoritesFolder.empty() && m_strFavoritesFolder.back() != '/')
        m_strFavoritesFolder += '/';
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(true);
    setIconSize(QSize(16, 16));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setItemDelegate(new LabelEditDelegate(
        [this](const QModelIndex& index, const QString& text) { OnEndLabelEdit(itemFromIndex(index), text); },
        this));
    SetBackgroundBitmap(LinkTreeBackgroundResource());
    for (int i = 0; i < kLinkTreeImageCount; ++i)
        m_images.push_back(DrawLinkTreeImage(i));

    auto makeItem = [this](const QString& text, int image) {
        auto* item = new QTreeWidgetItem(QStringList{text});
        item->setData(0, kImageRole, image);
        item->setIcon(0, m_images[size_t(image)]);
        return item;
    };
    for (const PartnerSection& section : PartnerSections(redirectHost, identityId)) {
        QTreeWidgetItem* heading = makeItem(QString::fromStdString(section.heading.label), section.headingImage);
        heading->setData(0, kAddressRole, QString::fromStdString(section.heading.address));
        heading->setData(0, kPartnerRole, true);
        addTopLevelItem(heading);
        for (const PartnerLink& link : section.links) {
            QTreeWidgetItem* item = makeItem(QString::fromStdString(link.label), section.linkImage);
            item->setData(0, kAddressRole, QString::fromStdString(link.address));
            item->setData(0, kPartnerRole, true);
            heading->addChild(item);
        }
    }
    m_favoritesRoot = makeItem(Text("我的最愛"), 0);
    addTopLevelItem(m_favoritesRoot);
    m_openTabsRoot = makeItem(Text("目前連線"), 0);
    addTopLevelItem(m_openTabsRoot);
    m_openTabsRoot->setExpanded(true);

    connect(this, &QTreeWidget::itemExpanded, this, &CLinkTreeCtrl::OnItemExpanding);
}

int CLinkTreeCtrl::ItemImage(const QTreeWidgetItem* item)
{
    return item ? item->data(0, kImageRole).toInt() : -1;
}

bool CLinkTreeCtrl::IsPartner(const QTreeWidgetItem* item)
{
    return item && item->data(0, kPartnerRole).toBool();
}

bool CLinkTreeCtrl::IsRoot(const QTreeWidgetItem* item) const
{
    return item && (item == m_favoritesRoot || item == m_openTabsRoot);
}

bool CLinkTreeCtrl::IsOpenTab(const QTreeWidgetItem* item) const
{
    return item && item->parent() == m_openTabsRoot;
}

bool CLinkTreeCtrl::IsFavorite(const QTreeWidgetItem* item) const
{
    return item && item != m_favoritesRoot && IsDescendantOf(item, m_favoritesRoot);
}

// ---- the Favorites folder ----

void CLinkTreeCtrl::LoadFavorites(bool refresh)
{
    if (!refresh) {
        FillFolder(m_strFavoritesFolder, m_favoritesRoot, 0);
        return;
    }
    SyncFolder(m_strFavoritesFolder, m_favoritesRoot);
    viewport()->update();
}

std::string CLinkTreeCtrl::GetItemPath(const QTreeWidgetItem* item) const
{
    if (item == m_favoritesRoot)
        return m_strFavoritesFolder;
    if (!IsFavorite(item))
        return {};
    std::string path = item->data(0, kDiskNameRole).toString().toStdString() + (IsFolderItem(item) ? "/" : ".url");
    for (const QTreeWidgetItem* up = item->parent(); up != m_favoritesRoot; up = up->parent())
        path = up->data(0, kDiskNameRole).toString().toStdString() + "/" + path;
    return m_strFavoritesFolder + path;
}

QTreeWidgetItem* CLinkTreeCtrl::InsertFavorite(QTreeWidgetItem* parent, int kind, const std::string& diskName)
{
    std::vector<LinkChildKey> keys;
    for (int i = 0; i < parent->childCount(); ++i) {
        const QTreeWidgetItem* child = parent->child(i);
        keys.push_back({ItemImage(child), FavoriteNameFromFileName(child->data(0, kDiskNameRole).toString().toStdString())});
    }
    const int position = SortedChildPosition(keys, kind, FavoriteNameFromFileName(diskName));
    auto* item = new QTreeWidgetItem(QStringList{QString::fromStdString(diskName)});
    item->setData(0, kImageRole, kind);
    item->setData(0, kDiskNameRole, QString::fromStdString(diskName));
    item->setIcon(0, m_images[size_t(kind)]);
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    parent->insertChild(position, item);
    return item;
}

void CLinkTreeCtrl::FillFolder(const std::string& path, QTreeWidgetItem* item, int depth)
{
    if (depth > 0 && item->childCount() > 0)
        CheckItemExists(item->child(0));
    for (const FavoriteEntry& entry : ListFavorites(path, true)) {
        const std::string name = DiskName(entry);
        const int kind = TreeKind(entry);
        if (depth <= 0) {
            // One child is enough for the expand button; the rest loads when
            // the folder opens.
            InsertFavorite(item, kind, name);
            return;
        }
        QTreeWidgetItem* child = FindChild(item, QString::fromStdString(name), kind == 0);
        if (!child)
            child = InsertFavorite(item, kind, name);
        if (kind == 0 && child->childCount() == 0)
            FillFolder(entry.path, child, depth - 1);
    }
}

void CLinkTreeCtrl::CheckChildren(QTreeWidgetItem* item)
{
    // Back to front, since a check may remove the child.
    for (int i = item->childCount() - 1; i >= 0; --i)
        CheckItemExists(item->child(i));
}

void CLinkTreeCtrl::SyncFolder(const std::string& path, QTreeWidgetItem* item)
{
    if (!item->data(0, kLoadedRole).toBool()) {
        if (item->childCount() == 0 || !CheckItemExists(item->child(0)))
            FillFolder(path, item, 0);
        return;
    }
    CheckChildren(item);
    for (const FavoriteEntry& entry : ListFavorites(path, true)) {
        const std::string name = DiskName(entry);
        const int kind = TreeKind(entry);
        QTreeWidgetItem* child = FindChild(item, QString::fromStdString(name), kind == 0);
        if (!child)
            child = InsertFavorite(item, kind, name);
        if (kind == 0)
            SyncFolder(entry.path, child);
    }
}

bool CLinkTreeCtrl::CheckItemExists(QTreeWidgetItem* item)
{
    if (!item)
        return false;
    if (PathExists(GetItemPath(item)))
        return true;
    delete item;
    return false;
}

void CLinkTreeCtrl::OnItemExpanding(QTreeWidgetItem* item)
{
    viewport()->update();
    if (IsPartner(item) || item == m_openTabsRoot || !IsFolderItem(item))
        return;
    if (item->data(0, kLoadedRole).toBool()) {
        CheckChildren(item);
        return;
    }
    if (item != m_favoritesRoot && !CheckItemExists(item))
        return;
    item->setData(0, kLoadedRole, true);
    FillFolder(GetItemPath(item), item, 1);
}

// ---- items ----

int CLinkTreeCtrl::ChildIndex(const QTreeWidgetItem* item)
{
    if (!item)
        return -1;
    if (const QTreeWidgetItem* parent = item->parent())
        return parent->indexOfChild(const_cast<QTreeWidgetItem*>(item));
    return item->treeWidget() ? item->treeWidget()->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item)) : -1;
}

QTreeWidgetItem* CLinkTreeCtrl::FindChild(const QTreeWidgetItem* parent, const QString& name, bool folder)
{
    if (!parent)
        return nullptr;
    for (int i = 0; i < parent->childCount(); ++i) {
        QTreeWidgetItem* child = parent->child(i);
        if (IsFolderItem(child) == folder
            && child->data(0, kDiskNameRole).toString().compare(name, Qt::CaseInsensitive) == 0)
            return child;
    }
    return nullptr;
}

bool CLinkTreeCtrl::IsDescendantOf(const QTreeWidgetItem* item, const QTreeWidgetItem* ancestor)
{
    for (; item; item = item->parent()) {
        if (item == ancestor)
            return true;
    }
    return false;
}

void CLinkTreeCtrl::ExpandAll(QTreeWidgetItem* item, bool expand)
{
    if (!item)
        return;
    item->setExpanded(expand);
    for (int i = 0; i < item->childCount(); ++i) {
        QTreeWidgetItem* child = item->child(i);
        if (IsFolderItem(child) && child->childCount() > 0)
            ExpandAll(child, expand);
    }
}

void CLinkTreeCtrl::AddOpenTabItem(const QString& title)
{
    auto* item = new QTreeWidgetItem(QStringList{title});
    item->setData(0, kImageRole, 3);
    item->setIcon(0, m_images[3]);
    m_openTabsRoot->addChild(item);
    viewport()->update();
}

void CLinkTreeCtrl::SetOpenTabItem(int index, int image, const QString& text)
{
    QTreeWidgetItem* item = GetOpenTabItem(index);
    if (!item)
        return;
    if (image >= 0 && image < kLinkTreeImageCount) {
        item->setData(0, kImageRole, image);
        item->setIcon(0, m_images[size_t(image)]);
    }
    item->setText(0, text);
}

void CLinkTreeCtrl::RemoveOpenTabItem(int index)
{
    delete GetOpenTabItem(index);
}

QTreeWidgetItem* CLinkTreeCtrl::GetOpenTabItem(int index) const
{
    return index >= 0 && index < m_openTabsRoot->childCount() ? m_openTabsRoot->child(index) : nullptr;
}

void CLinkTreeCtrl::OpenItem(QTreeWidgetItem* item)
{
    if (!item || item == m_openTabsRoot)
        return;
    if (IsOpenTab(item)) {
        m_host.SelectTab(ChildIndex(item));
    } else if (IsPartner(item)) {
        m_host.OpenAddress(item->data(0, kAddressRole).toString().toStdString());
    } else if (IsFolderItem(item)) {
        m_host.OpenFavoritesGroup(GetItemPath(item));
    } else if (IsFavorite(item)) {
        m_host.OpenAddress(ReadShortcutUrl(GetItemPath(item)));
    }
}

// ---- editing ----

void CLinkTreeCtrl::OnEndLabelEdit(QTreeWidgetItem* item, const QString& text)
{
    if (!IsFavorite(item))
        return;
    const std::string name = platform::Big5FromQString(text);
    if (!IsOnePathComponent(name)) {
        platform::Beep();
        return;
    }
    const std::string diskName = FavoriteFileNameFromName(name);
    if (diskName == item->data(0, kDiskNameRole).toString().toStdString())
        return;
    const bool folder = IsFolderItem(item);
    std::string from = GetItemPath(item);
    if (folder)
        from.pop_back();
    const std::string parentPath = GetItemPath(item->parent());
    const std::string ext = folder ? "" : ".url";
    // Names differing only in letter case are one name to the tree (and to
    // Windows, which shares these folders); only the item itself may take one.
    const bool ownName =
        QString::fromStdString(diskName).compare(item->data(0, kDiskNameRole).toString(), Qt::CaseInsensitive) == 0;
    if ((!ownName && FreeFavoriteName(parentPath, diskName, folder, ext) != diskName)
        || !MoveNoReplace(from, parentPath + diskName + ext)) {
        platform::Beep();
        return;
    }
    m_host.FavoritesChanged();
}

void CLinkTreeCtrl::DeleteItem(QTreeWidgetItem* item)
{
    if (!item || IsPartner(item) || IsRoot(item))
        return;
    if (IsOpenTab(item)) {
        m_host.CloseTab(ChildIndex(item));
        return;
    }
    if (!IsFavorite(item))
        return;
    const std::string question = platform::Utf8ToBig5("刪除") + platform::Big5FromQString(item->text(0)) + "?";
    const auto answer =
        platform::ShowMessageBox(question, {}, platform::MessageBoxType::YesNo, platform::MessageBoxIcon::Warning);
    if (answer == platform::MessageBoxResult::Yes) {
        const std::string path = GetItemPath(item);
        if (IsFolderItem(item))
            DeleteFolderTree(path);
        else
            ::unlink(path.c_str());
        m_host.FavoritesChanged();
    }
    setFocus();
}

// ---- keyboard and mouse ----

void CLinkTreeCtrl::keyPressEvent(QKeyEvent* event)
{
    QTreeWidgetItem* item = currentItem();
    switch (event->key()) {
    case Qt::Key_Delete:
        DeleteItem(item);
        return;
    case Qt::Key_F2:
        if (IsFavorite(item))
            editItem(item, 0);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!item)
            return;
        if (ItemImage(item) != 0)
            OpenItem(item);
        else
            item->setExpanded(!item->isExpanded());
        return;
    default:
        CBitmapTreeCtrl::keyPressEvent(event);
    }
}

QTreeWidgetItem* CLinkTreeCtrl::ItemOnLabel(const QPoint& pos) const
{
    QTreeWidgetItem* item = itemAt(pos);
    if (!item)
        return nullptr;
    QRect label = visualItemRect(item);
    const int width = iconSize().width() + 8 + fontMetrics().horizontalAdvance(item->text(0));
    label.setWidth(std::min(label.width(), width));
    return label.contains(pos) ? item : nullptr;
}

void CLinkTreeCtrl::OnClickSelect(QTreeWidgetItem* item)
{
    if (IsPartner(item)) {
        m_host.OpenAddress(item->data(0, kAddressRole).toString().toStdString());
    } else if (IsOpenTab(item)) {
        OpenItem(item);
        setFocus();
    }
}

void CLinkTreeCtrl::mousePressEvent(QMouseEvent* event)
{
    QTreeWidgetItem* item = ItemOnLabel(event->position().toPoint());
    CBitmapTreeCtrl::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && item)
        OnClickSelect(item);
}

void CLinkTreeCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTreeWidgetItem* item = ItemOnLabel(event->position().toPoint());
    if (item && ItemImage(item) != 0 && !IsPartner(item))
        OpenItem(item);
    CBitmapTreeCtrl::mouseDoubleClickEvent(event);
}
