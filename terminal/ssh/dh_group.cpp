#include "terminal/ssh/dh_group.h"

#include <openssl/bn.h>

#include "terminal/ssh/ssh_lib_context.h"

namespace zelto::ssh {

namespace {

constexpr const char* kGroup1Prime =
    "FFFFFFFFFFFFFFFFC90FDAA22168C234C4C6628B80DC1CD1"
    "29024E088A67CC74020BBEA63B139B22514A08798E3404DD"
    "EF9519B3CD3A431B302B0A6DF25F14374FE1356D6D51C245"
    "E485B576625E7EC6F44C42E9A637ED6B0BFF5CB6F406B7ED"
    "EE386BFB5A899FA5AE9F24117C4B1FE649286651ECE65381"
    "FFFFFFFFFFFFFFFF";

} // namespace

DhGroup::DhGroup()
{
    BN_hex2bn(&m_p, kGroup1Prime);
    m_g = BN_new();
    BN_set_word(m_g, 2);
}

DhGroup::~DhGroup()
{
    BN_free(m_p);
    BN_free(m_g);
    BN_clear_free(m_x);
    BN_free(m_e);
}

bool DhGroup::GenerateKey()
{
    BN_CTX* ctx = BN_CTX_new_ex(SshLibContext());
    if (!ctx)
        return false;
    bool ok = false;
    for (int attempt = 0; attempt < 16 && !ok; ++attempt) {
        BN_clear_free(m_x);
        BN_free(m_e);
        m_x = BN_secure_new();
        m_e = BN_new();
        if (!m_x || !m_e)
            break;
        // x in [2, p - 2].
        BIGNUM* range = BN_dup(m_p);
        bool drawn = range && BN_sub_word(range, 3) && BN_priv_rand_range_ex(m_x, range, 0, ctx)
                     && BN_add_word(m_x, 2);
        BN_free(range);
        if (!drawn)
            break;
        BN_set_flags(m_x, BN_FLG_CONSTTIME);
        ok = BN_mod_exp(m_e, m_g, m_x, m_p, ctx) == 1 && dh_pub_check(*this, m_e);
    }
    BN_CTX_free(ctx);
    return ok;
}

BIGNUM* DhGroup::SharedSecret(const BIGNUM* f) const
{
    if (!m_x)
        return nullptr;
    BN_CTX* ctx = BN_CTX_new_ex(SshLibContext());
    BIGNUM* k = BN_secure_new();
    if (!ctx || !k || BN_mod_exp(k, f, m_x, m_p, ctx) != 1) {
        BN_clear_free(k);
        k = nullptr;
    }
    BN_CTX_free(ctx);
    return k;
}

std::unique_ptr<DhGroup> dh_group_new()
{
    auto group = std::make_unique<DhGroup>();
    if (!group->GenerateKey())
        return nullptr;
    return group;
}

bool dh_pub_check(const DhGroup& group, const BIGNUM* v)
{
    if (!BN_is_word(group.Generator(), 2) || BN_is_negative(v))
        return false;
    BIGNUM* limit = BN_dup(group.Prime());
    bool ok = limit && BN_sub_word(limit, 1) && BN_cmp(v, BN_value_one()) > 0 && BN_cmp(v, limit) < 0;
    BN_free(limit);
    return ok;
}

} // namespace zelto::ssh
