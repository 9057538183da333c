#pragma once
// The catalogue's controls in the program: the folder tree, the site list,
// the frame's status panes and title, and the dialogs.
#include <QPointer>

#include "hostfolio/catalog_controls.h"

class CDerOzavezaListView;
class CDerOzavezaTreeView;
class QLabel;
class QMainWindow;
class QTreeWidgetItem;
class QWidget;

class CCatalogViewControls : public CatalogControls {
public:
    CCatalogViewControls(QMainWindow* frame, CDerOzavezaTreeView* tree, CDerOzavezaListView* list,
                         QLabel* const (&panes)[3]);

    void TreeDeleteAll() override;
    HTREEITEM TreeInsert(HTREEITEM parent, const std::string& text, int image, int selectedImage,
                         CBbsNode* node) override;
    void TreeDeleteItem(HTREEITEM item) override;
    void TreeSelect(HTREEITEM item) override;
    void TreeExpand(HTREEITEM item) override;
    HTREEITEM TreeSelectedItem() const override;
    HTREEITEM TreeParentItem(HTREEITEM item) const override;
    std::vector<HTREEITEM> TreeChildItems(HTREEITEM item) const override;
    std::string TreeItemText(HTREEITEM item) const override;
    void TreeSetItemText(HTREEITEM item, const std::string& text) override;
    void TreeItemImages(HTREEITEM item, int* image, int* selectedImage) const override;
    CBbsNode* TreeItemNode(HTREEITEM item) const override;
    void TreeSetCutLook(HTREEITEM item, bool cut) override;
    void TreeSetDropHighlight(HTREEITEM item) override;
    void TreeEditLabel(HTREEITEM item) override;
    HTREEITEM TreeItemAt(ScreenPoint point) const override;
    bool TreeHasFocus() const override;

    void ListDeleteAll() override;
    int ListAppendRow(const ListRow& row) override;
    int ListRowCount() const override;
    CBbsNode* ListRowNode(int row) const override;
    int ListAnchorRow() const override;
    void ListSetAnchorRow(int row) override;
    std::vector<int> ListSelectedRows() const override;
    void ListSetRowCut(int row, bool cut) override;
    void ListClearCutLooks() override;
    void ListEditLabel(int row) override;
    void ListFitColumns() override;
    void ListFitNameColumn() override;
    int ListRowAt(ScreenPoint point) const override;
    int ListRowUnderMouse() const override;
    void ListSetDropHighlight(int row) override;
    bool ListHasFocus() const override;

    void SetStatusText(int pane, const std::string& text) override;
    std::string WindowTitle() const override;
    void SetWindowTitle(const std::string& title) override;
    void PostCloseMainWindow() override;
    void PostDownloadProgress(size_t total) override;
    void PostDownloadDone(bool ok) override;

    bool RunQuickConnectDialog(const CBbsNode& recentFolder, QuickConnectFields* fields) override;
    bool RunSitePropertiesDialog(SiteFields* fields) override;

    // The view that had the keyboard last: the one the commands act on.
    QWidget* ActiveView() const { return m_activeView; }
    void SetActiveView(QWidget* view) { m_activeView = view; }

    // Item data: the node, the two images and the cut look.
    static CBbsNode* NodeOf(const QTreeWidgetItem* item);

private:
    void UpdateTreeIcon(QTreeWidgetItem* item);

    QMainWindow* m_frame;
    CDerOzavezaTreeView* m_tree;
    CDerOzavezaListView* m_list;
    QLabel* m_panes[3];
    QTreeWidgetItem* m_treeDropHighlight = nullptr;
    int m_listDropHighlight = -1;
    QWidget* m_activeView;
};
