#pragma once
// The folders the programs work in. Every folder path uses "/" and ends in "/".
#include <string>
#include <string_view>

#include "platform/user_folders.h"

namespace platform {

// The folder of the running executable; "./" when it cannot be found.
std::string ProgramFolder();

// HKLM "Software\Zelto" "Path" with "/" added. When the value is missing or
// empty, the program folder, which is then stored as "Path" (never an empty
// one).
std::string InstallFolder();

// The user's Favorites folder: the "Favorites" value of the HKCU Shell
// Folders key (else the HKU ".DEFAULT" one) with environment strings
// expanded, created when missing. Empty when neither key holds the value.
std::string FavoritesFolder();
// The parent of the Favorites folder; empty when there is none.
std::string DataFolder();

// Where to write the install-folder file name: the install folder when it can
// be written there, else a per-user copy of the install folder (the existing
// file copied over first, so a partial rewrite keeps the rest). Empty when
// neither can be had.
std::string InstallFileForWrite(std::string_view name);
// Where to read it: the per-user copy when there is one, else the install folder.
std::string InstallFileForRead(std::string_view name);

// %NAME% replaced by the environment variable NAME; unknown names and a lone
// "%" are kept as they are.
std::string ExpandEnvironmentStrings(std::string_view text);

} // namespace platform
