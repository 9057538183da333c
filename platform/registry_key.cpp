#include "platform/registry_key.h"

#include <cstring>
#include <vector>

#include "platform/big5.h"

using namespace platform;

CRegistryKey g_TermRegKey;

CRegistryKey::~CRegistryKey()
{
    Close();
}

void CRegistryKey::Close()
{
    if (m_hKey) {
        RegCloseKey(m_hKey);
        m_hKey = nullptr;
    }
}

bool CRegistryKey::Open(HKEY root, std::string_view subKey)
{
    // Reopening must not leak the handle already held.
    Close();
    HKEY key = nullptr;
    if (RegOpenKeyEx(root, subKey, &key) != ERROR_SUCCESS)
        return false;
    m_hKey = key;
    return true;
}

bool CRegistryKey::Create(HKEY root, std::string_view subKey)
{
    Close();
    HKEY key = nullptr;
    if (RegCreateKeyEx(root, subKey, &key) != ERROR_SUCCESS)
        return false;
    m_hKey = key;
    return true;
}

uint32_t CRegistryKey::ReadDword(std::string_view name, uint32_t& value)
{
    if (m_hKey) {
        uint32_t size = 4;
        if (RegQueryValueEx(m_hKey, name, nullptr, m_buffer, &size) == ERROR_SUCCESS && size == 4) {
            std::memcpy(&value, m_buffer, 4);
            return value;
        }
    }
    WriteDword(name, value);
    return value;
}

const uint8_t* CRegistryKey::ReadBinary(std::string_view name, uint32_t size, uint32_t* readSize)
{
    if (!m_hKey)
        return nullptr;
    uint32_t capacity = size < kValueBufferSize ? size : uint32_t(kValueBufferSize);
    if (RegQueryValueEx(m_hKey, name, nullptr, m_buffer, &capacity) != ERROR_SUCCESS)
        return nullptr;
    if (readSize)
        *readSize = capacity;
    return m_buffer;
}

namespace {

// The whole value, asked for by size first; another program may grow it
// between the two queries.
bool QueryWholeValue(HKEY key, std::string_view name, std::vector<uint8_t>& data)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        uint32_t size = 0;
        if (RegQueryValueEx(key, name, nullptr, nullptr, &size) != ERROR_SUCCESS)
            return false;
        data.resize(size);
        long status = RegQueryValueEx(key, name, nullptr, data.data(), &size);
        if (status == ERROR_SUCCESS) {
            data.resize(size);
            return true;
        }
        if (status != ERROR_MORE_DATA)
            return false;
    }
    return false;
}

} // namespace

const char* CRegistryKey::ReadString(std::string_view name, std::string* text)
{
    m_buffer[0] = 0;
    std::vector<uint8_t> data;
    if (!m_hKey || !QueryWholeValue(m_hKey, name, data)) {
        if (text)
            WriteString(name, *text);
        return nullptr;
    }
    // The text ends at its first NUL, stored or not; one too long for the
    // buffer is cut at a whole character.
    std::string_view value(reinterpret_cast<const char*>(data.data()), data.size());
    value = value.substr(0, value.find('\0'));
    value = Big5Truncate(value, kValueBufferSize - 1);
    std::memcpy(m_buffer, value.data(), value.size());
    m_buffer[value.size()] = 0;
    const char* result = reinterpret_cast<const char*>(m_buffer);
    if (text)
        *text = result;
    return result;
}

bool CRegistryKey::WriteDword(std::string_view name, uint32_t value)
{
    if (!m_hKey)
        return false;
    uint8_t data[4];
    std::memcpy(data, &value, 4);
    return RegSetValueEx(m_hKey, name, REG_DWORD, data, 4) == ERROR_SUCCESS;
}

bool CRegistryKey::WriteBinary(std::string_view name, const uint8_t* data, uint32_t size)
{
    if (!m_hKey)
        return false;
    return RegSetValueEx(m_hKey, name, REG_BINARY, data, size) == ERROR_SUCCESS;
}

bool CRegistryKey::WriteString(std::string_view name, std::string_view text)
{
    if (!m_hKey)
        return false;
    std::vector<uint8_t> data(text.begin(), text.end());
    data.push_back(0);
    return RegSetValueEx(m_hKey, name, REG_SZ, data.data(), uint32_t(data.size())) == ERROR_SUCCESS;
}
