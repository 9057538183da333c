#pragma once
#include <memory>

#include <openssl/types.h>

namespace zelto::ssh {

// Diffie-Hellman over the Second Oakley Group (1024-bit prime, generator 2).
class DhGroup {
public:
    DhGroup();
    ~DhGroup();
    DhGroup(const DhGroup&) = delete;
    DhGroup& operator=(const DhGroup&) = delete;

    // Draws a private exponent until the public value passes dh_pub_check.
    bool GenerateKey();
    const BIGNUM* PublicValue() const { return m_e; }
    const BIGNUM* Prime() const { return m_p; }
    const BIGNUM* Generator() const { return m_g; }
    // K = f^x mod p; null when it cannot be computed.
    BIGNUM* SharedSecret(const BIGNUM* f) const;

private:
    BIGNUM* m_p = nullptr;
    BIGNUM* m_g = nullptr;
    BIGNUM* m_x = nullptr;
    BIGNUM* m_e = nullptr;
};

std::unique_ptr<DhGroup> dh_group_new();

// A peer's public value is usable only when 1 < v < p - 1 (and g is 2).
bool dh_pub_check(const DhGroup& group, const BIGNUM* v);

} // namespace zelto::ssh
