#include "hostfolio/registry_values.h"

#include <vector>

using namespace platform;

namespace {

class OpenKey {
public:
    OpenKey(HKEY root, std::string_view subKey) { m_ok = RegOpenKeyEx(root, subKey, &m_key) == ERROR_SUCCESS; }
    ~OpenKey()
    {
        if (m_ok)
            RegCloseKey(m_key);
    }
    OpenKey(const OpenKey&) = delete;
    OpenKey& operator=(const OpenKey&) = delete;
    explicit operator bool() const { return m_ok; }
    HKEY Get() const { return m_key; }

private:
    HKEY m_key = nullptr;
    bool m_ok = false;
};

} // namespace

bool RegistryKeyExists(HKEY root, std::string_view subKey) { return static_cast<bool>(OpenKey(root, subKey)); }

std::optional<std::string> ReadRegistryString(HKEY root, std::string_view subKey, std::string_view name,
                                              size_t maxBytes)
{
    OpenKey key(root, subKey);
    uint32_t type = 0;
    uint32_t size = 0;
    if (!key || RegQueryValueEx(key.Get(), name, &type, nullptr, &size) != ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ))
        return std::nullopt;
    std::vector<uint8_t> data(size);
    if (RegQueryValueEx(key.Get(), name, &type, data.data(), &size) != ERROR_SUCCESS)
        return std::nullopt;
    std::string text(data.begin(), data.begin() + size);
    text.resize(std::min(text.find('\0'), text.size()));
    if (maxBytes > 0 && text.size() >= maxBytes)
        text.resize(maxBytes - 1);
    return text;
}

std::optional<uint32_t> ReadRegistryDword(HKEY root, std::string_view subKey, std::string_view name)
{
    OpenKey key(root, subKey);
    uint32_t type = 0;
    uint32_t value = 0;
    uint32_t size = sizeof value;
    if (!key || RegQueryValueEx(key.Get(), name, &type, reinterpret_cast<uint8_t*>(&value), &size) != ERROR_SUCCESS ||
        type != REG_DWORD || size != sizeof value)
        return std::nullopt;
    return value;
}

bool WriteRegistryString(HKEY root, std::string_view subKey, std::string_view name, std::string_view text)
{
    OpenKey key(root, subKey);
    std::string data(text);
    return key && RegSetValueEx(key.Get(), name, REG_SZ, reinterpret_cast<const uint8_t*>(data.c_str()),
                                static_cast<uint32_t>(data.size() + 1)) == ERROR_SUCCESS;
}

bool WriteRegistryDword(HKEY root, std::string_view subKey, std::string_view name, uint32_t value)
{
    OpenKey key(root, subKey);
    return key && RegSetValueEx(key.Get(), name, REG_DWORD, reinterpret_cast<const uint8_t*>(&value),
                                sizeof value) == ERROR_SUCCESS;
}
