#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <openssl/types.h>

namespace zelto::ssh {

// Cipher numbers; the low ones are those of protocol 1.5.
enum SshCipher : int {
    SSH_CIPHER_NONE = 0,
    SSH_CIPHER_IDEA = 1,
    SSH_CIPHER_DES = 2,
    SSH_CIPHER_3DES = 3,
    SSH_CIPHER_TSS = 4,
    SSH_CIPHER_RC4 = 5,
    SSH_CIPHER_BLOWFISH = 6,
    SSH_CIPHER_RESERVED = 7,
    SSH_CIPHER_BLOWFISH_CBC = 8,
    SSH_CIPHER_3DES_CBC = 9,
    SSH_CIPHER_ARCFOUR = 10,
    SSH_CIPHER_CAST128_CBC = 11,
};

constexpr uint32_t Ssh1CipherMask = (1u << SSH_CIPHER_3DES) | (1u << SSH_CIPHER_BLOWFISH);
constexpr uint32_t Ssh2CipherMask = (1u << SSH_CIPHER_BLOWFISH_CBC) | (1u << SSH_CIPHER_3DES_CBC)
                                    | (1u << SSH_CIPHER_ARCFOUR) | (1u << SSH_CIPHER_CAST128_CBC);
constexpr uint32_t SupportedCipherMask = Ssh1CipherMask | Ssh2CipherMask;

// The number of a supported table name, or -1.
int CipherByName(const char* name);
const char* CipherName(int cipher);

// Key, IV and block sizes of the SSH-2 ciphers; false for any other number.
struct Ssh2CipherSizes {
    size_t keyLength;
    size_t ivLength;
    size_t blockSize;
};
bool Ssh2CipherInfo(int cipher, Ssh2CipherSizes& sizes);

// One direction's cipher. The OpenSSL contexts are made on the first use,
// when it is known whether this direction encrypts or decrypts.
class CipherState {
public:
    CipherState() = default;
    ~CipherState();
    CipherState(const CipherState&) = delete;
    CipherState& operator=(const CipherState&) = delete;

    int Cipher() const { return m_cipher; }
    size_t BlockSize() const { return m_blockSize; }

private:
    friend bool SetCipherKey(CipherState&, int, const uint8_t*, size_t);
    friend bool SetCipherKeyIv(CipherState&, int, const uint8_t*, size_t, const uint8_t*, size_t);
    friend bool EncryptBytes(CipherState&, uint8_t*, const uint8_t*, size_t);
    friend bool DecryptBytes(CipherState&, uint8_t*, const uint8_t*, size_t);

    void Reset();
    bool Prepare(bool encrypt);
    bool Transform(bool encrypt, uint8_t* dst, const uint8_t* src, size_t length);
    bool TripleDesSsh1(bool encrypt, uint8_t* dst, const uint8_t* src, size_t length);

    int m_cipher = SSH_CIPHER_NONE;
    size_t m_blockSize = 8;
    std::vector<uint8_t> m_key;
    std::vector<uint8_t> m_iv;
    int m_direction = -1; // 1 encrypting, 0 decrypting, -1 not yet used
    EVP_CIPHER_CTX* m_ctx = nullptr;
    // SSH-1 3DES: one single-DES context per key, and chaining values 2 and 3.
    std::array<EVP_CIPHER_CTX*, 3> m_des{};
    std::array<uint8_t, 8> m_iv2{};
    std::array<uint8_t, 8> m_iv3{};
};

// SSH-1 key setup (3DES from a key of up to 32 bytes).
bool SetCipherKey(CipherState& state, int cipher, const uint8_t* key, size_t length);
// SSH-2 key setup.
bool SetCipherKeyIv(CipherState& state, int cipher, const uint8_t* key, size_t keyLength, const uint8_t* iv,
                    size_t ivLength);
// A whole number of blocks for the block ciphers; dst may equal src.
bool EncryptBytes(CipherState& state, uint8_t* dst, const uint8_t* src, size_t length);
bool DecryptBytes(CipherState& state, uint8_t* dst, const uint8_t* src, size_t length);

} // namespace zelto::ssh
