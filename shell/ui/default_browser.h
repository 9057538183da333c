#pragma once
// Makes this program the desktop's handler of web and BBS addresses: the
// shell verbs under HKEY_CLASSES_ROOT that other programs of the suite
// read, an XDG desktop entry "zelto.desktop" and the desktop's defaults for
// bbs, ssh, http, https and HTML files.
#include <string>

inline constexpr char kDesktopEntryName[] = "zelto.desktop";

// programFolder ends in "/". Nothing is reported, whether it worked or not.
void RegisterAsDefaultBrowser(const std::string& programFolder);

// The desktop entry's text for the program at programPath.
std::string DesktopEntryText(const std::string& programPath);
