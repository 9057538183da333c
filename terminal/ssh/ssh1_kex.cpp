#include "terminal/ssh/ssh1_kex.h"

#include <vector>

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/rsa.h>

#include "terminal/ssh/ssh_kex.h"
#include "terminal/ssh/ssh_lib_context.h"

namespace zelto::ssh {

namespace {

void AppendMagnitude(std::vector<uint8_t>& out, const BIGNUM* value)
{
    const size_t at = out.size();
    out.resize(at + static_cast<size_t>(BN_num_bytes(value)));
    BN_bn2bin(value, out.data() + at);
}

EVP_PKEY* RsaPublicKey(const BIGNUM* exponent, const BIGNUM* modulus)
{
    OSSL_PARAM_BLD* build = OSSL_PARAM_BLD_new();
    OSSL_PARAM* params = nullptr;
    EVP_PKEY* key = nullptr;
    EVP_PKEY_CTX* ctx = nullptr;
    if (build && OSSL_PARAM_BLD_push_BN(build, OSSL_PKEY_PARAM_RSA_N, modulus)
        && OSSL_PARAM_BLD_push_BN(build, OSSL_PKEY_PARAM_RSA_E, exponent)
        && (params = OSSL_PARAM_BLD_to_param(build)) != nullptr
        && (ctx = EVP_PKEY_CTX_new_from_name(SshLibContext(), "RSA", nullptr)) != nullptr
        && EVP_PKEY_fromdata_init(ctx) == 1)
        EVP_PKEY_fromdata(ctx, &key, EVP_PKEY_PUBLIC_KEY, params);
    EVP_PKEY_CTX_free(ctx);
    OSSL_PARAM_free(params);
    OSSL_PARAM_BLD_free(build);
    return key;
}

} // namespace

Ssh1SessionId SessionIdFromKeys(const uint8_t cookie[8], const BIGNUM* hostModulus, const BIGNUM* serverModulus)
{
    std::vector<uint8_t> scratch;
    AppendMagnitude(scratch, hostModulus);
    AppendMagnitude(scratch, serverModulus);
    scratch.insert(scratch.end(), cookie, cookie + 8);
    Ssh1SessionId id = Md5(scratch.data(), scratch.size());
    OPENSSL_cleanse(scratch.data(), scratch.size());
    return id;
}

bool RsaEncryptBignum(BIGNUM* out, const BIGNUM* in, const BIGNUM* exponent, const BIGNUM* modulus)
{
    EVP_PKEY* key = RsaPublicKey(exponent, modulus);
    if (!key)
        return false;
    std::vector<uint8_t> clear(static_cast<size_t>(BN_num_bytes(in)));
    BN_bn2bin(in, clear.data());
    std::vector<uint8_t> sealed(static_cast<size_t>(EVP_PKEY_get_size(key)));
    size_t sealedLength = sealed.size();
    EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new_from_pkey(SshLibContext(), key, nullptr);
    const bool ok = ctx && EVP_PKEY_encrypt_init(ctx) == 1 && EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_PADDING) == 1
                    && EVP_PKEY_encrypt(ctx, sealed.data(), &sealedLength, clear.data(), clear.size()) == 1
                    && BN_bin2bn(sealed.data(), static_cast<int>(sealedLength), out) != nullptr;
    EVP_PKEY_CTX_free(ctx);
    EVP_PKEY_free(key);
    OPENSSL_cleanse(clear.data(), clear.size());
    OPENSSL_cleanse(sealed.data(), sealed.size());
    return ok;
}

} // namespace zelto::ssh
