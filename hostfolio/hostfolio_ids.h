#pragma once
// Command and message numbers of Hostfolio.
#include <cstdint>

inline constexpr uint32_t WM_CATALOG_CUT = 1044;
inline constexpr uint32_t WM_CATALOG_COPY = 1045;
inline constexpr uint32_t WM_CATALOG_PASTE = 1046;
inline constexpr uint32_t WM_DOWNLOAD_PROGRESS = 1047;
inline constexpr uint32_t WM_FAVORITES_CHANGED = 1048;
// The download worker's end: wParam 1 for a complete transfer.
inline constexpr uint32_t WM_DOWNLOAD_DONE = 1049;

enum HostfolioCommand : int {
    ID_NEW_FOLDER_TREE = 32772,
    ID_NEW_SITE_TREE = 32773,
    ID_NEW_FOLDER_LIST = 32774,
    ID_NEW_SITE_LIST = 32775,
    ID_DELETE_TREE = 32777,
    ID_DELETE_LIST = 32778,
    ID_COPY_TREE = 32779,
    ID_PASTE_TREE = 32780,
    ID_CUT_TREE = 32781,
    ID_CUT_LIST = 32782,
    ID_COPY_LIST = 32783,
    ID_PASTE_LIST = 32784,
    ID_DOWNLOAD_LIST = 32786,
    ID_CONNECT_LIST = 32791,
    ID_SITE_SETTINGS = 32792,
    ID_FIND_SITE = 32796,
    ID_CONNECT = 32798,
    ID_DELETE = 32811,
    ID_QUICK_CONNECT = 32824,
    ID_IMPORT_NETTERM = 32826,
    ID_IMPORT_MULTITERM = 32827,
    ID_REGISTER_BBS = 32828,
    ID_FEEDBACK = 32829,
    ID_SETTINGS = 32830,
    ID_REFRESH = 32831,
    ID_GO_BACK = 32835,
    ID_GO_FORWARD = 32836,
    ID_GO_UP = 32837,
    ID_DIRECTORY_INDEX = 32838,
    ID_FILE_NEW = 57600,
    ID_EDIT_COPY = 57634,
    ID_EDIT_CUT = 57635,
    ID_EDIT_PASTE = 57637,
    ID_EDIT_UNDO = 57643,
    ID_APP_ABOUT = 57664,
    ID_APP_EXIT = 57665,
    ID_HELP_FINDER = 57667,
    ID_NEXT_PANE = 57680,
    ID_PREV_PANE = 57681,
};
