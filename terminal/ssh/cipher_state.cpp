#include "terminal/ssh/cipher_state.h"

#include <cstring>

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include "terminal/ssh/ssh_lib_context.h"

namespace zelto::ssh {

namespace {

constexpr const char* kCipherNames[] = {
    "none", "idea", "des", "3des", "tss", "rc4", "blowfish", "reserved",
    "blowfish-cbc", "3des-cbc", "arcfour", "cast128-cbc",
};
constexpr int kCipherCount = sizeof kCipherNames / sizeof kCipherNames[0];

const char* EvpName(int cipher)
{
    switch (cipher) {
    case SSH_CIPHER_BLOWFISH_CBC: return "BF-CBC";
    case SSH_CIPHER_3DES_CBC: return "DES-EDE3-CBC";
    case SSH_CIPHER_ARCFOUR: return "RC4";
    case SSH_CIPHER_CAST128_CBC: return "CAST5-CBC";
    default: return nullptr;
    }
}

EVP_CIPHER_CTX* NewContext(const char* name, const uint8_t* key, size_t keyLength, const uint8_t* iv, bool encrypt)
{
    EVP_CIPHER* cipher = EVP_CIPHER_fetch(SshLibContext(), name, nullptr);
    if (!cipher)
        return nullptr;
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    bool ok = ctx && EVP_CipherInit_ex2(ctx, cipher, nullptr, nullptr, encrypt ? 1 : 0, nullptr) == 1
              && EVP_CIPHER_CTX_set_key_length(ctx, static_cast<int>(keyLength)) == 1
              && EVP_CipherInit_ex2(ctx, nullptr, key, iv, -1, nullptr) == 1
              && EVP_CIPHER_CTX_set_padding(ctx, 0) == 1;
    EVP_CIPHER_free(cipher);
    if (!ok) {
        EVP_CIPHER_CTX_free(ctx);
        return nullptr;
    }
    return ctx;
}

bool Update(EVP_CIPHER_CTX* ctx, uint8_t* dst, const uint8_t* src, size_t length)
{
    int out = 0;
    return EVP_CipherUpdate(ctx, dst, &out, src, static_cast<int>(length)) == 1
           && static_cast<size_t>(out) == length;
}

// One single-DES CBC pass over the run, starting from the given chaining value.
bool DesPass(EVP_CIPHER_CTX* ctx, const uint8_t* iv, uint8_t* dst, const uint8_t* src, size_t length)
{
    return EVP_CipherInit_ex2(ctx, nullptr, nullptr, iv, -1, nullptr) == 1 && Update(ctx, dst, src, length);
}

} // namespace

int CipherByName(const char* name)
{
    if (!name)
        return -1;
    for (int i = 0; i < kCipherCount; ++i) {
        if (std::strcmp(kCipherNames[i], name) == 0 && (SupportedCipherMask & (1u << i)) != 0)
            return i;
    }
    return -1;
}

const char* CipherName(int cipher)
{
    return cipher >= 0 && cipher < kCipherCount ? kCipherNames[cipher] : nullptr;
}

bool Ssh2CipherInfo(int cipher, Ssh2CipherSizes& sizes)
{
    switch (cipher) {
    case SSH_CIPHER_3DES_CBC: sizes = {24, 8, 8}; return true;
    case SSH_CIPHER_BLOWFISH_CBC:
    case SSH_CIPHER_CAST128_CBC: sizes = {16, 8, 8}; return true;
    case SSH_CIPHER_ARCFOUR: sizes = {16, 0, 8}; return true;
    default: return false;
    }
}

CipherState::~CipherState()
{
    Reset();
}

void CipherState::Reset()
{
    EVP_CIPHER_CTX_free(m_ctx);
    m_ctx = nullptr;
    for (auto*& ctx : m_des) {
        EVP_CIPHER_CTX_free(ctx);
        ctx = nullptr;
    }
    OPENSSL_cleanse(m_key.data(), m_key.size());
    OPENSSL_cleanse(m_iv.data(), m_iv.size());
    OPENSSL_cleanse(m_iv2.data(), m_iv2.size());
    OPENSSL_cleanse(m_iv3.data(), m_iv3.size());
    m_key.clear();
    m_iv.clear();
    m_cipher = SSH_CIPHER_NONE;
    m_blockSize = 8;
    m_direction = -1;
}

bool CipherState::Prepare(bool encrypt)
{
    int direction = encrypt ? 1 : 0;
    if (m_direction == direction)
        return true;
    if (m_direction != -1)
        return false;
    m_direction = direction;
    if (m_cipher == SSH_CIPHER_3DES) {
        // Keys 1 and 3 run in the pass direction, key 2 against it.
        for (int i = 0; i < 3; ++i) {
            bool enc = (i == 1) ? !encrypt : encrypt;
            m_des[i] = NewContext("DES-CBC", m_key.data() + 8 * i, 8, m_iv2.data(), enc);
            if (!m_des[i])
                return false;
        }
    } else {
        m_ctx = NewContext(EvpName(m_cipher), m_key.data(), m_key.size(), m_iv.empty() ? nullptr : m_iv.data(),
                           encrypt);
        if (!m_ctx)
            return false;
    }
    // The contexts hold their own copy of the key schedule now.
    OPENSSL_cleanse(m_key.data(), m_key.size());
    m_key.clear();
    return true;
}

bool CipherState::TripleDesSsh1(bool encrypt, uint8_t* dst, const uint8_t* src, size_t length)
{
    if (length == 0)
        return true;
    std::array<uint8_t, 8> last{};
    if (encrypt) {
        if (!DesPass(m_des[0], m_iv2.data(), dst, src, length))
            return false;
        std::memcpy(last.data(), dst + length - 8, 8);
        if (!DesPass(m_des[1], m_iv2.data(), dst, dst, length)
            || !DesPass(m_des[2], m_iv3.data(), dst, dst, length))
            return false;
        m_iv2 = last;
        std::memcpy(m_iv3.data(), dst + length - 8, 8);
        return true;
    }
    std::array<uint8_t, 8> input{};
    std::memcpy(input.data(), src + length - 8, 8);
    std::array<uint8_t, 8> entry = m_iv2;
    if (!DesPass(m_des[2], m_iv3.data(), dst, src, length) || !DesPass(m_des[1], m_iv2.data(), dst, dst, length))
        return false;
    std::memcpy(last.data(), dst + length - 8, 8);
    if (!DesPass(m_des[0], entry.data(), dst, dst, length))
        return false;
    m_iv3 = input;
    m_iv2 = last;
    return true;
}

bool CipherState::Transform(bool encrypt, uint8_t* dst, const uint8_t* src, size_t length)
{
    if (m_cipher == SSH_CIPHER_NONE) {
        if (dst != src && length != 0)
            std::memmove(dst, src, length);
        return true;
    }
    if (m_cipher != SSH_CIPHER_ARCFOUR && length % 8 != 0)
        return false;
    if (!Prepare(encrypt))
        return false;
    if (m_cipher == SSH_CIPHER_3DES)
        return TripleDesSsh1(encrypt, dst, src, length);
    return length == 0 || Update(m_ctx, dst, src, length);
}

bool SetCipherKey(CipherState& state, int cipher, const uint8_t* key, size_t length)
{
    state.Reset();
    if (cipher == SSH_CIPHER_NONE)
        return true;
    if (cipher != SSH_CIPHER_3DES)
        return false;
    uint8_t block[32] = {};
    std::memcpy(block, key, length < 32 ? length : 32);
    state.m_key.assign(block, block + 24);
    if (length <= 16)
        std::memcpy(state.m_key.data() + 16, block, 8);
    OPENSSL_cleanse(block, sizeof block);
    state.m_cipher = cipher;
    return true;
}

bool SetCipherKeyIv(CipherState& state, int cipher, const uint8_t* key, size_t keyLength, const uint8_t* iv,
                    size_t ivLength)
{
    state.Reset();
    if (cipher == SSH_CIPHER_NONE)
        return true;
    Ssh2CipherSizes sizes{};
    if (!Ssh2CipherInfo(cipher, sizes) || keyLength < sizes.keyLength || ivLength < sizes.ivLength)
        return false;
    state.m_key.assign(key, key + sizes.keyLength);
    state.m_iv.assign(iv, iv + sizes.ivLength);
    state.m_cipher = cipher;
    state.m_blockSize = sizes.blockSize;
    return true;
}

bool EncryptBytes(CipherState& state, uint8_t* dst, const uint8_t* src, size_t length)
{
    return state.Transform(true, dst, src, length);
}

bool DecryptBytes(CipherState& state, uint8_t* dst, const uint8_t* src, size_t length)
{
    return state.Transform(false, dst, src, length);
}

} // namespace zelto::ssh
