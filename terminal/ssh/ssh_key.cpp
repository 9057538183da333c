#include "terminal/ssh/ssh_key.h"

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/dsa.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>

#include "terminal/ssh/ssh_buffer.h"
#include "terminal/ssh/ssh_kex.h"
#include "terminal/ssh/ssh_lib_context.h"

namespace zelto::ssh {

namespace {

// Bounds that keep a hostile key from making verification expensive.
constexpr int kMaxPrimeBits = 3072;
constexpr int kMaxSubgroupBits = 256;

struct Bignums {
    BIGNUM* v[4] = {};
    ~Bignums()
    {
        for (BIGNUM* b : v)
            BN_free(b);
    }
};

} // namespace

SshKey::SshKey(Type type) : m_type(type) {}

SshKey::~SshKey()
{
    EVP_PKEY_free(m_pkey);
}

std::unique_ptr<SshKey> sshkey_new(SshKey::Type type)
{
    return std::make_unique<SshKey>(type);
}

void sshkey_free(std::unique_ptr<SshKey>& key)
{
    key.reset();
}

std::unique_ptr<SshKey> DssKeyFromBlob(const uint8_t* blob, size_t length)
{
    SshBuffer b;
    b.Append(blob, length);
    std::string type;
    if (!b.GetString(type) || type != "ssh-dss")
        return nullptr;
    Bignums n; // p, q, g, y
    for (auto*& v : n.v) {
        v = BN_new();
        if (!v || !b.GetBignum2(v))
            return nullptr;
    }
    if (b.Length() != 0 || BN_num_bits(n.v[0]) > kMaxPrimeBits || BN_num_bits(n.v[1]) > kMaxSubgroupBits
        || BN_is_zero(n.v[1]) || !BN_is_odd(n.v[0]))
        return nullptr;

    OSSL_PARAM_BLD* bld = OSSL_PARAM_BLD_new();
    OSSL_PARAM* params = nullptr;
    if (bld && OSSL_PARAM_BLD_push_BN(bld, OSSL_PKEY_PARAM_FFC_P, n.v[0])
        && OSSL_PARAM_BLD_push_BN(bld, OSSL_PKEY_PARAM_FFC_Q, n.v[1])
        && OSSL_PARAM_BLD_push_BN(bld, OSSL_PKEY_PARAM_FFC_G, n.v[2])
        && OSSL_PARAM_BLD_push_BN(bld, OSSL_PKEY_PARAM_PUB_KEY, n.v[3]))
        params = OSSL_PARAM_BLD_to_param(bld);
    OSSL_PARAM_BLD_free(bld);
    if (!params)
        return nullptr;
    auto key = sshkey_new(SshKey::KEY_DSA);
    EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new_from_name(SshLibContext(), "DSA", nullptr);
    if (!ctx || EVP_PKEY_fromdata_init(ctx) != 1
        || EVP_PKEY_fromdata(ctx, &key->m_pkey, EVP_PKEY_PUBLIC_KEY, params) != 1)
        key.reset();
    EVP_PKEY_CTX_free(ctx);
    OSSL_PARAM_free(params);
    return key;
}

int DssVerify(const SshKey& key, const uint8_t* signature, size_t signatureLength, const uint8_t* data,
              size_t dataLength)
{
    if (key.KeyType() != SshKey::KEY_DSA || !key.Evp())
        return -1;
    std::string raw;
    if (signatureLength == 40) {
        raw.assign(reinterpret_cast<const char*>(signature), 40);
    } else {
        SshBuffer b;
        b.Append(signature, signatureLength);
        std::string type;
        if (!b.GetString(type) || type != "ssh-dss" || !b.GetString(raw) || raw.size() != 40 || b.Length() != 0)
            return -1;
    }
    const auto* r = reinterpret_cast<const uint8_t*>(raw.data());
    DSA_SIG* sig = DSA_SIG_new();
    BIGNUM* br = BN_bin2bn(r, 20, nullptr);
    BIGNUM* bs = BN_bin2bn(r + 20, 20, nullptr);
    if (!sig || !br || !bs || DSA_SIG_set0(sig, br, bs) != 1) {
        BN_free(br);
        BN_free(bs);
        DSA_SIG_free(sig);
        return -1;
    }
    unsigned char* der = nullptr;
    int derLength = i2d_DSA_SIG(sig, &der);
    DSA_SIG_free(sig);
    if (derLength <= 0)
        return -1;

    ExchangeHash digest = Sha1(data, dataLength);
    EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new_from_pkey(SshLibContext(), key.Evp(), nullptr);
    EVP_MD* md = EVP_MD_fetch(SshLibContext(), "SHA1", nullptr);
    int result = -1;
    if (ctx && md && EVP_PKEY_verify_init(ctx) == 1 && EVP_PKEY_CTX_set_signature_md(ctx, md) == 1) {
        int verified = EVP_PKEY_verify(ctx, der, static_cast<size_t>(derLength), digest.data(), digest.size());
        result = verified == 1 ? 1 : (verified == 0 ? 0 : -1);
    }
    EVP_MD_free(md);
    EVP_PKEY_CTX_free(ctx);
    OPENSSL_free(der);
    return result;
}

} // namespace zelto::ssh
