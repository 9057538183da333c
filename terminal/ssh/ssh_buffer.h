#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <openssl/types.h>

namespace zelto::ssh {

// Growable byte buffer with the SSH field encodings. Reads never go past the
// unread bytes: a short field makes the reader return false and consume
// nothing. The allocation is wiped before it is released, since packets
// carry keys and passwords.
class SshBuffer {
public:
    SshBuffer();
    ~SshBuffer();
    SshBuffer(const SshBuffer&) = delete;
    SshBuffer& operator=(const SshBuffer&) = delete;

    void Clear();
    // Clear, and overwrite the whole allocation, not only the unread bytes.
    void Wipe();
    uint8_t* AppendSpace(size_t n);
    void Append(const void* data, size_t n);
    void Append(std::string_view bytes) { Append(bytes.data(), bytes.size()); }

    size_t Length() const { return m_end - m_offset; }
    const uint8_t* Data() const { return m_data + m_offset; }
    uint8_t* Data() { return m_data + m_offset; }
    std::string_view View() const { return {reinterpret_cast<const char*>(Data()), Length()}; }

    bool Read(void* out, size_t n);
    bool Consume(size_t n);
    bool ConsumeEnd(size_t n);
    void Swap(SshBuffer& other);

    void PutByte(uint8_t value);
    void PutU32(uint32_t value);
    void PutString(const void* data, size_t n);
    void PutString(std::string_view bytes) { PutString(bytes.data(), bytes.size()); }
    void PutCString(const char* text);
    void PutBignum1(const BIGNUM* value);
    void PutBignum2(const BIGNUM* value);

    bool GetByte(uint8_t& value);
    bool GetU32(uint32_t& value);
    bool GetString(std::string& value);
    // The string's bytes in place; valid until the buffer changes.
    bool GetStringView(std::string_view& value);
    bool GetBignum1(BIGNUM* value);
    bool GetBignum2(BIGNUM* value);

private:
    uint8_t* m_data = nullptr;
    uint32_t m_alloc = 0;
    uint32_t m_offset = 0;
    uint32_t m_end = 0;
};

} // namespace zelto::ssh
