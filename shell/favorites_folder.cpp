#include "shell/favorites_folder.h"

#include "platform/big5.h"
#include "shell/shell_helpers.h"

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

bool EndsWithNoCase(std::string_view text, std::string_view suffix)
{
    return text.size() >= suffix.size()
        && StrNCmpNoCase(text.substr(text.size() - suffix.size()), suffix, suffix.size()) == 0;
}

} // namespace

int64_t FavoriteCreationTime(const std::string& path)
{
    struct statx sx {};
    if (::statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BTIME | STATX_MTIME, &sx) == 0) {
        const auto& t = (sx.stx_mask & STATX_BTIME) ? sx.stx_btime : sx.stx_mtime;
        return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
    }
    return 0;
}

namespace {

std::string WithSlash(std::string folder)
{
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

// Calls visit(name, isFolder) for each visible entry, in the order the folder
// lists them; links to folders and other kinds of files are left out.
template <typename Visit>
void ForEachEntry(const std::string& folder, Visit visit)
{
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    while (const dirent* d = ::readdir(dir)) {
        const std::string name = d->d_name;
        if (name.empty() || name[0] == '.')
            continue;
        struct stat st {};
        if (::lstat((folder + name).c_str(), &st) != 0)
            continue;
        if (S_ISDIR(st.st_mode)) {
            visit(name, true);
            continue;
        }
        if (S_ISLNK(st.st_mode)) {
            struct stat target {};
            if (::stat((folder + name).c_str(), &target) != 0 || !S_ISREG(target.st_mode))
                continue;
        } else if (!S_ISREG(st.st_mode)) {
            continue;
        }
        visit(name, false);
    }
    ::closedir(dir);
}

} // namespace

FavoriteKind KindOfShortcutUrl(std::string_view url)
{
    if (url.find("ssh://") != std::string_view::npos)
        return kFavoriteSsh;
    if (url.find("telnet://") != std::string_view::npos || url.find("bbs://") != std::string_view::npos)
        return kFavoriteBbs;
    return kFavoriteWeb;
}

bool IsShortcutFileName(std::string_view name)
{
    return name.size() > 4 && EndsWithNoCase(name, ".url");
}

std::vector<FavoriteEntry> ListFavorites(const std::string& folderIn, bool byName)
{
    const std::string folder = WithSlash(folderIn);
    std::vector<FavoriteEntry> entries;
    ForEachEntry(folder, [&](const std::string& name, bool isFolder) {
        FavoriteEntry entry;
        if (isFolder) {
            entry.kind = kFavoriteFolder;
            entry.name = FavoriteNameFromFileName(name);
            entry.path = folder + name + "/";
        } else {
            if (!IsShortcutFileName(name))
                return;
            entry.path = folder + name;
            entry.url = ReadShortcutUrl(entry.path);
            entry.kind = KindOfShortcutUrl(entry.url);
            entry.name = FavoriteNameFromFileName(name.substr(0, name.size() - 4));
        }
        entry.createdNs = FavoriteCreationTime(folder + name);
        entries.push_back(std::move(entry));
    });
    if (byName) {
        std::stable_sort(entries.begin(), entries.end(), [](const FavoriteEntry& a, const FavoriteEntry& b) {
            if (a.kind != b.kind)
                return a.kind < b.kind;
            return platform::Big5CompareNoCase(a.name, b.name) < 0;
        });
    } else {
        std::stable_sort(entries.begin(), entries.end(),
                         [](const FavoriteEntry& a, const FavoriteEntry& b) { return a.createdNs < b.createdNs; });
    }
    return entries;
}

std::string FavoriteMenuText(std::string_view name)
{
    return std::string(platform::Big5Truncate(name, kFavoriteNameBytes));
}

int OpenFavoritesGroup(const std::string& folderIn, int count, bool embeddedBrowser,
                       const std::function<void(const std::string&)>& open)
{
    if (folderIn.empty())
        return count;
    const std::string folder = WithSlash(folderIn);
    std::vector<std::string> subfolders;
    ForEachEntry(folder, [&](const std::string& name, bool isFolder) {
        if (isFolder) {
            subfolders.push_back(folder + name);
            return;
        }
        if (!IsShortcutFileName(name))
            return;
        const std::string url = ReadShortcutUrl(folder + name);
        open(url);
        if (url.rfind("telnet://", 0) == 0 || embeddedBrowser)
            ++count;
    });
    for (const auto& sub : subfolders)
        count = OpenFavoritesGroup(sub, count, embeddedBrowser, open);
    return count;
}

std::string SafeShortcutName(std::string_view title)
{
    static constexpr std::string_view kForbidden = "\\/:*?\"<>|";
    std::string out;
    for (size_t i = 0; i < title.size(); ++i) {
        const auto c = static_cast<uint8_t>(title[i]);
        if (platform::IsBig5LeadByte(c) && i + 1 < title.size()
            && platform::IsBig5TrailByte(static_cast<uint8_t>(title[i + 1]))) {
            out += title.substr(i, 2);
            ++i;
        } else if (c < 0x20 || c == 0x7F || kForbidden.find(static_cast<char>(c)) != std::string_view::npos) {
            out += '_';
        } else {
            out += static_cast<char>(c);
        }
    }
    out = TrimBlanks(out);
    if (out.empty() || out == "." || out == "..")
        return "_";
    return out;
}
