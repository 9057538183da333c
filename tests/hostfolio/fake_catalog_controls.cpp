#include "tests/hostfolio/fake_catalog_controls.h"

#include <algorithm>

#include "hostfolio/bbs_catalog.h"

namespace zelto::test {

std::string FakeCatalogControls::SelectedPath() const
{
    std::string path;
    for (Item* item = ItemOf(m_selected); item; item = item->parent)
        path = "/" + item->text + path;
    return path;
}

std::vector<std::string> FakeCatalogControls::RowNames() const
{
    std::vector<std::string> names;
    for (const ListRow& row : m_rows)
        names.push_back(row.columns[0]);
    return names;
}

HTREEITEM FakeCatalogControls::FindItem(const std::string& path) const
{
    for (const Item& item : m_items) {
        std::string itemPath;
        for (const Item* p = &item; p; p = p->parent)
            itemPath = "/" + p->text + itemPath;
        if (itemPath == path)
            return HandleOf(const_cast<Item*>(&item));
    }
    return nullptr;
}

int FakeCatalogControls::FindRow(const std::string& name) const
{
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].columns[0] == name)
            return static_cast<int>(i);
    }
    return -1;
}

void FakeCatalogControls::SelectRows(const std::vector<int>& rows, int anchor)
{
    m_selectedRows = rows;
    m_anchor = anchor;
}

void FakeCatalogControls::TreeDeleteAll()
{
    m_items.clear();
    m_top.clear();
    m_selected = nullptr;
}

HTREEITEM FakeCatalogControls::TreeInsert(HTREEITEM parent, const std::string& text, int image, int selectedImage,
                                          CBbsNode* node)
{
    Item& item = m_items.emplace_back();
    item.parent = ItemOf(parent);
    item.text = text;
    item.image = image;
    item.selectedImage = selectedImage;
    item.node = node;
    (item.parent ? item.parent->children : m_top).push_back(&item);
    return HandleOf(&item);
}

void FakeCatalogControls::Forget(Item* item)
{
    for (Item* child : std::vector<Item*>(item->children))
        Forget(child);
    if (HandleOf(item) == m_selected)
        m_selected = nullptr;
    if (HandleOf(item) == m_dropHighlight)
        m_dropHighlight = nullptr;
    m_items.remove_if([&](const Item& i) { return &i == item; });
}

void FakeCatalogControls::TreeDeleteItem(HTREEITEM handle)
{
    Item* item = ItemOf(handle);
    if (!item)
        return;
    std::vector<Item*>& siblings = item->parent ? item->parent->children : m_top;
    std::erase(siblings, item);
    bool selectionInside = false;
    for (Item* p = ItemOf(m_selected); p; p = p->parent)
        selectionInside = selectionInside || p == item;
    // The selection moves to the parent first, as the program's tree does.
    if (selectionInside)
        TreeSelect(HandleOf(item->parent));
    Forget(item);
}

void FakeCatalogControls::TreeSelect(HTREEITEM item)
{
    if (item == m_selected)
        return;
    m_selected = item;
    if (m_catalog)
        m_catalog->OnTreeSelectionChanged(item);
}

void FakeCatalogControls::TreeExpand(HTREEITEM item)
{
    if (item)
        ItemOf(item)->expanded = true;
}

HTREEITEM FakeCatalogControls::TreeParentItem(HTREEITEM item) const
{
    return item ? HandleOf(ItemOf(item)->parent) : nullptr;
}

std::vector<HTREEITEM> FakeCatalogControls::TreeChildItems(HTREEITEM item) const
{
    std::vector<HTREEITEM> children;
    for (Item* child : item ? ItemOf(item)->children : m_top)
        children.push_back(HandleOf(child));
    return children;
}

std::string FakeCatalogControls::TreeItemText(HTREEITEM item) const { return ItemOf(item)->text; }

void FakeCatalogControls::TreeSetItemText(HTREEITEM item, const std::string& text) { ItemOf(item)->text = text; }

void FakeCatalogControls::TreeItemImages(HTREEITEM item, int* image, int* selectedImage) const
{
    *image = ItemOf(item)->image;
    *selectedImage = ItemOf(item)->selectedImage;
}

CBbsNode* FakeCatalogControls::TreeItemNode(HTREEITEM item) const { return item ? ItemOf(item)->node : nullptr; }

void FakeCatalogControls::TreeSetCutLook(HTREEITEM item, bool cut) { ItemOf(item)->cut = cut; }

void FakeCatalogControls::ListDeleteAll()
{
    m_rows.clear();
    m_anchor = -1;
    m_selectedRows.clear();
}

int FakeCatalogControls::ListAppendRow(const ListRow& row)
{
    m_rows.push_back(row);
    return static_cast<int>(m_rows.size()) - 1;
}

CBbsNode* FakeCatalogControls::ListRowNode(int row) const
{
    return row >= 0 && row < ListRowCount() ? m_rows[static_cast<size_t>(row)].node : nullptr;
}

void FakeCatalogControls::ListSetRowCut(int row, bool cut) { m_rows[static_cast<size_t>(row)].cut = cut; }

void FakeCatalogControls::ListClearCutLooks()
{
    for (ListRow& row : m_rows)
        row.cut = false;
}

bool FakeCatalogControls::RunQuickConnectDialog(const CBbsNode& recentFolder, QuickConnectFields* fields)
{
    m_quickConnectRecent.clear();
    for (int i = 0; i < recentFolder.ChildCount(); ++i)
        m_quickConnectRecent.push_back(recentFolder.Child(i)->Address());
    if (!m_quickConnectAnswer)
        return false;
    *fields = *m_quickConnectAnswer;
    return true;
}

bool FakeCatalogControls::RunSitePropertiesDialog(SiteFields* fields)
{
    m_sitePropertiesShown = *fields;
    if (!m_sitePropertiesAnswer)
        return false;
    *fields = *m_sitePropertiesAnswer;
    return true;
}

void FakeCatalogControls::PostDownloadProgress(size_t total)
{
    std::lock_guard lock(m_downloadMutex);
    m_downloadTotals.push_back(total);
}

void FakeCatalogControls::PostDownloadDone(bool ok)
{
    std::lock_guard lock(m_downloadMutex);
    m_downloadResult = ok;
    m_downloadDone.notify_all();
}

std::optional<bool> FakeCatalogControls::WaitForDownload(std::vector<size_t>* totals)
{
    std::unique_lock lock(m_downloadMutex);
    m_downloadDone.wait_for(lock, std::chrono::seconds(60), [this] { return m_downloadResult.has_value(); });
    const std::optional<bool> result = m_downloadResult;
    if (totals)
        *totals = m_downloadTotals;
    m_downloadResult.reset();
    m_downloadTotals.clear();
    return result;
}

} // namespace zelto::test
