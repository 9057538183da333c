#pragma once
// The Favorites folder as the main program sees it: ".url" shortcut files and
// subfolders, listed in menu order, opened as a group, and added to. Symbolic
// links to folders are never followed, so a link cycle cannot recurse.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/favorite_shortcut.h"

// Entry kinds, in menu order.
enum FavoriteKind { kFavoriteFolder = 0, kFavoriteSsh = 1, kFavoriteBbs = 2, kFavoriteWeb = 3 };

struct FavoriteEntry {
    FavoriteKind kind = kFavoriteWeb;
    std::string name;      // CP950 display name: a folder's name, a file's without ".url"
    std::string path;      // as on disk (UTF-8 names); a folder's ends in "/"
    std::string url;       // shortcuts only
    int64_t createdNs = 0; // birth time where the file system keeps one, else the change time
};

// Menu items show at most this many bytes of a name.
inline constexpr size_t kFavoriteNameBytes = 40;

// The shortcut file format is shared with Hostfolio.
using platform::kShortcutUrlSize;
using platform::ReadShortcutUrl;
using platform::WriteShortcutUrl;
using platform::FavoriteFileNameFromName;
using platform::FavoriteNameFromFileName;

// Birth time where the file system keeps one, else the change time (ns).
int64_t FavoriteCreationTime(const std::string& path);

FavoriteKind KindOfShortcutUrl(std::string_view url);
bool IsShortcutFileName(std::string_view name);

// The visible entries of one folder (hidden ones start with "."), ordered by
// kind then name without letter case, or by creation time when byName is
// false; equal entries keep the order the folder lists them in.
std::vector<FavoriteEntry> ListFavorites(const std::string& folder, bool byName);

// A menu's text for an entry: the name cut to 40 bytes on a character boundary.
std::string FavoriteMenuText(std::string_view name);

// Opens every shortcut under folder, subfolders included: open(url) for each.
// Returns count plus the tabs that open inside the program: every telnet
// address, the others only with the embedded browser.
int OpenFavoritesGroup(const std::string& folder, int count, bool embeddedBrowser,
                       const std::function<void(const std::string&)>& open);

// A file name made from a page title or a host: separators, the characters
// Windows forbids in names and control bytes become "_", whole Big5
// characters are kept, "." and ".." and an empty text become "_".
std::string SafeShortcutName(std::string_view title);
