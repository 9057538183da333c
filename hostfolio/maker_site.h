#pragma once
// The maker's web host, where the portal pages and the BBS list live: the
// "MakerSite" server setting ("host" or "host:port"), else the built-in host
// the main program uses too.
#include <string>

inline constexpr char kMakerSiteSetting[] = "MakerSite";
inline constexpr char kBuiltInMakerSite[] = "www.zelto.example";

std::string MakerWebHost();
