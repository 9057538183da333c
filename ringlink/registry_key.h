#pragma once
// The dial-up manager's registry-key wrapper: one open key, reads that leave
// their output alone on failure and never write a default back.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/registry.h"

namespace ringlink {

class CRegistryKey {
public:
    static constexpr size_t kValueBufferSize = 2048;

    CRegistryKey() = default;
    ~CRegistryKey();
    CRegistryKey(const CRegistryKey&) = delete;
    CRegistryKey& operator=(const CRegistryKey&) = delete;

    bool Open(platform::HKEY root, std::string_view subKey);
    bool Create(platform::HKEY root, std::string_view subKey);
    bool IsOpen() const { return m_hKey != nullptr; }

    bool DeleteValue(std::string_view name);
    // A value of 1 to 4 bytes; out is left alone on failure.
    bool ReadDword(std::string_view name, uint32_t* out);
    // At most the value buffer (2047 bytes and the NUL); text is left alone on failure.
    bool ReadString(std::string_view name, std::string* text);
    bool WriteDword(std::string_view name, uint32_t value);
    bool WriteString(std::string_view name, std::string_view text);

private:
    void Close();

    platform::HKEY m_hKey = nullptr;
};

} // namespace ringlink
