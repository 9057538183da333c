#pragma once
// Addresses of the partner portal that the program links to.

// The portal's BBS host (no port: telnet's default).
inline constexpr char kPortalBbsHost[] = "bbs.tarnex.example";
// The portal's shortcut in the Favorites folder.
inline constexpr char kPortalShortcutName[] = "Tarnex.url";
