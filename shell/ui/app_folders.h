#pragma once
// The folders and names the program settles at start, read by its windows.
#include <string>

// Set once by the program's start-up, read-only afterwards. Folders end in "/".
extern std::string g_strProgramFolder;
extern std::string g_strFavoritesFolder;
extern std::string g_strDataFolder;
extern std::string g_strIdentityId;

inline constexpr char kMakerName[] = "Orvane Interactive Group";
inline constexpr char kFrameClassName[] = "ZELTOCLASS";
