#pragma once
// Makes this program the desktop's handler of web and BBS addresses: the
// shell verbs under HKEY_CLASSES_ROOT that other programs of the suite
// read, an XDG desktop entry "zelto.desktop" and the desktop's defaults for
// bbs, ssh, http, https and HTML files.
#include <optional>
#include <string>

inline constexpr char kDesktopEntryName[] = "zelto.desktop";

// programFolder ends in "/". False, with the reason in *error (UTF-8), when
// the desktop entry could not be written; the shell verbs are set anyway.
bool RegisterAsDefaultBrowser(const std::string& programFolder, std::string* error);

// The desktop entry's text for the program at programPath; nothing for a
// path that no Exec line can hold (one with a line break).
std::optional<std::string> DesktopEntryText(const std::string& programPath);
