#include "terminal/ssh/ssh_kex.h"

#include <algorithm>
#include <cstring>
#include <cstdlib>

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include "terminal/ssh/cipher_state.h"
#include "terminal/ssh/ssh_buffer.h"
#include "terminal/ssh/ssh_lib_context.h"

namespace zelto::ssh {

namespace {

template <size_t N>
std::array<uint8_t, N> Digest(const char* name, const void* data, size_t length)
{
    std::array<uint8_t, N> out{};
    EVP_MD* md = EVP_MD_fetch(SshLibContext(), name, nullptr);
    unsigned int size = 0;
    if (!md || EVP_Digest(data, length, out.data(), &size, md, nullptr) != 1 || size != N)
        std::abort();
    EVP_MD_free(md);
    return out;
}

bool ContainsName(std::string_view list, std::string_view name)
{
    size_t pos = 0;
    while (pos <= list.size()) {
        size_t comma = list.find(',', pos);
        if (comma == std::string_view::npos)
            comma = list.size();
        if (comma > pos && list.substr(pos, comma - pos) == name)
            return true;
        pos = comma + 1;
    }
    return false;
}

} // namespace

ExchangeHash Sha1(const void* data, size_t length)
{
    return Digest<20>("SHA1", data, length);
}

std::array<uint8_t, 32> Sha256(const void* data, size_t length)
{
    return Digest<32>("SHA256", data, length);
}

std::array<uint8_t, 16> Md5(const void* data, size_t length)
{
    return Digest<16>("MD5", data, length);
}

std::optional<std::string> kex_pick_name(std::string_view client, std::string_view server)
{
    size_t pos = 0;
    while (pos <= client.size()) {
        size_t comma = client.find(',', pos);
        if (comma == std::string_view::npos)
            comma = client.size();
        std::string_view name = client.substr(pos, comma - pos);
        if (!name.empty() && ContainsName(server, name))
            return std::string(name);
        pos = comma + 1;
    }
    return std::nullopt;
}

bool kex_pick_cipher(KexResult::Encryption& enc, std::string_view client, std::string_view server)
{
    auto name = kex_pick_name(client, server);
    if (!name)
        return false;
    int cipher = CipherByName(name->c_str());
    Ssh2CipherSizes sizes{};
    if (!Ssh2CipherInfo(cipher, sizes))
        return false;
    enc.cipher = cipher;
    enc.keyLength = sizes.keyLength;
    enc.ivLength = sizes.ivLength;
    enc.blockSize = sizes.blockSize;
    enc.name = *name;
    return true;
}

bool kex_pick_mac(KexResult::Mac& mac, std::string_view client, std::string_view server)
{
    auto name = kex_pick_name(client, server);
    if (!name)
        return false;
    // The key is as long as the digest; shorter keys are refused by today's servers.
    if (*name == "hmac-md5")
        mac.digest = "MD5", mac.macLength = 16;
    else if (*name == "hmac-sha1")
        mac.digest = "SHA1", mac.macLength = 20;
    else if (*name == "hmac-ripemd160@openssh.com")
        mac.digest = "RIPEMD160", mac.macLength = 20;
    else
        return false;
    mac.keyLength = mac.macLength;
    mac.name = *name;
    return true;
}

bool kex_pick_compression(KexResult::Compression& comp, std::string_view client, std::string_view server)
{
    auto name = kex_pick_name(client, server);
    if (!name)
        return false;
    if (*name == "zlib")
        comp.type = 1;
    else if (*name == "none")
        comp.type = 0;
    else
        return false;
    comp.name = *name;
    return true;
}

bool ChooseAlgorithms(const KexProposal& client, const KexProposal& server, KexResult& result, std::string& error)
{
    using P = KexProposal;
    auto kex = kex_pick_name(client.lists[P::KEX], server.lists[P::KEX]);
    if (!kex) {
        error = "no matching key exchange method";
        return false;
    }
    auto hostKey = kex_pick_name(client.lists[P::HOST_KEY], server.lists[P::HOST_KEY]);
    if (!hostKey) {
        error = "no matching host key type";
        return false;
    }
    result.kexName = *kex;
    result.hostKeyName = *hostKey;
    const int enc[2] = {P::ENC_S2C, P::ENC_C2S};
    const int mac[2] = {P::MAC_S2C, P::MAC_C2S};
    const int comp[2] = {P::COMP_S2C, P::COMP_C2S};
    result.needed = 0;
    for (int d = 0; d < 2; ++d) {
        if (!kex_pick_cipher(result.enc[d], client.lists[enc[d]], server.lists[enc[d]])) {
            error = "no matching cipher";
            return false;
        }
        if (!kex_pick_mac(result.mac[d], client.lists[mac[d]], server.lists[mac[d]])) {
            error = "no matching MAC";
            return false;
        }
        if (!kex_pick_compression(result.comp[d], client.lists[comp[d]], server.lists[comp[d]])) {
            error = "no matching compression method";
            return false;
        }
        result.needed = std::max({result.needed, result.enc[d].keyLength, result.enc[d].ivLength,
                                  result.mac[d].keyLength});
    }
    return true;
}

ExchangeHash kex_hash_exchange(std::string_view clientVersion, std::string_view serverVersion,
                               std::string_view clientKexInit, std::string_view serverKexInit,
                               std::string_view hostKeyBlob, const BIGNUM* e, const BIGNUM* f, const BIGNUM* k)
{
    SshBuffer b;
    b.PutString(clientVersion);
    b.PutString(serverVersion);
    b.PutString(clientKexInit);
    b.PutString(serverKexInit);
    b.PutString(hostKeyBlob);
    b.PutBignum2(e);
    b.PutBignum2(f);
    b.PutBignum2(k);
    return Sha1(b.Data(), b.Length());
}

std::vector<uint8_t> kex_key_derive(char letter, size_t need, const ExchangeHash& hash, const BIGNUM* k,
                                    const ExchangeHash& sessionId)
{
    SshBuffer b;
    b.PutBignum2(k);
    b.Append(hash.data(), hash.size());
    size_t prefix = b.Length();
    b.PutByte(static_cast<uint8_t>(letter));
    b.Append(sessionId.data(), sessionId.size());
    std::vector<uint8_t> out;
    ExchangeHash digest = Sha1(b.Data(), b.Length());
    out.insert(out.end(), digest.begin(), digest.end());
    while (out.size() < need) {
        b.ConsumeEnd(b.Length() - prefix);
        b.Append(out.data(), out.size());
        digest = Sha1(b.Data(), b.Length());
        out.insert(out.end(), digest.begin(), digest.end());
    }
    OPENSSL_cleanse(digest.data(), digest.size());
    return out;
}

std::array<std::vector<uint8_t>, 6> kex_derive_all(size_t need, const ExchangeHash& hash, const BIGNUM* k,
                                                   const ExchangeHash& sessionId)
{
    std::array<std::vector<uint8_t>, 6> keys;
    for (int i = 0; i < 6; ++i)
        keys[i] = kex_key_derive(static_cast<char>('A' + i), need, hash, k, sessionId);
    return keys;
}

bool ParseKexDhReply(SshBuffer& payload, std::string& hostKeyBlob, BIGNUM* f, std::string& signature)
{
    return payload.GetString(hostKeyBlob) && payload.GetBignum2(f) && payload.GetString(signature)
           && payload.Length() == 0;
}

} // namespace zelto::ssh
