// The Favorites folder of the catalogue, a live mirror of the Favorites
// folder on disk: sub-folders are folders, shortcut files are sites.
#include "hostfolio/bbs_catalog.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <filesystem>
#include <sys/stat.h>

#include "hostfolio/favorite_site.h"
#include "platform/big5.h"
#include "platform/favorite_shortcut.h"
#include "platform/folders.h"

namespace {

// The on-disk name: what the scan found, or the node's CP950 name as UTF-8.
std::string DiskNameOf(const CBbsNode& node)
{
    return node.DiskName().empty() ? platform::FavoriteFileNameFromName(node.Name()) : node.DiskName();
}

std::string Extension(const CBbsNode& node)
{
    if (!node.IsSite())
        return {};
    return node.FromBbsFile() ? ".bbs" : ".url";
}

struct DirEntry {
    std::string name;
    bool folder = false;
};

// The visible entries of a folder: sub-folders (never links to them), and
// files or links to files.
std::vector<DirEntry> ListFolder(const std::string& path)
{
    std::vector<DirEntry> entries;
    DIR* dir = ::opendir(path.c_str());
    if (!dir)
        return entries;
    while (const dirent* d = ::readdir(dir)) {
        const std::string name = d->d_name;
        if (name.empty() || name[0] == '.')
            continue;
        const std::string full = path + "/" + name;
        struct stat st {};
        if (::lstat(full.c_str(), &st) != 0)
            continue;
        if (S_ISDIR(st.st_mode)) {
            entries.push_back({name, true});
        } else if (S_ISREG(st.st_mode) ||
                   (S_ISLNK(st.st_mode) && ::stat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode))) {
            entries.push_back({name, false});
        }
    }
    ::closedir(dir);
    return entries;
}

// Names inserted before the first greater one: equal names keep their order.
template <typename T, typename Key>
void SortByName(std::vector<T>& items, Key key)
{
    std::stable_sort(items.begin(), items.end(), [&](const T& a, const T& b) {
        return platform::Big5CompareNoCase(key(a), key(b)) < 0;
    });
}

bool EndsWith(std::string_view text, std::string_view suffix)
{
    return text.size() > suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// Whether any part of path below base is a symbolic link.
bool PassesALink(const std::string& base, const std::string& path)
{
    for (size_t slash = path.find('/', base.size() + 1); ; slash = path.find('/', slash + 1)) {
        const std::string prefix = path.substr(0, slash);
        struct stat st {};
        if (::lstat(prefix.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
            return true;
        if (slash == std::string::npos)
            return false;
    }
}

void ForgetDiskNames(CBbsNode& node)
{
    node.SetDiskName({});
    node.SetFromBbsFile(false);
    for (int i = 0; i < node.ChildCount(); ++i)
        ForgetDiskNames(*node.Child(i));
}

} // namespace

bool CBbsCatalog::IsUnderFavorites(const CBbsNode& node) const { return m_favorites->IsAncestorOrSelf(&node); }

std::string CBbsCatalog::FavoritesRelativePath(const CBbsNode& node) const
{
    if (!IsUnderFavorites(node))
        return {};
    std::vector<const CBbsNode*> chain;
    for (const CBbsNode* p = &node; p != m_favorites; p = p->Parent())
        chain.push_back(p);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        path += '/';
        path += DiskNameOf(**it);
    }
    return path;
}

std::string CBbsCatalog::FavoritesFilePath(const CBbsNode& node) const
{
    if (m_favoritesPath.empty() || !IsUnderFavorites(node))
        return {};
    return m_favoritesPath + FavoritesRelativePath(node);
}

std::string CBbsCatalog::CheckedDiskPath(const CBbsNode& node) const
{
    if (m_favoritesPath.empty() || !IsUnderFavorites(node))
        return {};
    for (const CBbsNode* p = &node; p != m_favorites; p = p->Parent()) {
        if (!IsSafeFavoriteName(DiskNameOf(*p)))
            return {};
    }
    const std::string path = FavoritesFilePath(node);
    if (&node != m_favorites && PassesALink(m_favoritesPath, path))
        return {};
    return path;
}

std::string CBbsCatalog::DiskPathIn(const std::string& folder, const CBbsNode& node) const
{
    if (folder.empty() || !IsSafeFavoriteName(node.Name()))
        return {};
    const std::string path =
        folder + "/" + platform::FavoriteFileNameFromName(node.Name()) + (node.IsSite() ? ".url" : "");
    return PassesALink(m_favoritesPath, path) ? std::string() : path;
}

void CBbsCatalog::LoadFavoritesTree(CBbsNode& favorites)
{
    const std::string folder = platform::FavoritesFolder();
    m_favoritesPath = folder.empty() ? std::string() : folder.substr(0, folder.size() - 1);
    if (!m_favoritesPath.empty())
        ScanFavoritesFolder(m_favoritesPath, favorites);
}

void CBbsCatalog::ScanFavoritesFolder(const std::string& path, CBbsNode& node)
{
    std::vector<DirEntry> entries = ListFolder(path);
    std::erase_if(entries, [](const DirEntry& e) { return !e.folder; });
    SortByName(entries, [](const DirEntry& e) -> const std::string& { return e.name; });
    for (const DirEntry& entry : entries) {
        CBbsNode* folder = node.AddChild(CBbsNode::ParseLine("/" + platform::FavoriteNameFromFileName(entry.name)));
        folder->SetDiskName(entry.name);
        ScanFavoritesFolder(path + "/" + entry.name, *folder);
    }
}

void CBbsCatalog::LoadFavoritesFiles(CBbsNode& folder)
{
    folder.SetFilesLoaded(true);
    if (m_favoritesPath.empty())
        return;
    const std::string path = FavoritesFilePath(folder);
    struct Shortcut {
        std::string base;
        bool bbsFile;
        std::string line;
    };
    std::vector<Shortcut> shortcuts;
    for (const DirEntry& entry : ListFolder(path)) {
        const bool bbsFile = EndsWith(entry.name, ".bbs");
        if (entry.folder || (!bbsFile && !EndsWith(entry.name, ".url")))
            continue;
        platform::FavoriteShortcut shortcut;
        if (!platform::ReadFavoriteShortcut(path + "/" + entry.name, &shortcut))
            continue;
        const std::string base = entry.name.substr(0, entry.name.size() - 4);
        shortcuts.push_back(
            {base, bbsFile, FavoriteSiteLine(platform::FavoriteNameFromFileName(base), bbsFile, shortcut)});
    }
    SortByName(shortcuts, [](const Shortcut& s) -> const std::string& { return s.base; });
    for (const Shortcut& s : shortcuts) {
        CBbsNode* site = folder.AddChild(CBbsNode::ParseLine(s.line));
        site->SetDiskName(s.base);
        site->SetFromBbsFile(s.bbsFile);
    }
}

void CBbsCatalog::PrepareFolder(CBbsNode& folder)
{
    if (!folder.IsSite() && !folder.FilesLoaded() && IsUnderFavorites(folder))
        LoadFavoritesFiles(folder);
}

void CBbsCatalog::PrepareSubtree(CBbsNode& node)
{
    if (node.IsSite())
        return;
    PrepareFolder(node);
    for (int i = 0; i < node.FolderCount(); ++i)
        PrepareSubtree(*node.Child(i));
}

void CBbsCatalog::WriteEntryAt(const std::string& path, const CBbsNode& node)
{
    if (path.empty())
        return;
    if (!node.IsSite()) {
        ::mkdir(path.c_str(), 0755);
        return;
    }
    platform::FavoriteShortcut shortcut;
    if (node.IsWeb()) {
        shortcut.url = node.Address();
        shortcut.myComment = node.Comment();
        platform::WriteWebShortcut(path, shortcut);
        return;
    }
    shortcut.site = node.Name();
    shortcut.addr = node.Address();
    shortcut.port = node.PortText();
    shortcut.comment = node.Comment();
    shortcut.url = "telnet://" + node.Address() + ":" + node.PortText() + "/#vuno#" + path;
    platform::WriteBbsSiteShortcut(path, shortcut);
}

void CBbsCatalog::WriteSubtreeAt(const std::string& folderPath, const CBbsNode& node)
{
    const std::string path = DiskPathIn(folderPath, node);
    WriteEntryAt(path, node);
    if (path.empty() || node.IsSite())
        return;
    for (int i = 0; i < node.ChildCount(); ++i)
        WriteSubtreeAt(path, *node.Child(i));
}

void CBbsCatalog::WriteFavoriteEntry(CBbsNode& node)
{
    if (&node == m_favorites || !IsUnderFavorites(node))
        return;
    // What is written carries the node's own name; a ".bbs" file stays as it is.
    node.SetDiskName({});
    node.SetFromBbsFile(false);
    const std::string path = CheckedDiskPath(node);
    WriteEntryAt(path.empty() ? path : path + Extension(node), node);
    node.SetDiskName(platform::FavoriteFileNameFromName(node.Name()));
}

void CBbsCatalog::WriteFavoriteSubtree(CBbsNode& node)
{
    WriteFavoriteEntry(node);
    if (node.IsSite())
        return;
    for (int i = 0; i < node.ChildCount(); ++i)
        WriteFavoriteSubtree(*node.Child(i));
}

void CBbsCatalog::DeleteFavoriteEntry(const CBbsNode& node)
{
    if (&node == m_favorites || (node.IsSite() && node.FromBbsFile()))
        return;
    const std::string path = CheckedDiskPath(node);
    if (path.empty())
        return;
    std::error_code ignored;
    if (node.IsSite())
        std::filesystem::remove(path + ".url", ignored);
    else
        std::filesystem::remove_all(path, ignored);
}

void CBbsCatalog::CopyFavoriteEntry(CBbsNode& source, CBbsNode& target)
{
    if (target.IsSite() || !IsUnderFavorites(target))
        return;
    const std::string folder = CheckedDiskPath(target);
    if (folder.empty() && &target != m_favorites)
        return;
    const std::string targetFolder = &target == m_favorites ? m_favoritesPath : folder;
    if (!IsUnderFavorites(source)) {
        WriteSubtreeAt(targetFolder, source);
        return;
    }
    const std::string from = CheckedDiskPath(source);
    if (from.empty() || !IsSafeFavoriteName(DiskNameOf(source)))
        return;
    const std::string to = targetFolder + "/" + DiskNameOf(source) + Extension(source);
    if (PassesALink(m_favoritesPath, to) || from + Extension(source) == to)
        return;
    std::error_code ignored;
    if (source.IsSite())
        std::filesystem::copy_file(from + Extension(source), to, std::filesystem::copy_options::overwrite_existing,
                                   ignored);
    else
        std::filesystem::copy(from, to,
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::copy_symlinks,
                              ignored);
}

void CBbsCatalog::MoveFavoriteEntry(CBbsNode& source, CBbsNode& target)
{
    if (!IsUnderFavorites(target)) {
        if (IsUnderFavorites(source)) {
            // Every shortcut below comes along before the folder leaves the disk.
            PrepareSubtree(source);
            DeleteFavoriteEntry(source);
            ForgetDiskNames(source);
        }
        return;
    }
    if (target.IsSite())
        return;
    const std::string targetFolder = &target == m_favorites ? m_favoritesPath : CheckedDiskPath(target);
    if (targetFolder.empty())
        return;
    if (!IsUnderFavorites(source)) {
        WriteSubtreeAt(targetFolder, source);
        return;
    }
    const std::string from = CheckedDiskPath(source);
    if (from.empty())
        return;
    const std::string to = targetFolder + "/" + DiskNameOf(source) + Extension(source);
    if (from + Extension(source) == to || PassesALink(m_favoritesPath, to))
        return;
    std::rename((from + Extension(source)).c_str(), to.c_str());
}

void CBbsCatalog::RenameFavoriteEntry(const CBbsNode& oldCopy, CBbsNode& renamed)
{
    if (!IsUnderFavorites(oldCopy) || !IsUnderFavorites(renamed))
        return;
    const std::string from = CheckedDiskPath(oldCopy);
    const std::string parent = renamed.Parent() == m_favorites ? m_favoritesPath : CheckedDiskPath(*renamed.Parent());
    if (from.empty() || parent.empty() || !IsSafeFavoriteName(renamed.Name()))
        return;
    const std::string diskName = platform::FavoriteFileNameFromName(renamed.Name());
    const std::string to = parent + "/" + diskName + Extension(oldCopy);
    if (PassesALink(m_favoritesPath, to))
        return;
    if (std::rename((from + Extension(oldCopy)).c_str(), to.c_str()) != 0)
        return;
    renamed.SetDiskName(diskName);
    // The file's own values follow its new name: SITE and the path in URL.
    if (renamed.IsSite() && !renamed.IsWeb() && !renamed.FromBbsFile())
        WriteFavoriteEntry(renamed);
}

void CBbsCatalog::CopySubtree(const CBbsNode& source, CBbsNode& copy)
{
    for (int i = 0; i < source.ChildCount(); ++i) {
        CBbsNode* child = copy.AddChild(std::make_unique<CBbsNode>(*source.Child(i)));
        CopySubtree(*source.Child(i), *child);
    }
}

void CBbsCatalog::ReloadFavorites()
{
    const std::string path = m_currentTreePath;
    if (m_controls) {
        m_controls->TreeSelect(nullptr);
        m_controls->TreeDeleteAll();
    }
    ResetHistoryAndClipboard();
    m_favorites->DeleteChildren();
    m_favorites->SetFilesLoaded(false);
    LoadFavoritesTree(*m_favorites);
    m_currentTreePath = path;
    FillTree();
}
