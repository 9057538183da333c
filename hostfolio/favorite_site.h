#pragma once
// How a Favorites shortcut becomes a site, and which names may become paths
// there.
#include <string>
#include <string_view>

#include "platform/favorite_shortcut.h"

// The site line of a shortcut: fileName is the file's name without its
// extension, bbsFile tells an older ".bbs" file from a ".url" one.
std::string FavoriteSiteLine(std::string_view fileName, bool bbsFile, const platform::FavoriteShortcut& shortcut);

// A name that may be one component of a path under the Favorites folder: not
// empty, not "." or "..", not hidden (a leading "."), no "/", no "\" (a whole
// character, not the trail byte of a Big5 one), no control byte, and short
// enough for a file name with its extension.
bool IsSafeFavoriteName(std::string_view name);
