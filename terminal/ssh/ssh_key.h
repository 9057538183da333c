#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <openssl/types.h>

namespace zelto::ssh {

// A server host key; only ssh-dss is read.
class SshKey {
public:
    enum Type { KEY_UNSPEC = -1, KEY_DSA = 0 };

    explicit SshKey(Type type);
    ~SshKey();
    SshKey(const SshKey&) = delete;
    SshKey& operator=(const SshKey&) = delete;

    Type KeyType() const { return m_type; }
    EVP_PKEY* Evp() const { return m_pkey; }

private:
    friend std::unique_ptr<SshKey> DssKeyFromBlob(const uint8_t*, size_t);
    Type m_type;
    EVP_PKEY* m_pkey = nullptr;
};

std::unique_ptr<SshKey> sshkey_new(SshKey::Type type);
void sshkey_free(std::unique_ptr<SshKey>& key);

// string "ssh-dss", mpints p, q, g, y; null for anything else.
std::unique_ptr<SshKey> DssKeyFromBlob(const uint8_t* blob, size_t length);

// 1 valid, 0 invalid, -1 malformed. The signature is the bare 40 bytes r||s
// or string "ssh-dss" followed by a string holding them.
int DssVerify(const SshKey& key, const uint8_t* signature, size_t signatureLength, const uint8_t* data,
              size_t dataLength);

} // namespace zelto::ssh
