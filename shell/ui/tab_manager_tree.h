#pragma once
// The tree of the Tab Manager panel: the link tree with what works on its
// two live roots, the open tabs and the Favorites folder: context menus,
// copy and paste, saving tabs as favourites or as a group, group pages, and
// dragging within the tree and to and from the tab strip.
#include <QPersistentModelIndex>
#include <QTimer>

#include "shell/tree_drop.h"
#include "shell/ui/link_tree_ctrl.h"

class CTabGroupSaveDlg;
class QLabel;
class QMenu;

class CTabManagerTree : public CLinkTreeCtrl {
    Q_OBJECT
public:
    CTabManagerTree(CTabManagerHost& host, std::string favoritesFolder, const std::string& redirectHost,
                    const std::string& identityId, QWidget* parent = nullptr);
    ~CTabManagerTree() override;

    // Whether an item is being dragged.
    bool IsDragging() const { return m_bDragging; }
    // A drag of an open tab from the tab strip; the strip keeps the mouse
    // and reports its moves.
    void StartTabDrag(QTreeWidgetItem* item);
    void DragMoveTo(const QPoint& globalPos);
    void EndTabDrag(const QPoint& globalPos);

    // The menu for item (null: no item): 365-371, or 0 for none.
    int MenuFor(QTreeWidgetItem* item) const;
    // Runs a command of the menus on item.
    void OnCommand(int id, QTreeWidgetItem* item);

    void Copy(QTreeWidgetItem* item) { m_copied = Persistent(item); }
    void PasteIntoFavorites(QTreeWidgetItem* target);
    void PasteOntoTabs();
    void SaveTabsToFavorites(QTreeWidgetItem* item, QTreeWidgetItem* target);
    // Fills the group dialog from the open tabs or from a folder.
    void FillGroup(CTabGroupSaveDlg& dialog, QTreeWidgetItem* item) const;
    // The group page of item's tabs or shortcuts, opened in a new tab.
    void ExportGroup(QTreeWidgetItem* item);
    // Letting go of dragged over target (null: no item) at globalPos.
    void Drop(QTreeWidgetItem* dragged, QTreeWidgetItem* target, const QPoint& globalPos);
    TreeItemKind KindOf(const QTreeWidgetItem* item) const;

    // Runs a dialog the tree shows (tests answer it here).
    std::function<int(QDialog&)> m_runDialog;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPersistentModelIndex Persistent(QTreeWidgetItem* item) const;
    QTreeWidgetItem* FromPersistent(const QPersistentModelIndex& index) const;
    void BeginDrag(QTreeWidgetItem* item, bool capture);
    void FinishDrag();
    void OnHover();
    void OnScrollTick();
    // The folder of target: target itself, or a shortcut's folder.
    QTreeWidgetItem* FolderOf(QTreeWidgetItem* target) const;
    // Opens item after the current event.
    void PostOpen(QTreeWidgetItem* item);
    void NewOrEditFavorite(QTreeWidgetItem* item, bool isNew);
    int RunDialog(QDialog& dialog);
    void CopyTextToClipboard(const std::string& text);

    QPersistentModelIndex m_dragged;
    QPersistentModelIndex m_target;
    QPersistentModelIndex m_copied;
    bool m_bDragging = false;
    bool m_bCapture = false;
    QPoint m_pressPos;
    QPersistentModelIndex m_pressed;
    QLabel* m_dragImage = nullptr;
    QTimer m_hoverTimer;
    QTimer m_scrollTimer;
    int m_nScrollTicks = 0;
};
