#include "platform/server_address.h"

#include "platform/registry.h"

#include <cctype>
#include <cstdint>
#include <vector>

namespace platform {

namespace {

bool IsPlainAddress(const std::string& address)
{
    // Only a host name and an optional port: nothing that could turn the
    // address into another URL (user info, path, query).
    for (const unsigned char c : address) {
        if (!(std::isalnum(c) || c == '.' || c == '-' || c == ':' || c == '[' || c == ']'))
            return false;
    }
    return !address.empty();
}

} // namespace

std::string ServerAddress(std::string_view name, std::string_view builtIn)
{
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, kServersKey, &key) != ERROR_SUCCESS)
        return std::string(builtIn);
    uint32_t type = 0;
    uint32_t size = 0;
    std::string value;
    if (RegQueryValueEx(key, name, &type, nullptr, &size) == ERROR_SUCCESS && type == REG_SZ && size > 0) {
        std::vector<uint8_t> data(size);
        if (RegQueryValueEx(key, name, &type, data.data(), &size) == ERROR_SUCCESS) {
            value.assign(data.begin(), data.begin() + size);
            while (!value.empty() && value.back() == '\0')
                value.pop_back();
        }
    }
    RegCloseKey(key);
    return IsPlainAddress(value) ? value : std::string(builtIn);
}

std::string ServerUrl(std::string_view name, std::string_view builtIn, std::string_view path)
{
    return "http://" + ServerAddress(name, builtIn) + std::string(path);
}

} // namespace platform
