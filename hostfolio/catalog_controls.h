#pragma once
// What the catalogue needs of the folder tree, the site list and the frame
// around them. The program's Qt views implement it; tests use a fake. Texts
// are CP950 bytes. Selecting a tree item reports the change back to the
// catalogue (CBbsCatalog::OnTreeSelectionChanged) before the call returns, as
// a tree control does.
#include <array>
#include <string>
#include <vector>

#include "hostfolio/bbs_node.h"

// Images of the shared image list.
enum CatalogImage : int {
    kImageFolder = 0,
    kImageOpenFolder = 1,
    kImageBbsSite = 2,
    kImageWebSite = 3,
};

struct ScreenPoint {
    int x = 0;
    int y = 0;
};

struct ListRow {
    std::array<std::string, 4> columns;  // name, address, port, comment
    int image = kImageFolder;
    CBbsNode* node = nullptr;
    bool cut = false;
};

// The four fields of the site properties dialog.
struct SiteFields {
    std::string name;
    std::string address;
    std::string port = "23";
    std::string comment;  // lines joined by CR LF
};

// What the quick-connect dialog hands back.
struct QuickConnectFields {
    std::string name;
    std::string address;
    std::string port;
};

class CatalogControls {
public:
    virtual ~CatalogControls() = default;

    // Folder tree.
    virtual void TreeDeleteAll() = 0;
    // Inserts an item last under parent (at the top level when null).
    virtual HTREEITEM TreeInsert(HTREEITEM parent, const std::string& text, int image, int selectedImage,
                                 CBbsNode* node) = 0;
    virtual void TreeDeleteItem(HTREEITEM item) = 0;
    // Null clears the selection.
    virtual void TreeSelect(HTREEITEM item) = 0;
    virtual void TreeExpand(HTREEITEM item) = 0;
    virtual HTREEITEM TreeSelectedItem() const = 0;
    virtual HTREEITEM TreeParentItem(HTREEITEM item) const = 0;
    virtual std::vector<HTREEITEM> TreeChildItems(HTREEITEM item) const = 0;
    virtual std::string TreeItemText(HTREEITEM item) const = 0;
    virtual void TreeSetItemText(HTREEITEM item, const std::string& text) = 0;
    virtual void TreeItemImages(HTREEITEM item, int* image, int* selectedImage) const = 0;
    virtual CBbsNode* TreeItemNode(HTREEITEM item) const = 0;
    virtual void TreeSetCutLook(HTREEITEM item, bool cut) = 0;
    // Null removes the highlight.
    virtual void TreeSetDropHighlight(HTREEITEM item) = 0;
    virtual void TreeEditLabel(HTREEITEM item) = 0;
    virtual HTREEITEM TreeItemAt(ScreenPoint point) const = 0;
    virtual bool TreeHasFocus() const = 0;

    // Site list.
    virtual void ListDeleteAll() = 0;
    virtual int ListAppendRow(const ListRow& row) = 0;
    virtual int ListRowCount() const = 0;
    virtual CBbsNode* ListRowNode(int row) const = 0;
    // -1 when there is none.
    virtual int ListAnchorRow() const = 0;
    virtual void ListSetAnchorRow(int row) = 0;
    virtual std::vector<int> ListSelectedRows() const = 0;
    virtual void ListSetRowCut(int row, bool cut) = 0;
    virtual void ListClearCutLooks() = 0;
    virtual void ListEditLabel(int row) = 0;
    // Every column fitted to its header and contents, then the name and
    // address columns cut back to half the list's width.
    virtual void ListFitColumns() = 0;
    virtual void ListFitNameColumn() = 0;
    // -1 when the point holds no row.
    virtual int ListRowAt(ScreenPoint point) const = 0;
    virtual int ListRowUnderMouse() const = 0;
    virtual void ListSetDropHighlight(int row) = 0;
    virtual bool ListHasFocus() const = 0;

    // Frame.
    virtual void SetStatusText(int pane, const std::string& text) = 0;
    virtual std::string WindowTitle() const = 0;
    virtual void SetWindowTitle(const std::string& title) = 0;
    virtual void PostCloseMainWindow() = 0;
    // From the download worker's thread: posted to the frame, never done there.
    virtual void PostDownloadProgress(size_t total) = 0;
    virtual void PostDownloadDone(bool ok) = 0;

    // Dialogs; false on Cancel.
    virtual bool RunQuickConnectDialog(const CBbsNode& recentFolder, QuickConnectFields* fields) = 0;
    virtual bool RunSitePropertiesDialog(SiteFields* fields) = 0;
};
