// A KEXDH_REPLY payload: host key blob, f and signature, checked as the client does.
#include <cstddef>
#include <cstdint>
#include <string>

#include <openssl/bn.h>

#include "terminal/ssh/dh_group.h"
#include "terminal/ssh/ssh_buffer.h"
#include "terminal/ssh/ssh_kex.h"
#include "terminal/ssh/ssh_key.h"

using namespace zelto::ssh;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static DhGroup* group = [] {
        auto* g = new DhGroup();
        g->GenerateKey();
        return g;
    }();
    SshBuffer payload;
    payload.Append(data, size);
    std::string blob, signature;
    BIGNUM* f = BN_new();
    if (ParseKexDhReply(payload, blob, f, signature) && dh_pub_check(*group, f)) {
        BIGNUM* k = group->SharedSecret(f);
        ExchangeHash h = kex_hash_exchange("SSH-2.0-2.0.12", "SSH-2.0-fuzz", "", "", blob, group->PublicValue(), f, k);
        auto key = DssKeyFromBlob(reinterpret_cast<const uint8_t*>(blob.data()), blob.size());
        if (key)
            DssVerify(*key, reinterpret_cast<const uint8_t*>(signature.data()), signature.size(), h.data(), h.size());
        BN_clear_free(k);
    }
    BN_free(f);
    return 0;
}
