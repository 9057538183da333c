#pragma once
// Addresses of the partner portal that the program links to.

// The portal's BBS host (no port: telnet's default).
inline constexpr char kPortalBbsHost[] = "bbs.tarnex.example";
// The portal's shortcut in the Favorites folder.
inline constexpr char kPortalShortcutName[] = "Tarnex.url";

// Partner hosts of the portal search and stock quote bars, by role.
inline constexpr char kPortalDirectoryHost[] = "dir.tarnex.example";
inline constexpr char kPortalEnglishSearchHost[] = "search.tarnex.example";
inline constexpr char kNewsSearchHost[] = "news.tarnex.example";
inline constexpr char kComputerPriceHost[] = "price.tarnex.example";
inline constexpr char kCityGuideHost[] = "city.tarnex.example";
inline constexpr char kPortalDownloadHost[] = "download.tarnex.example";
inline constexpr char kPortalStockHost[] = "stock.tarnex.example";
