#include "terminal/ssh/mac_state.h"

#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/params.h>

#include "terminal/ssh/ssh_lib_context.h"

namespace zelto::ssh {

MacState::~MacState()
{
    Reset();
}

void MacState::Reset()
{
    EVP_MAC_CTX_free(m_ctx);
    m_ctx = nullptr;
    m_length = 0;
}

bool MacState::Init(const std::string& digest, const uint8_t* key, size_t keyLength)
{
    Reset();
    if (digest.empty())
        return true;
    EVP_MAC* mac = EVP_MAC_fetch(SshLibContext(), "HMAC", nullptr);
    if (!mac)
        return false;
    m_ctx = EVP_MAC_CTX_new(mac);
    EVP_MAC_free(mac);
    std::string name = digest;
    OSSL_PARAM params[] = {
        OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, name.data(), 0),
        OSSL_PARAM_construct_end(),
    };
    if (!m_ctx || EVP_MAC_init(m_ctx, key, keyLength, params) != 1) {
        Reset();
        return false;
    }
    m_length = EVP_MAC_CTX_get_mac_size(m_ctx);
    return m_length != 0;
}

bool ssh_hmac(MacState& mac, uint32_t sequence, const uint8_t* data, size_t length, uint8_t* out)
{
    if (!mac.m_ctx)
        return false;
    const uint8_t seq[4] = {
        static_cast<uint8_t>(sequence >> 24), static_cast<uint8_t>(sequence >> 16),
        static_cast<uint8_t>(sequence >> 8), static_cast<uint8_t>(sequence),
    };
    size_t written = 0;
    // A null key re-initialises the context with the key it already holds.
    return EVP_MAC_init(mac.m_ctx, nullptr, 0, nullptr) == 1 && EVP_MAC_update(mac.m_ctx, seq, 4) == 1
           && EVP_MAC_update(mac.m_ctx, data, length) == 1
           && EVP_MAC_final(mac.m_ctx, out, &written, mac.m_length) == 1 && written == mac.m_length;
}

} // namespace zelto::ssh
