#pragma once
// The hosts of the maker's services are settings: string values "host" or
// "host:port" under HKCU "Software\Orvane Interactive Group\Zelto\Servers",
// each falling back to its built-in host.
#include <string>
#include <string_view>

namespace platform {

inline constexpr char kServersKey[] = "Software\\Orvane Interactive Group\\Zelto\\Servers";

// "host" or "host:port" of the named service.
std::string ServerAddress(std::string_view name, std::string_view builtIn);

// "http://" + the service's address + path (path starts with "/").
std::string ServerUrl(std::string_view name, std::string_view builtIn, std::string_view path);

} // namespace platform
