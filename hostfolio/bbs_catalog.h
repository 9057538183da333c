#pragma once
// Hostfolio's catalogue: the whole tree of folders and sites with its four
// fixed folders, the portal link items and the catalogue settings. It loads
// and saves them and drives the folder tree and the site list through
// CatalogControls; the views only forward their events to it.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "hostfolio/bbs_node.h"
#include "hostfolio/catalog_controls.h"

// One row of a find: copies of what it shows, and the serial of the site it
// came from (which may be gone by the time the row is used).
struct FoundSite {
    std::string name;
    std::string address;
    std::string folderPath;
    bool isWeb = false;
    uint64_t serial = 0;
};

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

    // Site list files, in the install folder.
    void ReadListFile(std::string_view fileName, CBbsNode& folder);
    bool WriteFolderFile(std::string_view fileName, const CBbsNode& folder);
    bool WriteUserListFile(std::string_view fileName);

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
    CBbsNode* AnchorNode() const;
    void SelectNode(CBbsNode* folder);
    // Takes node and everything inside it out of the cut and copy lists and
    // the history.
    void ForgetSubtree(const CBbsNode& node);
    void ResetHistoryAndClipboard();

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
    // List files that exist but could not be read: never overwritten.
    std::vector<std::string> m_unreadableFiles;
};
