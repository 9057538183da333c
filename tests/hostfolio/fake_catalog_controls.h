#pragma once
// Tree, list and frame of the catalogue in memory: items and rows as plain
// records, selection changes reported back at once as the real tree does.
#include <condition_variable>
#include <list>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "hostfolio/catalog_controls.h"

class CBbsCatalog;

namespace zelto::test {

class FakeCatalogControls : public CatalogControls {
public:
    struct Item {
        Item* parent = nullptr;
        std::vector<Item*> children;
        std::string text;
        int image = 0;
        int selectedImage = 0;
        CBbsNode* node = nullptr;
        bool cut = false;
        bool expanded = false;
    };

    void Attach(CBbsCatalog* catalog) { m_catalog = catalog; }

    // The texts of the selected item's path, "/" joined; empty with none.
    std::string SelectedPath() const;
    // The name column of every row.
    std::vector<std::string> RowNames() const;
    HTREEITEM FindItem(const std::string& path) const;
    int FindRow(const std::string& name) const;
    void SelectRows(const std::vector<int>& rows, int anchor);
    int ItemCount() const { return static_cast<int>(m_items.size()); }

    void TreeDeleteAll() override;
    HTREEITEM TreeInsert(HTREEITEM parent, const std::string& text, int image, int selectedImage,
                         CBbsNode* node) override;
    void TreeDeleteItem(HTREEITEM item) override;
    void TreeSelect(HTREEITEM item) override;
    void TreeExpand(HTREEITEM item) override;
    HTREEITEM TreeSelectedItem() const override { return m_selected; }
    HTREEITEM TreeParentItem(HTREEITEM item) const override;
    std::vector<HTREEITEM> TreeChildItems(HTREEITEM item) const override;
    std::string TreeItemText(HTREEITEM item) const override;
    void TreeSetItemText(HTREEITEM item, const std::string& text) override;
    void TreeItemImages(HTREEITEM item, int* image, int* selectedImage) const override;
    CBbsNode* TreeItemNode(HTREEITEM item) const override;
    void TreeSetCutLook(HTREEITEM item, bool cut) override;
    void TreeSetDropHighlight(HTREEITEM item) override { m_dropHighlight = item; }
    void TreeEditLabel(HTREEITEM item) override { m_editedItem = item; }
    HTREEITEM TreeItemAt(ScreenPoint) const override { return m_itemAtPoint; }
    bool TreeHasFocus() const override { return m_treeFocus; }

    void ListDeleteAll() override;
    int ListAppendRow(const ListRow& row) override;
    int ListRowCount() const override { return static_cast<int>(m_rows.size()); }
    CBbsNode* ListRowNode(int row) const override;
    int ListAnchorRow() const override { return m_anchor; }
    void ListSetAnchorRow(int row) override { m_anchor = row; }
    std::vector<int> ListSelectedRows() const override { return m_selectedRows; }
    void ListSetRowCut(int row, bool cut) override;
    void ListClearCutLooks() override;
    void ListEditLabel(int row) override { m_editedRow = row; }
    void ListFitColumns() override {}
    void ListFitNameColumn() override {}
    int ListRowAt(ScreenPoint) const override { return m_rowAtPoint; }
    int ListRowUnderMouse() const override { return m_rowUnderMouse; }
    void ListSetDropHighlight(int row) override { m_listDropHighlight = row; }
    bool ListHasFocus() const override { return !m_treeFocus; }

    void SetStatusText(int pane, const std::string& text) override { m_status[pane] = text; }
    std::string WindowTitle() const override { return m_title; }
    void SetWindowTitle(const std::string& title) override { m_title = title; }
    void PostCloseMainWindow() override { ++m_closePosts; }
    void PostDownloadProgress(size_t total) override;
    void PostDownloadDone(bool ok) override;
    // The worker's end (bounded wait), with the totals it reported.
    std::optional<bool> WaitForDownload(std::vector<size_t>* totals = nullptr);

    bool RunQuickConnectDialog(const CBbsNode& recentFolder, QuickConnectFields* fields) override;
    bool RunSitePropertiesDialog(SiteFields* fields) override;

    std::vector<ListRow> m_rows;
    std::string m_status[3];
    std::string m_title = " - Zelto";
    int m_closePosts = 0;
    bool m_treeFocus = false;
    int m_rowUnderMouse = -1;
    int m_rowAtPoint = -1;
    HTREEITEM m_itemAtPoint = nullptr;
    HTREEITEM m_dropHighlight = nullptr;
    int m_listDropHighlight = -1;
    HTREEITEM m_editedItem = nullptr;
    int m_editedRow = -1;
    // Answers of the dialogs; nothing means Cancel.
    std::optional<QuickConnectFields> m_quickConnectAnswer;
    std::vector<std::string> m_quickConnectRecent;
    std::optional<SiteFields> m_sitePropertiesAnswer;
    SiteFields m_sitePropertiesShown;

private:
    static Item* ItemOf(HTREEITEM handle) { return reinterpret_cast<Item*>(handle); }
    static HTREEITEM HandleOf(Item* item) { return reinterpret_cast<HTREEITEM>(item); }
    void Forget(Item* item);

    CBbsCatalog* m_catalog = nullptr;
    std::list<Item> m_items;
    std::vector<Item*> m_top;
    HTREEITEM m_selected = nullptr;
    int m_anchor = -1;
    std::vector<int> m_selectedRows;
    std::mutex m_downloadMutex;
    std::condition_variable m_downloadDone;
    std::vector<size_t> m_downloadTotals;
    std::optional<bool> m_downloadResult;
};

} // namespace zelto::test
