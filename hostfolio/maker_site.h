#pragma once
// The maker's web host, where the portal pages and the BBS list live: the
// "MakerSite" server setting ("host" or "host:port"), else the built-in host.
#include <string>

inline constexpr char kBuiltInMakerSite[] = "www.orvane.example";

std::string MakerWebHost();
