#include "terminal/ssh/ssh_lib_context.h"

#include <openssl/crypto.h>

#include <cstdlib>
#include <mutex>

#include <openssl/provider.h>
#include <openssl/rand.h>

namespace zelto::ssh {

OSSL_LIB_CTX* SshLibContext()
{
    static OSSL_LIB_CTX* context = [] {
        OSSL_LIB_CTX* ctx = OSSL_LIB_CTX_new();
        OSSL_PROVIDER_load(ctx, "legacy");
        OSSL_PROVIDER_load(ctx, "default");
        return ctx;
    }();
    return context;
}

void SshRandomBytes(uint8_t* out, size_t length)
{
    // Without randomness neither keys nor padding can be trusted: stop here.
    if (length != 0 && RAND_bytes_ex(SshLibContext(), out, length, 0) != 1)
        std::abort();
}

void WipeString(std::string& secret)
{
    OPENSSL_cleanse(secret.data(), secret.size());
    secret.clear();
}

} // namespace zelto::ssh
