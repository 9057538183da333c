#pragma once
// Hostfolio's catalogue: the whole tree of folders and sites with its four
// fixed folders, the portal link items and the catalogue settings. It loads
// and saves them and drives the folder tree and the site list through
// CatalogControls; the views only forward their events to it.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "hostfolio/bbs_node.h"
#include "hostfolio/catalog_controls.h"
#include "hostfolio/site_imports.h"

// One row of a find: copies of what it shows, and the serial of the site it
// came from (which may be gone by the time the row is used).
struct FoundSite {
    std::string name;
    std::string address;
    std::string folderPath;
    bool isWeb = false;
    uint64_t serial = 0;
};

class CListFetcher;

class CBbsCatalog {
public:
    // Builds the fixed folders and the link items and scans the Favorites
    // folder's sub-folders.
    CBbsCatalog();
    ~CBbsCatalog();
    CBbsCatalog(const CBbsCatalog&) = delete;
    CBbsCatalog& operator=(const CBbsCatalog&) = delete;

    // Hands over the controls and loads the settings and list files.
    void SetControls(CatalogControls* controls);
    // The controls are going away; the catalogue keeps its nodes.
    void DetachControls() { m_controls = nullptr; }
    void LoadAll();
    // Writes the list files and the settings; the tree stays as it is.
    void SaveAll();

    // Site list files, in the install folder. A failed write or a damaged
    // file kept aside adds a line to *problems (CP950).
    void ReadListFile(std::string_view fileName, CBbsNode& folder);
    bool WriteFolderFile(std::string_view fileName, const CBbsNode& folder, std::string* problems);
    bool WriteUserListFile(std::string_view fileName, std::string* problems);
    // A list file that did not read cleanly is copied aside once before it
    // is replaced; false when that failed, and then it must not be replaced.
    bool KeepDamagedCopy(std::string_view fileName, std::string* problems);
    bool WriteListFile(std::string_view fileName, std::string_view text, std::string* problems);

    // Controls.
    void FillTree();
    void FillList();
    std::string TreeItemPath(HTREEITEM item) const;
    void SetCurrentTreePath(std::string path) { m_currentTreePath = std::move(path); }
    const std::string& CurrentTreePath() const { return m_currentTreePath; }
    // The tree view's selection change.
    void OnTreeSelectionChanged(HTREEITEM item);

    // Navigation.
    void OpenListItem();
    void GoBack();
    void GoForward();
    void GoUp();
    bool CanGoBack() const;
    bool CanGoForward() const;
    bool CanGoUp() const;
    bool CanConnect() const;

    // Connecting (null: the list's anchor row).
    void ConnectSite(CBbsNode* node = nullptr);
    void AddRecentSite(const CBbsNode& site);
    // Drops the oldest recent sites beyond the recent site count.
    void TrimRecentFolder();
    void QuickConnect();
    static bool IsWebAddress(std::string_view text);
    // The argument vector that starts the main program for site; empty when
    // its address may not be handed over.
    std::vector<std::string> ConnectCommand(const CBbsNode& site) const;
    void ConnectRegisterItem() { ConnectSite(m_register.get()); }
    void ConnectFeedbackItem() { ConnectSite(m_feedback.get()); }
    void ConnectDirectoryItem() { ConnectSite(m_directory.get()); }

    // The Favorites mirror: every change under the Favorites folder is
    // carried to disk at once. A path is built only from safe names and never
    // through a symbolic link; otherwise the disk is left alone.
    bool IsUnderFavorites(const CBbsNode& node) const;
    std::string FavoritesRelativePath(const CBbsNode& node) const;
    std::string FavoritesFilePath(const CBbsNode& node) const;
    const std::string& FavoritesPath() const { return m_favoritesPath; }
    void LoadFavoritesTree(CBbsNode& favorites);
    void ScanFavoritesFolder(const std::string& path, CBbsNode& node);
    void LoadFavoritesFiles(CBbsNode& folder);
    // The shortcut files of folder, once, when it lies under Favorites.
    void PrepareFolder(CBbsNode& folder);
    // The same for the whole subtree, before it is moved, copied or deleted.
    void PrepareSubtree(CBbsNode& node);
    void WriteFavoriteEntry(CBbsNode& node);
    void WriteFavoriteSubtree(CBbsNode& node);
    void DeleteFavoriteEntry(const CBbsNode& node);
    void CopyFavoriteEntry(CBbsNode& source, CBbsNode& target);
    void MoveFavoriteEntry(CBbsNode& source, CBbsNode& target);
    void RenameFavoriteEntry(const CBbsNode& oldCopy, CBbsNode& renamed);
    static void CopySubtree(const CBbsNode& source, CBbsNode& copy);
    void ReloadFavorites();

    // Editing.
    void NewFolderInTree();
    void NewFolderInList();
    void NewSiteInTree();
    void NewSiteInList();
    // False, with a message, when the name may not be given.
    bool RenameInTree(const std::string& name);
    bool RenameInList(const std::string& name);
    void EditSiteProperties();
    void DeleteSelected();
    void DeleteTreeSelection();
    void DeleteListSelection();
    void CutTreeItem(HTREEITEM item);
    void CopyTreeSelection(HTREEITEM item);
    void CutListSelection();
    void CopyListSelection();
    void ClearClipboard();
    void PasteIntoTreeItem(HTREEITEM item);
    void PasteIntoList(int row);
    void MoveListItem(int sourceRow, int targetRow);
    void MoveToFolder(CBbsNode* source, CBbsNode* target);
    void DropTreeItemOnList(HTREEITEM item, ScreenPoint point);
    void DropTreeItemOnItem(HTREEITEM item, HTREEITEM target);
    bool CanPlace(const CBbsNode* source, const CBbsNode* target, bool show) const;
    bool CheckTreePlacement(HTREEITEM source, HTREEITEM target) const;
    bool CanCut() const;
    bool CanCopy() const;
    bool CanPaste() const { return !m_cutList.empty() || !m_copyList.empty(); }
    bool CanDelete() const;
    bool IsCut(const CBbsNode* node) const;
    HTREEITEM MoveTreeItem(HTREEITEM item, HTREEITEM newParent);
    HTREEITEM MoveTreeItemDeep(HTREEITEM item, HTREEITEM newParent);
    HTREEITEM CopyTreeItem(HTREEITEM item, HTREEITEM newParent);
    HTREEITEM CopyTreeItemDeep(HTREEITEM item, HTREEITEM newParent);
    CBbsNode* NodeAtScreenPoint(ScreenPoint point) const;
    void HighlightTreeDropTarget(ScreenPoint point);
    void HighlightListDropTarget(ScreenPoint point);
    bool IsListPointOnItem(ScreenPoint point) const;

    // The list download (one at a time).
    void DownloadBbsList();
    bool IsDownloading() const { return m_downloadThread.joinable(); }
    // The worker's end, handled on the UI thread: the folder rebuilt, or the
    // failure shown.
    void OnDownloadDone(bool ok);
    void ShowDownloadProgress(size_t total);
    // Stops a running download and waits for its worker.
    void CancelDownload();
    void ReloadDownloadedList();
    void SetDownloadTimeouts(long connectMs, long idleSeconds);

    // Imports; each returns the number of sites read into a new root folder.
    int ImportNetTermList(const std::string& path);
    int ImportMultiTermList(const std::string& path);

    // Find.
    void FindInFolder(std::vector<FoundSite>& results, std::string_view keyword, CBbsNode& folder);
    // The live node of a found row; null when it is gone.
    CBbsNode* NodeBySerial(uint64_t serial) const;

    CBbsNode& Root() { return *m_root; }
    CBbsNode& FavoritesFolderNode() { return *m_favorites; }
    CBbsNode& RecentFolder() { return *m_recent; }
    CBbsNode& BuiltInFolder() { return *m_builtIn; }
    CBbsNode& DownloadedFolder() { return *m_downloaded; }
    bool IsFixedFolder(const CBbsNode& node) const;

    const std::string& InstallFolder() const { return m_installFolder; }
    bool CloseAfterConnect() const { return m_closeAfterConnect; }
    void SetCloseAfterConnect(bool value) { m_closeAfterConnect = value; }
    int RecentSiteNum() const { return m_recentSiteNum; }
    void SetRecentSiteNum(int value);
    // Visited folders, newest first, and the index of the one shown.
    const std::vector<CBbsNode*>& History() const { return m_history; }
    int HistoryIndex() const { return m_historyIndex; }

private:
    void ReadSettings();
    void WriteSettings();
    void ImportLegacyHistory();
    void InsertFolderItems(CBbsNode& folder, HTREEITEM parentItem, HTREEITEM* match);
    void RecordHistory(CBbsNode* folder);
    CBbsNode* SelectedFolder() const;
    CBbsNode* SelectedFolderOrRoot() const;
    bool RenameNode(CBbsNode& node, const std::string& name);
    CBbsNode* AnchorNode() const;
    void SelectNode(CBbsNode* folder);
    // Takes node and everything inside it out of the cut and copy lists and
    // the history.
    void ForgetSubtree(const CBbsNode& node);
    void ResetHistoryAndClipboard();
    int ImportList(const std::string& path, ImportSource source);
    // The permission test of the focused view's selection.
    bool SelectionAllows(bool (CBbsNode::*permission)() const) const;
    // Moves or copies one entry into target, on disk and in both controls.
    void PasteEntry(CBbsNode& entry, CBbsNode& target, bool move);
    // A folder item moved with its sub-items under target's item, the old
    // item deleted.
    void MoveFolderItem(CBbsNode& folder, CBbsNode& target);
    // Takes node out of its parent (the tree item of a folder deleted first)
    // and deletes it, after its disk entry.
    void DeleteNode(CBbsNode& node);
    bool CheckNewName(const CBbsNode& node, const std::string& name) const;
    // The node's path on disk when every name on the way may be one and no
    // link is passed; empty otherwise.
    std::string CheckedDiskPath(const CBbsNode& node) const;
    std::string DiskPathIn(const std::string& folder, const CBbsNode& node) const;
    void WriteEntryAt(const std::string& path, const CBbsNode& node);
    void WriteSubtreeAt(const std::string& folderPath, const CBbsNode& node);

    std::unique_ptr<CBbsNode> m_root;
    CatalogControls* m_controls = nullptr;
    std::vector<CBbsNode*> m_copyList;
    std::vector<CBbsNode*> m_cutList;
    std::vector<CBbsNode*> m_history;
    bool m_historySuppress = false;
    int m_historyIndex = 0;
    CBbsNode* m_favorites = nullptr;
    CBbsNode* m_downloaded = nullptr;
    CBbsNode* m_builtIn = nullptr;
    CBbsNode* m_recent = nullptr;
    std::unique_ptr<CBbsNode> m_register;
    std::unique_ptr<CBbsNode> m_feedback;
    std::unique_ptr<CBbsNode> m_directory;
    std::string m_socksAddress;
    int m_socksPort = 0;
    int m_useSocks = 0;
    std::string m_listServerHost;
    std::string m_installFolder;
    std::string m_currentTreePath;
    std::string m_favoritesPath;
    bool m_closeAfterConnect = false;
    int m_recentSiteNum = 20;
    std::unique_ptr<CListFetcher> m_fetcher;
    std::thread m_downloadThread;
    long m_downloadConnectMs = 10000;
    long m_downloadIdleSeconds = 30;
    // List files that exist but could not be read: never overwritten.
    std::vector<std::string> m_unreadableFiles;
    // List files that lost lines when read, with the path they were read
    // from, until a copy of them is kept.
    std::vector<std::pair<std::string, std::string>> m_damagedFiles;
};
