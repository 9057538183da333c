// Every change the user makes to the catalogue: new folders and sites,
// renames, properties, delete, cut, copy, paste and moves by dragging. Each
// changes the nodes and both controls together and, under the Favorites
// folder, the disk.
#include "hostfolio/bbs_catalog.h"

#include <algorithm>

#include "hostfolio/favorite_site.h"
#include "platform/big5.h"
#include "platform/message_box.h"

using platform::Utf8ToBig5;

namespace {

constexpr char kNewGroup[] = "New Group";

void ShowMessage(const char* utf8) { platform::ShowMessageBox(Utf8ToBig5(utf8)); }

} // namespace

CBbsNode* CBbsCatalog::SelectedFolderOrRoot() const
{
    CBbsNode* folder = SelectedFolder();
    return folder ? folder : m_root.get();
}

bool CBbsCatalog::CheckNewName(const CBbsNode& node, const std::string& name) const
{
    // A ";" would end a site's field, a "/" split a folder's line.
    bool ok = node.IsSite() ? name.find(';') == std::string::npos : name.find('/') == std::string::npos;
    if (ok && IsUnderFavorites(node))
        ok = IsSafeFavoriteName(name);
    if (!ok)
        platform::ShowMessageBox(Utf8ToBig5("名稱不能使用：") + name);
    return ok;
}

void CBbsCatalog::NewFolderInTree()
{
    CBbsNode* parent = SelectedFolderOrRoot();
    CBbsNode* folder = parent->AddChild(CBbsNode::ParseLine(std::string("/") + kNewGroup));
    HTREEITEM item = m_controls->TreeInsert(parent->TreeItem(), kNewGroup, kImageFolder, kImageOpenFolder, folder);
    folder->SetTreeItem(item);
    WriteFavoriteEntry(*folder);
    SelectNode(folder);
    m_controls->TreeEditLabel(item);
    FillList();
}

void CBbsCatalog::NewFolderInList()
{
    CBbsNode* target = AnchorNode();
    if (target && !target->IsSite())
        SelectNode(target);
    else
        target = SelectedFolderOrRoot();
    CBbsNode* folder = target->AddChild(CBbsNode::ParseLine(std::string("/") + kNewGroup));
    folder->SetTreeItem(m_controls->TreeInsert(target->TreeItem(), kNewGroup, kImageFolder, kImageOpenFolder, folder));
    WriteFavoriteEntry(*folder);
    ListRow row;
    row.columns[0] = kNewGroup;
    row.node = folder;
    const int index = m_controls->ListAppendRow(row);
    m_controls->ListSetAnchorRow(index);
    m_controls->ListFitNameColumn();
    m_controls->ListEditLabel(index);
}

void CBbsCatalog::NewSiteInList()
{
    CBbsNode* anchor = AnchorNode();
    if (anchor && !anchor->IsSite())
        SelectNode(anchor);
    NewSiteInTree();
}

void CBbsCatalog::NewSiteInTree()
{
    SiteFields fields;
    if (!m_controls->RunSitePropertiesDialog(&fields))
        return;
    CBbsNode* parent = SelectedFolderOrRoot();
    auto site = CBbsNode::ParseLine("//" + fields.name + ";" + fields.address + ";" + fields.port + ";" +
                                    fields.comment);
    site->SetParent(parent);
    if (IsUnderFavorites(*parent) && !CheckNewName(*site, site->Name()))
        return;
    WriteFavoriteEntry(*parent->AddChild(std::move(site)));
    FillList();
}

bool CBbsCatalog::RenameNode(CBbsNode& node, const std::string& name)
{
    if (!node.MayRename() || name.empty() || !CheckNewName(node, name))
        return false;
    CBbsNode old(node);
    old.SetParent(node.Parent());
    old.SetDiskName(node.DiskName());
    old.SetFromBbsFile(node.FromBbsFile());
    node.SetName(name);
    RenameFavoriteEntry(old, node);
    return true;
}

bool CBbsCatalog::RenameInTree(const std::string& name)
{
    CBbsNode* folder = SelectedFolder();
    if (!folder || !RenameNode(*folder, name))
        return false;
    FillList();
    return true;
}

bool CBbsCatalog::RenameInList(const std::string& name)
{
    CBbsNode* node = AnchorNode();
    if (!node || !RenameNode(*node, name))
        return false;
    if (node->TreeItem())
        m_controls->TreeSetItemText(node->TreeItem(), name);
    FillList();
    return true;
}

void CBbsCatalog::EditSiteProperties()
{
    CBbsNode* site = AnchorNode();
    if (!site || !site->IsSite())
        return;
    SiteFields fields{site->Name(), site->Address(), site->PortText(), site->Comment()};
    if (m_controls->RunSitePropertiesDialog(&fields) && (fields.name == site->Name() || CheckNewName(*site, fields.name))) {
        DeleteFavoriteEntry(*site);
        site->SetName(fields.name);
        site->SetAddress(fields.address);
        site->SetPortText(fields.port);
        site->SetComment(fields.comment);
        WriteFavoriteEntry(*site);
    }
    FillList();
}

void CBbsCatalog::DeleteSelected()
{
    HTREEITEM item = m_controls->TreeSelectedItem();
    if (m_controls->TreeHasFocus() && item) {
        if (m_controls->TreeItemNode(item)->MayDelete())
            DeleteTreeSelection();
        return;
    }
    const CBbsNode* anchor = AnchorNode();
    if (m_controls->ListHasFocus() && !m_controls->ListSelectedRows().empty() && anchor && anchor->MayDelete())
        DeleteListSelection();
}

void CBbsCatalog::DeleteNode(CBbsNode& node)
{
    ForgetSubtree(node);
    DeleteFavoriteEntry(node);
    CBbsNode* parent = node.Parent();
    std::unique_ptr<CBbsNode> taken = parent ? parent->RemoveChild(&node) : nullptr;
    if (node.TreeItem())
        m_controls->TreeDeleteItem(node.TreeItem());
}

void CBbsCatalog::DeleteTreeSelection()
{
    HTREEITEM item = m_controls->TreeSelectedItem();
    CBbsNode* node = item ? m_controls->TreeItemNode(item) : nullptr;
    if (node && node->MayDelete())
        DeleteNode(*node);
}

void CBbsCatalog::DeleteListSelection()
{
    std::vector<uint64_t> serials;
    for (const int row : m_controls->ListSelectedRows())
        serials.push_back(m_controls->ListRowNode(row)->Serial());
    for (const uint64_t serial : serials) {
        CBbsNode* node = NodeBySerial(serial);
        if (node && node->MayDelete())
            DeleteNode(*node);
    }
    FillList();
}

bool CBbsCatalog::IsCut(const CBbsNode* node) const
{
    return std::find(m_cutList.begin(), m_cutList.end(), node) != m_cutList.end();
}

void CBbsCatalog::ClearClipboard()
{
    for (CBbsNode* node : m_cutList) {
        if (node->TreeItem())
            m_controls->TreeSetCutLook(node->TreeItem(), false);
    }
    m_controls->ListClearCutLooks();
    m_cutList.clear();
    m_copyList.clear();
}

void CBbsCatalog::CutTreeItem(HTREEITEM item)
{
    ClearClipboard();
    CBbsNode* node = m_controls->TreeItemNode(item);
    if (node && node->MayCut()) {
        m_controls->TreeSetCutLook(item, true);
        m_cutList.push_back(node);
    }
}

void CBbsCatalog::CopyTreeSelection(HTREEITEM item)
{
    ClearClipboard();
    CBbsNode* node = m_controls->TreeItemNode(item);
    if (node && node->MayCopy())
        m_copyList.push_back(node);
}

void CBbsCatalog::CutListSelection()
{
    const std::vector<int> rows = m_controls->ListSelectedRows();
    if (rows.empty())
        return;
    ClearClipboard();
    for (const int row : rows) {
        CBbsNode* node = m_controls->ListRowNode(row);
        if (node->MayCut()) {
            m_controls->ListSetRowCut(row, true);
            m_cutList.push_back(node);
        }
    }
}

void CBbsCatalog::CopyListSelection()
{
    const std::vector<int> rows = m_controls->ListSelectedRows();
    if (rows.empty())
        return;
    ClearClipboard();
    for (const int row : rows) {
        CBbsNode* node = m_controls->ListRowNode(row);
        if (node->MayCopy())
            m_copyList.push_back(node);
    }
}

bool CBbsCatalog::SelectionAllows(bool (CBbsNode::*permission)() const) const
{
    if (!m_controls)
        return false;
    HTREEITEM item = m_controls->TreeSelectedItem();
    if (m_controls->TreeHasFocus() && item)
        return (m_controls->TreeItemNode(item)->*permission)();
    const std::vector<int> rows = m_controls->ListSelectedRows();
    if (rows.empty())
        return false;
    return rows.size() > 1 || (m_controls->ListRowNode(rows[0])->*permission)();
}

bool CBbsCatalog::CanCut() const { return SelectionAllows(&CBbsNode::MayCut); }
bool CBbsCatalog::CanCopy() const { return SelectionAllows(&CBbsNode::MayCopy); }
bool CBbsCatalog::CanDelete() const { return SelectionAllows(&CBbsNode::MayDelete); }

bool CBbsCatalog::CanPlace(const CBbsNode* source, const CBbsNode* target, bool show) const
{
    if (!source || !target)
        return false;
    if (source == target) {
        if (show)
            ShowMessage("錯誤：來源與目的地相同");
        return false;
    }
    if (source->IsAncestorOrSelf(target)) {
        if (show)
            ShowMessage("錯誤：來源在目的地的上層");
        return false;
    }
    return true;
}

bool CBbsCatalog::CheckTreePlacement(HTREEITEM source, HTREEITEM target) const
{
    if (!source)
        return true;
    if (source == target) {
        ShowMessage("錯誤：來源與目的地相同");
        return false;
    }
    for (HTREEITEM p = m_controls->TreeParentItem(target); p; p = m_controls->TreeParentItem(p)) {
        if (p == source) {
            ShowMessage("錯誤：來源在目的地的上層");
            return false;
        }
    }
    return true;
}

HTREEITEM CBbsCatalog::MoveTreeItem(HTREEITEM item, HTREEITEM newParent)
{
    CBbsNode* node = m_controls->TreeItemNode(item);
    int image = kImageFolder;
    int selected = kImageOpenFolder;
    m_controls->TreeItemImages(item, &image, &selected);
    HTREEITEM moved = m_controls->TreeInsert(newParent, m_controls->TreeItemText(item), image, selected, node);
    node->SetTreeItem(moved);
    CBbsNode* target = newParent ? m_controls->TreeItemNode(newParent) : m_root.get();
    // Out of the old parent before it is added: a move into its own parent keeps it.
    std::unique_ptr<CBbsNode> taken = node->Parent()->RemoveChild(node);
    target->AddChild(std::move(taken));
    return moved;
}

HTREEITEM CBbsCatalog::MoveTreeItemDeep(HTREEITEM item, HTREEITEM newParent)
{
    HTREEITEM moved = MoveTreeItem(item, newParent);
    for (HTREEITEM child : m_controls->TreeChildItems(item))
        MoveTreeItemDeep(child, moved);
    return moved;
}

HTREEITEM CBbsCatalog::CopyTreeItem(HTREEITEM item, HTREEITEM newParent)
{
    const CBbsNode* node = m_controls->TreeItemNode(item);
    CBbsNode* target = newParent ? m_controls->TreeItemNode(newParent) : m_root.get();
    CBbsNode* copy = target->AddChild(std::make_unique<CBbsNode>(*node));
    int image = kImageFolder;
    int selected = kImageOpenFolder;
    m_controls->TreeItemImages(item, &image, &selected);
    HTREEITEM copied = m_controls->TreeInsert(newParent, m_controls->TreeItemText(item), image, selected, copy);
    copy->SetTreeItem(copied);
    for (int i = 0; i < node->ChildCount(); ++i) {
        const CBbsNode* child = node->Child(i);
        if (child->IsSite()) {
            CBbsNode* site = copy->AddChild(std::make_unique<CBbsNode>(*child));
            CopySubtree(*child, *site);
        }
    }
    return copied;
}

HTREEITEM CBbsCatalog::CopyTreeItemDeep(HTREEITEM item, HTREEITEM newParent)
{
    HTREEITEM copied = CopyTreeItem(item, newParent);
    for (HTREEITEM child : m_controls->TreeChildItems(item))
        CopyTreeItemDeep(child, copied);
    return copied;
}

void CBbsCatalog::MoveFolderItem(CBbsNode& folder, CBbsNode& target)
{
    HTREEITEM old = folder.TreeItem();
    if (!old || !target.TreeItem())
        return;
    m_controls->TreeSetCutLook(old, false);
    MoveTreeItemDeep(old, target.TreeItem());
    m_controls->TreeDeleteItem(old);
}

void CBbsCatalog::PasteEntry(CBbsNode& entry, CBbsNode& target, bool move)
{
    // A folder goes with its tree item; without one (or a target without
    // one) nothing moves, on disk either.
    if (!entry.IsSite() && (!entry.TreeItem() || !target.TreeItem()))
        return;
    PrepareSubtree(entry);
    if (move) {
        MoveFavoriteEntry(entry, target);
        if (entry.IsSite())
            target.AddChild(entry.Parent()->RemoveChild(&entry));
        else
            MoveFolderItem(entry, target);
        return;
    }
    CopyFavoriteEntry(entry, target);
    if (entry.IsSite()) {
        CBbsNode* copy = target.AddChild(std::make_unique<CBbsNode>(entry));
        CopySubtree(entry, *copy);
    } else if (entry.TreeItem() && target.TreeItem()) {
        CopyTreeItemDeep(entry.TreeItem(), target.TreeItem());
    }
}

void CBbsCatalog::PasteIntoTreeItem(HTREEITEM item)
{
    CBbsNode* target = m_controls->TreeItemNode(item);
    if (!target || !target->AcceptsPaste() || !CanPaste())
        return;
    const bool move = !m_cutList.empty();
    const std::vector<CBbsNode*> entries = move ? m_cutList : m_copyList;
    for (CBbsNode* entry : entries) {
        if (entry->TreeItem() && !CheckTreePlacement(entry->TreeItem(), item))
            return;
        PasteEntry(*entry, *target, move);
    }
    ClearClipboard();
    FillList();
}

void CBbsCatalog::PasteIntoList(int row)
{
    CBbsNode* target = row >= 0 ? m_controls->ListRowNode(row) : SelectedFolder();
    if (target && target->IsSite())
        target = target->Parent();
    if (!target || !target->AcceptsPaste() || !CanPaste())
        return;
    const bool move = !m_cutList.empty();
    const std::vector<CBbsNode*> entries = move ? m_cutList : m_copyList;
    for (CBbsNode* entry : entries) {
        if (!CanPlace(entry, target, true))
            return;
        PasteEntry(*entry, *target, move);
    }
    ClearClipboard();
    FillList();
}

void CBbsCatalog::MoveListItem(int sourceRow, int targetRow)
{
    CBbsNode* source = m_controls->ListRowNode(sourceRow);
    CBbsNode* target = m_controls->ListRowNode(targetRow);
    if (!source || !target || target->IsSite() || !target->AcceptsDrop() || !source->MayDrag() ||
        !CanPlace(source, target, true))
        return;
    PasteEntry(*source, *target, true);
}

void CBbsCatalog::MoveToFolder(CBbsNode* source, CBbsNode* target)
{
    m_controls->TreeSetDropHighlight(nullptr);
    if (!source || !target || target->IsSite() || !target->AcceptsDrop() || !source->MayDrag())
        return;
    if (source->IsSite() && source->Parent() == target)
        return;
    // Judged before the disk is touched, so a refused move changes nothing.
    if (!source->IsSite() && !CanPlace(source, target, true))
        return;
    PasteEntry(*source, *target, true);
}

void CBbsCatalog::DropTreeItemOnItem(HTREEITEM item, HTREEITEM targetItem)
{
    CBbsNode* source = m_controls->TreeItemNode(item);
    CBbsNode* target = m_controls->TreeItemNode(targetItem);
    if (!source || !target || !source->MayDrag() || !target->AcceptsDrop() || !CheckTreePlacement(item, targetItem))
        return;
    PasteEntry(*source, *target, true);
    m_controls->TreeExpand(target->TreeItem());
    FillList();
}

void CBbsCatalog::DropTreeItemOnList(HTREEITEM item, ScreenPoint point)
{
    CBbsNode* source = m_controls->TreeItemNode(item);
    CBbsNode* target = NodeAtScreenPoint(point);
    if (!source || !source->MayDrag() || !target || target->IsSite() || !CanPlace(source, target, true) ||
        !target->AcceptsDrop())
        return;
    PasteEntry(*source, *target, true);
    FillList();
}

CBbsNode* CBbsCatalog::NodeAtScreenPoint(ScreenPoint point) const
{
    if (HTREEITEM item = m_controls->TreeItemAt(point))
        return m_controls->TreeItemNode(item);
    return m_controls->ListRowNode(m_controls->ListRowAt(point));
}

void CBbsCatalog::HighlightTreeDropTarget(ScreenPoint point)
{
    m_controls->TreeSetDropHighlight(m_controls->TreeItemAt(point));
}

void CBbsCatalog::HighlightListDropTarget(ScreenPoint point)
{
    m_controls->ListSetDropHighlight(m_controls->ListRowAt(point));
}

bool CBbsCatalog::IsListPointOnItem(ScreenPoint point) const { return m_controls->ListRowAt(point) >= 0; }
