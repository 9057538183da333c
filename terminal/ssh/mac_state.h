#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include <openssl/types.h>

namespace zelto::ssh {

// One direction's HMAC: digest ("MD5", "SHA1", "RIPEMD160") and key. The
// keyed context is kept so that each packet only re-initialises it.
class MacState {
public:
    MacState() = default;
    ~MacState();
    MacState(const MacState&) = delete;
    MacState& operator=(const MacState&) = delete;

    // An empty digest name turns the MAC off.
    bool Init(const std::string& digest, const uint8_t* key, size_t keyLength);
    bool Enabled() const { return m_ctx != nullptr; }
    size_t Length() const { return m_length; }

private:
    friend bool ssh_hmac(MacState&, uint32_t, const uint8_t*, size_t, uint8_t*);
    void Reset();

    EVP_MAC_CTX* m_ctx = nullptr;
    size_t m_length = 0;
};

// HMAC over the sequence number (4 bytes, big-endian) and the data; writes
// Length() bytes to out.
bool ssh_hmac(MacState& mac, uint32_t sequence, const uint8_t* data, size_t length, uint8_t* out);

} // namespace zelto::ssh
