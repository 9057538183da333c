#pragma once
// The SSH-1 pieces of the server-key exchange: the session id and the RSA
// encryption of the session key.
#include <array>
#include <cstdint>

#include <openssl/types.h>

namespace zelto::ssh {

using Ssh1SessionId = std::array<uint8_t, 16>;

// MD5 over the host-key modulus, the server-key modulus (each as its
// unsigned big-endian bytes) and the 8 cookie bytes.
Ssh1SessionId SessionIdFromKeys(const uint8_t cookie[8], const BIGNUM* hostModulus, const BIGNUM* serverModulus);

// out = the RSA public-key encryption (PKCS#1 v1.5) of in's bytes under
// (exponent, modulus); false when the key or the encryption fails.
bool RsaEncryptBignum(BIGNUM* out, const BIGNUM* in, const BIGNUM* exponent, const BIGNUM* modulus);

} // namespace zelto::ssh
