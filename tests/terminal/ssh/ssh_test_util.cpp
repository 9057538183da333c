#include "tests/terminal/ssh/ssh_test_util.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/dsa.h>
#include <openssl/evp.h>

#include "terminal/ssh/ssh_buffer.h"
#include "terminal/ssh/ssh_kex.h"
#include "terminal/ssh/ssh_lib_context.h"

namespace zelto::ssh::test {

std::string Unhex(std::string_view hex)
{
    std::string out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
    return out;
}

std::string Hex(std::string_view bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

Bn::Bn(const char* hex)
{
    BN_hex2bn(&value, hex);
}

Bn::~Bn()
{
    BN_free(value);
}

std::string RunFilter(const std::string& command, std::string_view input)
{
    static std::mt19937 random(std::random_device{}());
    auto path = std::filesystem::temp_directory_path() / ("ssh_filter_" + std::to_string(random()));
    {
        std::ofstream out(path, std::ios::binary);
        out.write(input.data(), static_cast<std::streamsize>(input.size()));
    }
    std::string full = command + " < " + path.string();
    FILE* pipe = ::popen(full.c_str(), "r");
    if (!pipe)
        throw std::runtime_error("popen failed");
    std::string output;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        output.append(buffer, n);
    ::pclose(pipe);
    std::filesystem::remove(path);
    return output;
}

EVP_PKEY* TestDsaKey()
{
    static EVP_PKEY* key = [] {
        EVP_PKEY_CTX* pctx = EVP_PKEY_CTX_new_from_name(SshLibContext(), "DSA", nullptr);
        EVP_PKEY* params = nullptr;
        EVP_PKEY_paramgen_init(pctx);
        EVP_PKEY_CTX_set_dsa_paramgen_bits(pctx, 1024);
        EVP_PKEY_CTX_set_dsa_paramgen_q_bits(pctx, 160);
        EVP_PKEY_paramgen(pctx, &params);
        EVP_PKEY_CTX_free(pctx);
        EVP_PKEY_CTX* kctx = EVP_PKEY_CTX_new_from_pkey(SshLibContext(), params, nullptr);
        EVP_PKEY* k = nullptr;
        EVP_PKEY_keygen_init(kctx);
        EVP_PKEY_keygen(kctx, &k);
        EVP_PKEY_CTX_free(kctx);
        EVP_PKEY_free(params);
        if (!k)
            throw std::runtime_error("DSA key generation failed");
        return k;
    }();
    return key;
}

std::string DsaPublicBlob(EVP_PKEY* key)
{
    const char* names[] = {OSSL_PKEY_PARAM_FFC_P, OSSL_PKEY_PARAM_FFC_Q, OSSL_PKEY_PARAM_FFC_G,
                           OSSL_PKEY_PARAM_PUB_KEY};
    SshBuffer b;
    b.PutCString("ssh-dss");
    for (const char* name : names) {
        BIGNUM* v = nullptr;
        EVP_PKEY_get_bn_param(key, name, &v);
        b.PutBignum2(v);
        BN_free(v);
    }
    return std::string(b.View());
}

std::string DsaSign(EVP_PKEY* key, std::string_view data)
{
    ExchangeHash digest = Sha1(data.data(), data.size());
    EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new_from_pkey(SshLibContext(), key, nullptr);
    EVP_MD* md = EVP_MD_fetch(SshLibContext(), "SHA1", nullptr);
    unsigned char der[128];
    size_t derLength = sizeof der;
    EVP_PKEY_sign_init(ctx);
    EVP_PKEY_CTX_set_signature_md(ctx, md);
    int ok = EVP_PKEY_sign(ctx, der, &derLength, digest.data(), digest.size());
    EVP_MD_free(md);
    EVP_PKEY_CTX_free(ctx);
    if (ok != 1)
        throw std::runtime_error("DSA signing failed");
    const unsigned char* p = der;
    DSA_SIG* sig = d2i_DSA_SIG(nullptr, &p, static_cast<long>(derLength));
    const BIGNUM *r = nullptr, *s = nullptr;
    DSA_SIG_get0(sig, &r, &s);
    std::string out(40, '\0');
    BN_bn2binpad(r, reinterpret_cast<unsigned char*>(out.data()), 20);
    BN_bn2binpad(s, reinterpret_cast<unsigned char*>(out.data()) + 20, 20);
    DSA_SIG_free(sig);
    return out;
}

} // namespace zelto::ssh::test
