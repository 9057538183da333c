#pragma once
// Thin wrapper over one open registry key. Reading a DWORD or a string with a
// default stores the default when the value is missing, so every value the
// program ever asked for ends up present in the registry.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/registry.h"

class CRegistryKey {
public:
    static constexpr size_t kValueBufferSize = 2048;

    CRegistryKey() = default;
    ~CRegistryKey();
    CRegistryKey(const CRegistryKey&) = delete;
    CRegistryKey& operator=(const CRegistryKey&) = delete;

    // Opens an existing key; a key already open is closed first.
    bool Open(platform::HKEY root, std::string_view subKey);
    // Creates the key, or opens it when it exists.
    bool Create(platform::HKEY root, std::string_view subKey);
    bool IsOpen() const { return m_hKey != nullptr; }

    // value holds the default on entry. A value that is missing, shorter or
    // longer than 4 bytes, or unreadable gets the default written back.
    uint32_t ReadDword(std::string_view name, uint32_t& value);
    // At most size bytes (and never more than the value buffer); the number
    // read goes to *readSize. Null on failure; nothing is written back.
    const uint8_t* ReadBinary(std::string_view name, uint32_t size, uint32_t* readSize = nullptr);
    // text, when given, holds the default on entry and receives the value.
    // On failure the default is written back (when text is given) and null
    // is returned. A value longer than the buffer is cut, never refused, so a
    // long stored text is not replaced by the default.
    const char* ReadString(std::string_view name, std::string* text = nullptr);

    bool WriteDword(std::string_view name, uint32_t value);
    bool WriteBinary(std::string_view name, const uint8_t* data, uint32_t size);
    // REG_SZ with the terminating NUL counted in the size.
    bool WriteString(std::string_view name, std::string_view text);

private:
    void Close();

    platform::HKEY m_hKey = nullptr;
    // Pointers returned by the reads point in here until the next read.
    uint8_t m_buffer[kValueBufferSize] = {};
};

// HKCU "Software\Zelto\Termix", opened by the main frame.
extern CRegistryKey g_TermRegKey;
