#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <openssl/types.h>

namespace zelto::ssh::test {

std::string Unhex(std::string_view hex);
std::string Hex(std::string_view bytes);
// Owns a BIGNUM made from hexadecimal digits.
struct Bn {
    explicit Bn(const char* hex);
    Bn(const Bn&) = delete;
    ~Bn();
    BIGNUM* get() const { return value; }
    BIGNUM* value = nullptr;
};
// Runs a shell command with the bytes on its standard input; returns its output.
std::string RunFilter(const std::string& command, std::string_view input);

// A DSA key for test servers, made once per process.
EVP_PKEY* TestDsaKey();
std::string DsaPublicBlob(EVP_PKEY* key);
// The 40-byte r||s signature over SHA-1 of data.
std::string DsaSign(EVP_PKEY* key, std::string_view data);

} // namespace zelto::ssh::test
