#pragma once
// The Tab Manager's tree over its picture: six sections of partner links,
// the Favorites folder as a live tree of folders and shortcuts (loaded as
// folders open, kept in step with the disk), and the open tabs.
#include <string>
#include <vector>

#include "settings/ui/bitmap_tree_ctrl.h"

class CTabManagerHost;

class CLinkTreeCtrl : public CBitmapTreeCtrl {
    Q_OBJECT
public:
    // Item data roles.
    enum Role {
        kImageRole = Qt::UserRole, // image index; 0 for the roots and folders
        kDiskNameRole,             // a favourite's file or folder name on disk, without ".url"
        kAddressRole,              // a partner item's redirect address
        kPartnerRole,              // true on partner sections and links
        kLoadedRole,               // true once a folder was expanded
    };

    // folder: the Favorites folder, "/" at its end; redirectHost and
    // identityId make the partner addresses.
    CLinkTreeCtrl(CTabManagerHost& host, std::string favoritesFolder, const std::string& redirectHost,
                  const std::string& identityId, QWidget* parent = nullptr);

    // The first time (refresh false) fills the favorites root; afterwards
    // brings every loaded folder in step with the disk.
    void LoadFavorites(bool refresh);

    QTreeWidgetItem* GetFavoritesRoot() const { return m_favoritesRoot; }
    QTreeWidgetItem* GetOpenTabsRoot() const { return m_openTabsRoot; }
    const std::string& FavoritesFolder() const { return m_strFavoritesFolder; }

    // The item's file (".url") or folder ("/" at the end); the favorites root
    // gives the Favorites folder.
    std::string GetItemPath(const QTreeWidgetItem* item) const;
    void OpenItem(QTreeWidgetItem* item);
    static int ChildIndex(const QTreeWidgetItem* item);
    // A child named name (on disk, letter case ignored) that is a folder or not.
    static QTreeWidgetItem* FindChild(const QTreeWidgetItem* parent, const QString& name, bool folder);
    // item is ancestor or lies below it.
    static bool IsDescendantOf(const QTreeWidgetItem* item, const QTreeWidgetItem* ancestor);
    void ExpandAll(QTreeWidgetItem* item, bool expand);

    // The open tabs, by position; they follow the tab view.
    void AddOpenTabItem(const QString& title);
    // An image below 0 keeps the current one.
    void SetOpenTabItem(int index, int image, const QString& text);
    void RemoveOpenTabItem(int index);
    QTreeWidgetItem* GetOpenTabItem(int index) const;

    static int ItemImage(const QTreeWidgetItem* item);
    static bool IsPartner(const QTreeWidgetItem* item);
    static bool IsFolderItem(const QTreeWidgetItem* item) { return item && ItemImage(item) == 0; }
    bool IsRoot(const QTreeWidgetItem* item) const;
    bool IsOpenTab(const QTreeWidgetItem* item) const;
    // A shortcut or folder under the favorites root.
    bool IsFavorite(const QTreeWidgetItem* item) const;

    void FillFolder(const std::string& path, QTreeWidgetItem* item, int depth);
    void SyncFolder(const std::string& path, QTreeWidgetItem* item);
    // Removes the item and what lies below it when its file or folder is gone.
    bool CheckItemExists(QTreeWidgetItem* item);

    // The label edit ended with text: the favourite is moved on disk; the
    // tree shows the new name when the folder watch reports it.
    void OnEndLabelEdit(QTreeWidgetItem* item, const QString& text);
    // The Delete key on item.
    void DeleteItem(QTreeWidgetItem* item);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // On an item's icon or label.
    QTreeWidgetItem* ItemOnLabel(const QPoint& pos) const;
    // A mouse click chose item.
    void OnClickSelect(QTreeWidgetItem* item);

    CTabManagerHost& m_host;

private:
    void OnItemExpanding(QTreeWidgetItem* item);
    // Inserts a favourite at its sorted place.
    QTreeWidgetItem* InsertFavorite(QTreeWidgetItem* parent, int kind, const std::string& diskName);
    void CheckChildren(QTreeWidgetItem* item);

    std::string m_strFavoritesFolder;
    QTreeWidgetItem* m_favoritesRoot = nullptr;
    QTreeWidgetItem* m_openTabsRoot = nullptr;
    std::vector<QIcon> m_images;
};
