#pragma once
// Menus of the main program as data: 153 (terminal tabs), 212 (web tabs),
// 181 (the tab strip's context menu), 179 and 190 (the terminal's context
// menus), 360 (the symbol palette's). Texts are UTF-8 with "&" before the
// access key and "\t" before a shortcut text.
#include <string>
#include <vector>

struct MenuItemDef {
    int id = 0;               // command id; 0 for a separator or a popup
    std::string text;         // empty for a separator
    std::vector<MenuItemDef> items; // a popup's items
    bool IsSeparator() const { return text.empty(); }
    bool IsPopup() const { return !items.empty(); }
};

// The top-level popups of menu id; empty when there is no such menu.
const std::vector<MenuItemDef>& LoadResourceMenu(int id);

inline constexpr int kMenuTerminal = 153;
inline constexpr int kMenuWeb = 212;
inline constexpr int kMenuTab = 181;
// The terminal view's context menus: over a link, and elsewhere.
inline constexpr int kMenuLink = 179;
inline constexpr int kMenuTerminalContext = 190;
// The symbol palette's context menu.
inline constexpr int kMenuSymbolPalette = 360;
// The Tab Manager tree's menus: its Favorites root, a favourite, an open
// tab, the open-tabs root, no item, a folder.
inline constexpr int kMenuTreeFavorites = 365;
inline constexpr int kMenuTreeFavorite = 366;
inline constexpr int kMenuTreeTab = 367;
inline constexpr int kMenuTreeTabs = 369;
inline constexpr int kMenuTreeNowhere = 370;
inline constexpr int kMenuTreeFolder = 371;
// Where the Favorites popup sits in each main menu.
inline constexpr int kFavoritesPosTerminal = 5;
inline constexpr int kFavoritesPosWeb = 4;
