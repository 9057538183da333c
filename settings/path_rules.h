#pragma once
// Rules for the names and folders the user types: favourite names and the
// folders of the folder picker. Texts are CP950 bytes and are scanned by whole
// character, so a trail byte such as 0x5C ("\" in 功) or 0x7C is never taken
// for a separator or a forbidden character.
#include <string>
#include <string_view>

// The characters a favourite's name may not hold, in the order the message
// lists them.
inline constexpr std::string_view kForbiddenNameChars = "\\/:*?\"<>|";

// name with every forbidden character replaced by replacement.
std::string ReplaceForbiddenChars(std::string_view name, std::string_view replacement);
bool HasNoForbiddenChars(std::string_view name);

// Results of ValidateOrCreatePath.
inline constexpr int kPathFine = 0;
inline constexpr int kPathInvalid = 1;
inline constexpr int kPathCannotCreate = 2;

// A folder name: not empty, not starting or ending with a tab, a blank or
// ".", and none of " * / : < > ? \ |.
bool IsValidFolderName(std::string_view name);
// path + "/" + name, without doubling the root's "/".
std::string AppendPathComponent(std::string_view path, std::string_view name);
// An absolute path: "/" alone, or "/" followed by valid names separated by
// single "/" and not ending in one. With checkOnly false every missing folder
// on the way is created, and must exist afterwards.
int ValidateOrCreatePath(std::string_view path, bool checkOnly);
// The folder exists (the path is CP950 bytes).
bool FolderExists(std::string_view path);
