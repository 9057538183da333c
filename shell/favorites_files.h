#pragma once
// File operations on favourites that the Tab Manager offers: renaming in
// place and deleting folders. Symbolic links are removed themselves, never
// followed, and a rename never replaces what is already there.
#include <string>
#include <string_view>

// A name the user may give a favourite: one path component, not empty,
// without "/" or "\" (whole Big5 characters are not separators), and not "."
// or "..".
bool IsOnePathComponent(std::string_view name);

// Moves from to to; false, leaving both as they are, when to exists.
bool MoveNoReplace(const std::string& from, const std::string& to);

// Deletes every visible file of the folder and of its subfolders, then the
// folders themselves. A link is deleted as a link.
bool DeleteFolderTree(const std::string& folder);

// The name clash rule: "複製-" goes in front of the on-disk name, again and
// again, until folder holds no entry of that name (letter case ignored) of
// the same kind; ext is ".url" for shortcuts, empty for folders.
std::string FreeFavoriteName(const std::string& folder, const std::string& name, bool isFolder,
                             const std::string& ext);

// Copies the ".url" files and subfolders of from into a new folder to;
// hidden entries, other files and links are left out.
bool CopyFolder(const std::string& from, const std::string& to);
