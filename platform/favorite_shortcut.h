#pragma once
// Favorites shortcut files: ini text with section "InternetShortcut" (key
// "URL", and "MYCOMMENT" for a web entry) and, for a BBS site, section
// "BBSSiteSetting" (keys "SITE", "ADDR", "PORT", "COMMENT"). ".url" files
// hold both; older ".bbs" files only the second. Both programs read and
// write them through these calls. Values are CP950 bytes.
#include <cstddef>
#include <string>

namespace platform {

// Each value is read into a buffer of this size: at most 2047 bytes.
inline constexpr size_t kShortcutUrlSize = 2048;

// "URL" of section "InternetShortcut"; empty when missing.
std::string ReadShortcutUrl(const std::string& path);
// Writes "URL" of a new or existing shortcut.
bool WriteShortcutUrl(const std::string& path, const std::string& url);

struct FavoriteShortcut {
    std::string url;        // InternetShortcut URL
    std::string myComment;  // InternetShortcut MYCOMMENT
    std::string site;       // BBSSiteSetting SITE
    std::string addr;       // BBSSiteSetting ADDR
    std::string port;       // BBSSiteSetting PORT
    std::string comment;    // BBSSiteSetting COMMENT
};

class IniFile;

// Every key, each empty when missing and cut to 2047 bytes.
FavoriteShortcut FavoriteShortcutFromIni(const IniFile& ini);
// The same from a file; false when it cannot be read.
bool ReadFavoriteShortcut(const std::string& path, FavoriteShortcut* shortcut);

// Writes the keys of a BBS site in the order SITE, ADDR, PORT, COMMENT, URL
// (a new file so gets "BBSSiteSetting" first), or those of a web entry (URL,
// MYCOMMENT); the rest of an existing file is kept. One atomic write. A
// value's line breaks are stored as "<newline>", so no value spans lines.
bool StoreBbsSiteShortcut(IniFile& ini, const FavoriteShortcut& shortcut);
bool StoreWebShortcut(IniFile& ini, const FavoriteShortcut& shortcut);
bool WriteBbsSiteShortcut(const std::string& path, const FavoriteShortcut& shortcut);
bool WriteWebShortcut(const std::string& path, const FavoriteShortcut& shortcut);

// Names of favourites on disk are UTF-8, as Linux file names are; in both
// programs they are CP950 like every other text.
std::string FavoriteNameFromFileName(const std::string& fileName);
std::string FavoriteFileNameFromName(const std::string& big5Name);

// CR LF, and a lone CR or LF, as "<newline>"; the reverse is the reader's.
std::string EncodeShortcutLineBreaks(const std::string& text);

} // namespace platform
