#include "hostfolio/bbs_catalog.h"

#include <algorithm>

#include "hostfolio/list_fetcher.h"
#include "hostfolio/maker_site.h"
#include "hostfolio/registry_values.h"
#include "hostfolio/site_list_file.h"
#include "platform/atomic_file.h"
#include "platform/big5.h"
#include "platform/folders.h"
#include "platform/message_box.h"
#include "platform/profile.h"

using platform::Utf8ToBig5;

namespace {

constexpr char kTermixKey[] = "Software\\Zelto\\Termix";
constexpr char kCoreSetting[] = "Core Setting";

platform::Profile CatalogProfile() { return platform::Profile("Zelto", "DerOzaveza"); }

std::unique_ptr<CBbsNode> FixedFolder(const char* utf8Line)
{
    std::unique_ptr<CBbsNode> folder = CBbsNode::ParseLine(Utf8ToBig5(utf8Line));
    folder->SetFixed(false);
    folder->SetMayCopy(false);
    return folder;
}

std::unique_ptr<CBbsNode> LinkItem(const char* utf8Name, const std::string& host, const char* path)
{
    return CBbsNode::ParseLine("//" + Utf8ToBig5(utf8Name) + ";http://" + host + path + ";;");
}

CBbsNode* FindBySerial(CBbsNode& node, uint64_t serial)
{
    if (node.Serial() == serial)
        return &node;
    for (int i = 0; i < node.ChildCount(); ++i) {
        if (CBbsNode* found = FindBySerial(*node.Child(i), serial))
            return found;
    }
    return nullptr;
}

} // namespace

CBbsCatalog::CBbsCatalog()
{
    const std::string host = MakerWebHost();
    m_register = LinkItem("登錄BBS", host, "/bbslist/submit.php");
    m_feedback = LinkItem("建議及問題回報", host, "/bbslist/feedback.php");
    m_directory = LinkItem("BBS目錄索引", host, "/bbslist/bbsfind.php");
    m_root = FixedFolder("/BBS列表");
    m_favorites = m_root->AddChild(FixedFolder("/我的最愛"));
    m_recent = m_root->AddChild(FixedFolder("/最近連線列表"));
    m_builtIn = m_root->AddChild(FixedFolder("/內建的BBS列表"));
    m_downloaded = m_root->AddChild(FixedFolder("/下載的BBS列表"));
    m_listServerHost = host;
    LoadFavoritesTree(*m_favorites);
}

CBbsCatalog::~CBbsCatalog() { CancelDownload(); }

bool CBbsCatalog::IsFixedFolder(const CBbsNode& node) const
{
    return &node == m_favorites || &node == m_recent || &node == m_builtIn || &node == m_downloaded;
}

void CBbsCatalog::SetControls(CatalogControls* controls)
{
    m_controls = controls;
    LoadAll();
}

void CBbsCatalog::ReadSettings()
{
    const platform::Profile profile = CatalogProfile();
    m_socksAddress = profile.GetProfileString(kCoreSetting, "SocksServerAddr", "");
    m_socksPort = profile.GetProfileInt(kCoreSetting, "SocksServerPort", 0);
    m_useSocks = profile.GetProfileInt(kCoreSetting, "IsUseSocksServer", 0);
    m_closeAfterConnect = profile.GetProfileInt(kCoreSetting, "IsCloseAfterConnect", 0) != 0;
    SetRecentSiteNum(profile.GetProfileInt(kCoreSetting, "RecentSiteNum", 20));
    m_currentTreePath = profile.GetProfileString(kCoreSetting, "CurrentTreePath", "");
    if (RegistryKeyExists(platform::HKEY_LOCAL_MACHINE, kTermixKey)) {
        if (auto address = ReadRegistryString(platform::HKEY_LOCAL_MACHINE, kTermixKey, "SocksV5 server address"))
            m_socksAddress = *address;
        if (auto port = ReadRegistryDword(platform::HKEY_LOCAL_MACHINE, kTermixKey, "SocksV5 port"))
            m_socksPort = static_cast<int>(*port);
        if (auto type = ReadRegistryDword(platform::HKEY_LOCAL_MACHINE, kTermixKey, "SocksV5 type"))
            m_useSocks = static_cast<int>(*type);
        if (m_useSocks > 0)
            m_useSocks = 1;
    }
}

void CBbsCatalog::WriteSettings()
{
    platform::Profile profile = CatalogProfile();
    profile.WriteProfileString(kCoreSetting, "BbsListServerAddr", m_listServerHost);
    profile.WriteProfileString(kCoreSetting, "SocksServerAddr", m_socksAddress);
    profile.WriteProfileInt(kCoreSetting, "SocksServerPort", m_socksPort);
    profile.WriteProfileInt(kCoreSetting, "IsUseSocksServer", m_useSocks);
    profile.WriteProfileInt(kCoreSetting, "IsCloseAfterConnect", m_closeAfterConnect ? 1 : 0);
    profile.WriteProfileInt(kCoreSetting, "RecentSiteNum", m_recentSiteNum);
    profile.WriteProfileString(kCoreSetting, "CurrentTreePath", m_currentTreePath);
    if (RegistryKeyExists(platform::HKEY_LOCAL_MACHINE, kTermixKey)) {
        WriteRegistryString(platform::HKEY_LOCAL_MACHINE, kTermixKey, "SocksV5 server address", m_socksAddress);
        WriteRegistryDword(platform::HKEY_LOCAL_MACHINE, kTermixKey, "SocksV5 port",
                           static_cast<uint32_t>(m_socksPort));
        WriteRegistryDword(platform::HKEY_LOCAL_MACHINE, kTermixKey, "SocksV5 type",
                           static_cast<uint32_t>(m_useSocks));
    }
}

void CBbsCatalog::SetRecentSiteNum(int value) { m_recentSiteNum = std::clamp(value, 0, 100); }

void CBbsCatalog::LoadAll()
{
    ReadSettings();
    m_installFolder = platform::InstallFolder();
    ReadListFile("ZEBbsList.txt", *m_root);
    ReadListFile("ZEdownload.txt", *m_downloaded);
    ReadListFile("ZEdefault.txt", *m_builtIn);
    ReadListFile("ZErecent.txt", *m_recent);
    ImportLegacyHistory();
}

void CBbsCatalog::SaveAll()
{
    std::string problems;
    WriteUserListFile("ZEBbsList.txt", &problems);
    WriteFolderFile("ZEdownload.txt", *m_downloaded, &problems);
    WriteFolderFile("ZEdefault.txt", *m_builtIn, &problems);
    WriteFolderFile("ZErecent.txt", *m_recent, &problems);
    WriteSettings();
    if (!problems.empty())
        platform::ShowMessageBox(problems);
}

void CBbsCatalog::ReadListFile(std::string_view fileName, CBbsNode& folder)
{
    const std::string path = platform::InstallFileForRead(fileName);
    std::string bytes;
    const platform::FileRead read = platform::ReadWholeFile(path, &bytes);
    if (read == platform::FileRead::Failed) {
        // Kept as it is: writing the folder back would replace what we could not read.
        m_unreadableFiles.emplace_back(fileName);
        return;
    }
    if (read != platform::FileRead::Ok)
        return;
    AddSiteListLines(KeptSiteListLines(bytes), folder);
    std::erase_if(m_damagedFiles, [fileName](const auto& damaged) { return damaged.first == fileName; });
    if (!SiteListReadsCleanly(bytes))
        m_damagedFiles.emplace_back(fileName, path);
}

bool CBbsCatalog::KeepDamagedCopy(std::string_view fileName, std::string* problems)
{
    const auto damaged = std::find_if(m_damagedFiles.begin(), m_damagedFiles.end(),
                                      [fileName](const auto& entry) { return entry.first == fileName; });
    if (damaged == m_damagedFiles.end())
        return true;
    const std::string& path = damaged->second;
    std::string bytes;
    std::string error = "cannot be read again";
    const std::string copy = platform::DamagedCopyName(path);
    if (platform::ReadWholeFile(path, &bytes) != platform::FileRead::Ok ||
        !platform::WriteFileAtomically(copy, bytes, 0600, &error)) {
        *problems += Utf8ToBig5("站台列表檔 ") + path + Utf8ToBig5(" 沒有完整讀入，也無法另存原檔（") + error +
                     Utf8ToBig5("），所以沒有覆寫它。\r\n");
        return false;
    }
    *problems += Utf8ToBig5("站台列表檔 ") + path + Utf8ToBig5(" 有損壞或不完整的內容，沒有完整讀入；原檔已另存為 ") +
                 copy + "\r\n";
    m_damagedFiles.erase(damaged);
    return true;
}

bool CBbsCatalog::WriteListFile(std::string_view fileName, std::string_view text, std::string* problems)
{
    if (std::find(m_unreadableFiles.begin(), m_unreadableFiles.end(), fileName) != m_unreadableFiles.end())
        return false;
    if (!KeepDamagedCopy(fileName, problems))
        return false;
    const std::string path = platform::InstallFileForWrite(fileName);
    std::string error;
    if (WriteSiteListFile(path, text, &error))
        return true;
    *problems += Utf8ToBig5("無法儲存站台列表檔 ") + (path.empty() ? std::string(fileName) : path) + "\r\n(" +
                 error + Utf8ToBig5(")\r\n原來的檔案保留不變，這次的變更沒有存入。\r\n");
    return false;
}

bool CBbsCatalog::WriteFolderFile(std::string_view fileName, const CBbsNode& folder, std::string* problems)
{
    return WriteListFile(fileName, FormatSiteList(folder), problems);
}

bool CBbsCatalog::WriteUserListFile(std::string_view fileName, std::string* problems)
{
    const auto fixed = [this](const CBbsNode& node) { return IsFixedFolder(node); };
    return WriteListFile(fileName, FormatSiteList(*m_root, fixed), problems);
}

std::string CBbsCatalog::TreeItemPath(HTREEITEM item) const
{
    std::vector<std::string> parts;
    for (; item; item = m_controls->TreeParentItem(item))
        parts.push_back(m_controls->TreeItemText(item));
    std::string path;
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
        path += '/';
        path += *it;
    }
    return path;
}

void CBbsCatalog::InsertFolderItems(CBbsNode& folder, HTREEITEM parentItem, HTREEITEM* match)
{
    for (int i = 0; i < folder.FolderCount(); ++i) {
        CBbsNode* child = folder.Child(i);
        const int image = child == m_favorites ? kImageBbsSite : kImageFolder;
        const int selected = child == m_favorites ? kImageBbsSite : kImageOpenFolder;
        HTREEITEM item = m_controls->TreeInsert(parentItem, child->Name(), image, selected, child);
        child->SetTreeItem(item);
        if (!m_currentTreePath.empty() && TreeItemPath(item) == m_currentTreePath)
            *match = item;
        InsertFolderItems(*child, item, match);
    }
}

void CBbsCatalog::FillTree()
{
    if (!m_controls)
        return;
    m_controls->TreeDeleteAll();
    HTREEITEM rootItem = m_controls->TreeInsert(nullptr, m_root->Name(), kImageFolder, kImageOpenFolder, m_root.get());
    m_root->SetTreeItem(rootItem);
    HTREEITEM match = nullptr;
    InsertFolderItems(*m_root, rootItem, &match);
    HTREEITEM chosen = match ? match : m_favorites->TreeItem();
    SelectNode(m_controls->TreeItemNode(chosen));
    m_controls->TreeExpand(chosen);
}

void CBbsCatalog::OnTreeSelectionChanged(HTREEITEM item)
{
    if (!m_controls)
        return;
    m_currentTreePath = item ? TreeItemPath(item) : std::string();
    FillList();
}

CBbsNode* CBbsCatalog::SelectedFolder() const
{
    HTREEITEM item = m_controls ? m_controls->TreeSelectedItem() : nullptr;
    return item ? m_controls->TreeItemNode(item) : nullptr;
}

CBbsNode* CBbsCatalog::AnchorNode() const
{
    const int row = m_controls ? m_controls->ListAnchorRow() : -1;
    return row >= 0 ? m_controls->ListRowNode(row) : nullptr;
}

void CBbsCatalog::SelectNode(CBbsNode* folder)
{
    if (!folder || !folder->TreeItem())
        return;
    // Selecting the item already selected reports no change; fill anyway, so
    // that a history step is always taken in by a fill.
    if (m_controls->TreeSelectedItem() == folder->TreeItem())
        OnTreeSelectionChanged(folder->TreeItem());
    else
        m_controls->TreeSelect(folder->TreeItem());
}

void CBbsCatalog::FillList()
{
    if (!m_controls)
        return;
    CBbsNode* folder = SelectedFolder();
    if (!folder) {
        m_controls->ListDeleteAll();
        return;
    }
    PrepareFolder(*folder);
    m_controls->ListDeleteAll();
    for (int i = 0; i < folder->ChildCount(); ++i) {
        CBbsNode* child = folder->Child(i);
        ListRow row;
        row.node = child;
        row.columns[0] = child->Name();
        row.cut = std::find(m_cutList.begin(), m_cutList.end(), child) != m_cutList.end();
        if (child->IsSite()) {
            row.image = child->IsWeb() ? kImageWebSite : kImageBbsSite;
            row.columns[1] = child->Address();
            row.columns[2] = child->PortText();
            const std::string& comment = child->Comment();
            const size_t cr = comment.find('\r');
            row.columns[3] = cr == std::string::npos ? comment : comment.substr(0, cr) + "..";
        }
        m_controls->ListAppendRow(row);
    }
    m_controls->ListFitColumns();
    m_controls->SetStatusText(0, std::to_string(folder->ChildCount()) + Utf8ToBig5(" 個物件"));
    m_controls->SetStatusText(1, {});
    m_controls->SetStatusText(2, {});
    const std::string title = m_controls->WindowTitle();
    const size_t dash = title.rfind('-');
    std::string tail;
    if (dash == std::string::npos)
        tail = " - " + title;
    else
        tail = title.substr(dash > 0 && title[dash - 1] == ' ' ? dash - 1 : dash);
    m_controls->SetWindowTitle(" " + m_currentTreePath + tail);
    RecordHistory(folder);
}

void CBbsCatalog::RecordHistory(CBbsNode* folder)
{
    if (m_historySuppress) {
        m_historySuppress = false;
        return;
    }
    m_history.erase(m_history.begin(), m_history.begin() + std::min<size_t>(m_historyIndex, m_history.size()));
    m_historyIndex = 0;
    m_history.insert(m_history.begin(), folder);
}

void CBbsCatalog::ForgetSubtree(const CBbsNode& node)
{
    const auto inside = [&](const CBbsNode* entry) { return node.IsAncestorOrSelf(entry); };
    std::erase_if(m_cutList, inside);
    std::erase_if(m_copyList, inside);
    for (size_t i = 0; i < m_history.size();) {
        if (inside(m_history[i])) {
            m_history.erase(m_history.begin() + static_cast<long>(i));
            if (static_cast<int>(i) < m_historyIndex)
                --m_historyIndex;
        } else {
            ++i;
        }
    }
    m_historyIndex = std::clamp(m_historyIndex, 0, std::max(0, static_cast<int>(m_history.size()) - 1));
}

void CBbsCatalog::ResetHistoryAndClipboard()
{
    m_history.clear();
    m_historyIndex = 0;
    m_historySuppress = false;
    m_cutList.clear();
    m_copyList.clear();
}

void CBbsCatalog::OpenListItem()
{
    CBbsNode* node = AnchorNode();
    if (!node)
        return;
    if (node->IsSite())
        ConnectSite(node);
    else
        SelectNode(node);
}

bool CBbsCatalog::CanGoBack() const { return m_historyIndex + 1 < static_cast<int>(m_history.size()); }

bool CBbsCatalog::CanGoForward() const
{
    return 0 < m_historyIndex && m_historyIndex < static_cast<int>(m_history.size());
}

bool CBbsCatalog::CanGoUp() const
{
    const CBbsNode* folder = SelectedFolder();
    return folder && folder->Parent();
}

void CBbsCatalog::GoBack()
{
    if (!CanGoBack())
        return;
    ++m_historyIndex;
    m_historySuppress = true;
    SelectNode(m_history[static_cast<size_t>(m_historyIndex)]);
}

void CBbsCatalog::GoForward()
{
    if (!CanGoForward())
        return;
    --m_historyIndex;
    m_historySuppress = true;
    SelectNode(m_history[static_cast<size_t>(m_historyIndex)]);
}

void CBbsCatalog::GoUp()
{
    if (CanGoUp())
        SelectNode(SelectedFolder()->Parent());
}

bool CBbsCatalog::CanConnect() const
{
    if (!m_controls)
        return false;
    int row = m_controls->ListAnchorRow();
    if (row < 0)
        row = m_controls->ListRowUnderMouse();
    const CBbsNode* node = row >= 0 ? m_controls->ListRowNode(row) : nullptr;
    return node && node->IsSite();
}

void CBbsCatalog::FindInFolder(std::vector<FoundSite>& results, std::string_view keyword, CBbsNode& folder)
{
    const std::string lowered = platform::Big5ToLower(keyword);
    PrepareFolder(folder);
    for (int i = 0; i < folder.ChildCount(); ++i) {
        CBbsNode& child = *folder.Child(i);
        if (!child.IsSite()) {
            FindInFolder(results, keyword, child);
            continue;
        }
        const std::string name = platform::Big5ToLower(child.Name());
        if (platform::Big5Find(name, lowered) != std::string::npos ||
            platform::Big5Find(lowered, name) != std::string::npos)
            results.push_back({child.Name(), child.Address(), child.GetFolderPath(), child.IsWeb(), child.Serial()});
    }
}

CBbsNode* CBbsCatalog::NodeBySerial(uint64_t serial) const { return FindBySerial(*m_root, serial); }
