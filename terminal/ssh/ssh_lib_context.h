#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include <openssl/types.h>

namespace zelto::ssh {

// The OpenSSL library context every SSH primitive is fetched from. Blowfish,
// CAST5, RC4 and single DES live in the "legacy" provider, so it is loaded
// together with "default" the first time the context is asked for.
OSSL_LIB_CTX* SshLibContext();

// Fills the bytes from the context's cryptographically secure generator.
void SshRandomBytes(uint8_t* out, size_t length);
// Overwrites a secret's bytes, then empties it.
void WipeString(std::string& secret);

} // namespace zelto::ssh
