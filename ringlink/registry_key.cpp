#include "ringlink/registry_key.h"

#include <cstring>
#include <vector>

namespace ringlink {

CRegistryKey::~CRegistryKey() { Close(); }

void CRegistryKey::Close()
{
    if (m_hKey)
        platform::RegCloseKey(m_hKey);
    m_hKey = nullptr;
}

bool CRegistryKey::Open(platform::HKEY root, std::string_view subKey)
{
    Close();
    return platform::RegOpenKeyEx(root, subKey, &m_hKey) == platform::ERROR_SUCCESS;
}

bool CRegistryKey::Create(platform::HKEY root, std::string_view subKey)
{
    Close();
    return platform::RegCreateKeyEx(root, subKey, &m_hKey) == platform::ERROR_SUCCESS;
}

bool CRegistryKey::DeleteValue(std::string_view name)
{
    return m_hKey && platform::RegDeleteValue(m_hKey, name) == platform::ERROR_SUCCESS;
}

bool CRegistryKey::ReadDword(std::string_view name, uint32_t* out)
{
    if (!m_hKey)
        return false;
    uint8_t bytes[4] = {};
    uint32_t size = sizeof bytes;
    if (platform::RegQueryValueEx(m_hKey, name, nullptr, bytes, &size) != platform::ERROR_SUCCESS || size == 0)
        return false;
    uint32_t value = 0;
    std::memcpy(&value, bytes, sizeof value);
    *out = value;
    return true;
}

bool CRegistryKey::ReadString(std::string_view name, std::string* text)
{
    if (!m_hKey)
        return false;
    uint32_t type = 0;
    uint32_t size = 0;
    if (platform::RegQueryValueEx(m_hKey, name, &type, nullptr, &size) != platform::ERROR_SUCCESS
        || (type != platform::REG_SZ && type != platform::REG_EXPAND_SZ) || size > kValueBufferSize)
        return false;
    std::vector<uint8_t> data(size);
    if (platform::RegQueryValueEx(m_hKey, name, &type, data.data(), &size) != platform::ERROR_SUCCESS)
        return false;
    text->assign(reinterpret_cast<const char*>(data.data()), ::strnlen(reinterpret_cast<const char*>(data.data()), size));
    return true;
}

bool CRegistryKey::WriteDword(std::string_view name, uint32_t value)
{
    return m_hKey
        && platform::RegSetValueEx(m_hKey, name, platform::REG_DWORD, reinterpret_cast<const uint8_t*>(&value), 4)
               == platform::ERROR_SUCCESS;
}

bool CRegistryKey::WriteString(std::string_view name, std::string_view text)
{
    if (!m_hKey)
        return false;
    std::string data(text);
    data.push_back('\0');
    return platform::RegSetValueEx(m_hKey, name, platform::REG_SZ, reinterpret_cast<const uint8_t*>(data.data()),
                                   static_cast<uint32_t>(data.size()))
        == platform::ERROR_SUCCESS;
}

} // namespace ringlink
