#include "platform/profile.h"

#include "platform/registry.h"

#include <cstring>

namespace platform {
namespace {

// Reads one value of the section's key; false when the key or value is missing.
bool ReadValue(const std::string& sectionKey, std::string_view entry, uint32_t* type, std::vector<uint8_t>* data)
{
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, sectionKey, &key) != ERROR_SUCCESS)
        return false;
    uint32_t size = 0;
    bool ok = RegQueryValueEx(key, entry, type, nullptr, &size) == ERROR_SUCCESS;
    if (ok) {
        data->resize(size);
        ok = RegQueryValueEx(key, entry, type, data->data(), &size) == ERROR_SUCCESS;
        data->resize(size);
    }
    RegCloseKey(key);
    return ok;
}

bool WriteValue(const std::string& sectionKey, std::string_view entry, uint32_t type, const uint8_t* data, size_t size)
{
    if (size > UINT32_MAX)
        return false;
    HKEY key = nullptr;
    if (RegCreateKeyEx(HKEY_CURRENT_USER, sectionKey, &key) != ERROR_SUCCESS)
        return false;
    const bool ok = RegSetValueEx(key, entry, type, data, static_cast<uint32_t>(size)) == ERROR_SUCCESS;
    RegCloseKey(key);
    return ok;
}

} // namespace

Profile::Profile(std::string root, std::string app) : m_root(std::move(root)), m_app(std::move(app)) {}

std::string Profile::KeyPath() const { return "Software\\" + m_root + "\\" + m_app; }

int Profile::GetProfileInt(std::string_view section, std::string_view entry, int defaultValue) const
{
    uint32_t type = 0;
    std::vector<uint8_t> data;
    if (!ReadValue(KeyPath() + "\\" + std::string(section), entry, &type, &data) || type != REG_DWORD
        || data.size() != 4)
        return defaultValue;
    int value = 0;
    std::memcpy(&value, data.data(), 4);
    return value;
}

std::string Profile::GetProfileString(std::string_view section, std::string_view entry,
                                      std::string_view defaultValue) const
{
    uint32_t type = 0;
    std::vector<uint8_t> data;
    if (!ReadValue(KeyPath() + "\\" + std::string(section), entry, &type, &data)
        || (type != REG_SZ && type != REG_EXPAND_SZ))
        return std::string(defaultValue);
    std::string text(data.begin(), data.end());
    const size_t nul = text.find('\0');
    if (nul != std::string::npos)
        text.resize(nul);
    return text;
}

std::optional<std::vector<uint8_t>> Profile::GetProfileBinary(std::string_view section, std::string_view entry) const
{
    uint32_t type = 0;
    std::vector<uint8_t> data;
    if (!ReadValue(KeyPath() + "\\" + std::string(section), entry, &type, &data) || type != REG_BINARY)
        return std::nullopt;
    return data;
}

bool Profile::WriteProfileInt(std::string_view section, std::string_view entry, int value)
{
    uint8_t data[4];
    std::memcpy(data, &value, 4);
    return WriteValue(KeyPath() + "\\" + std::string(section), entry, REG_DWORD, data, 4);
}

bool Profile::WriteProfileString(std::string_view section, std::string_view entry, std::string_view value)
{
    std::string text(value);
    return WriteValue(KeyPath() + "\\" + std::string(section), entry, REG_SZ,
                      reinterpret_cast<const uint8_t*>(text.c_str()), text.size() + 1);
}

bool Profile::WriteProfileBinary(std::string_view section, std::string_view entry, const uint8_t* data, size_t size)
{
    return WriteValue(KeyPath() + "\\" + std::string(section), entry, REG_BINARY, data, size);
}

} // namespace platform
