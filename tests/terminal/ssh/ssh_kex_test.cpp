// Key exchange pieces against an exchange computed independently
// (ssh_make_kex_vectors.py, hashlib and cryptography), plus the choice of
// algorithms and the checks on the server's values.
#include <gtest/gtest.h>

#include <openssl/bn.h>

#include "terminal/ssh/dh_group.h"
#include "terminal/ssh/ssh_buffer.h"
#include "terminal/ssh/ssh_kex.h"
#include "terminal/ssh/ssh_key.h"
#include "tests/terminal/ssh/ssh_test_util.h"

namespace zelto::ssh::test {
namespace {

// Output of ssh_make_kex_vectors.py.
constexpr const char* kVc = "5353482d322e302d322e302e3132";
constexpr const char* kVs = "5353482d322e302d546573745365727665725f312e30";
constexpr const char* kIc = "14000102030405060708090a0b0c0d0e0f0000001a6469666669652d68656c6c6d616e2d67726f7570312d73686131000000077373682d64737300000029336465732d6362632c626c6f77666973682d6362632c617263666f75722c636173743132382d63626300000029336465732d6362632c626c6f77666973682d6362632c617263666f75722c636173743132382d63626300000009686d61632d7368613100000009686d61632d73686131000000097a6c69622c6e6f6e65000000097a6c69622c6e6f6e6500000000000000000000000000";
constexpr const char* kIs = "14101112131415161718191a1b1c1d1e1f0000001a6469666669652d68656c6c6d616e2d67726f7570312d73686131000000077373682d64737300000008336465732d63626300000008336465732d63626300000009686d61632d7368613100000009686d61632d73686131000000046e6f6e65000000046e6f6e6500000000000000000000000000";
constexpr const char* kKs = "000000077373682d6473730000008100c54f7b29d39921c9c7a65f5046fe3c1dc6b7535e3b379af91fc70da46b9f36fb78dc8aeb2bfecacd0c1dd728fb295f965c33a5882406bba7f0f9a48f5f732f841a4cacac7572eeb7fc185b8f80af00f28f189953ec0ef77aec2a0d09a67162f01f582ceb0c6a70cbc87b817d668f584f757bd0c52e65d35646f164329fbdbaab000000150088ab5f2a838bbadbbd2dc6d558bda95692d618a90000008016d0858378d0d7b2b6e004f687605a7f371338e869b070b266546b04fc645c49f684b2e4b47de282301de8e072100f5d0c08ac3f2b33710ba4735e9be749666b97083c4ec41dc925ec4765f0d6051ad150d992619091ba0916ff10699686f7d095f026575b6d80308ea591aa8c31700bd7622d2a327f5515fa0be8d6293f34f7000000807d75e6f8fe6ae7198636c1b1c43587b0398094aacf5aa68182ae06bfcd9661a1f316821c36dee0fa01d21f02c7b7cc94a3c98111e7af63cf5e5e688e07e60e111b3078e67067cd0bf618565462b5d430543659679a2c380871fba1c9b0cb5042ec9c56793561ea6d6262a0242fa0174109db8466d7195e71ddeed89c59af81e8";
constexpr const char* kE = "6ad1d3c9c3ac953c3c981dd5b117c0ec3c29445d762097a10576cd102a9ae24d227ada14de37342d755242dc5166c9868f427aa1c340a3ac96777bdbec551da1d9ee8e820cce54f7104b6b2e307b05c9c69358d2c6ee02804c05af468c7067f9bc5e9bb6e6bf93dc3267a52b276dd5bbb9dc2e9b4d98942091f5d19691fcf945";
constexpr const char* kF = "b3b0058e2ff960eebb4495451bee84319bd3f4d5eb63977417bbfd3c095a07e56f0017e8451189d8f5e381877731af16528bf2295bef654ace4ca6db20aedd7083e3ced65e5b81eb2a5eab62f9e10a4932a1707bd250338d7c65256662efc7426ee67065a8b6c5b4426a42ce40b0b34ffe12b7fec47d6f519ba29d2f28e73662";
constexpr const char* kK = "3fe21e06bec3b5b5e63915c83743fcb255a7a7a38ca2fb5f20fa08f3fdf8b689719988368bbab912ddd4570f48704089e6951eb0da0fc9ad4f954133ab0ddf4ffe5862bfe26b2187b5dbb99750ff9bf5190db44e7c3957d7ab8e42c8e1a1ef716ff0d3cd9058558f3bad4dc15136ed81531cdf6e50e1b9d2d962b8e0204121f8";
constexpr const char* kH = "e7e649224e1482d736821aa9de7859162c553ce2";
constexpr const char* kSignature = "30a4d64170806ac2045c49e50a44ee1b16772a8f16c13f383110ecb16c278f5f60615c0f5dcd2146";
constexpr const char* kDerivedA = "128f4dd2056999f9e88f7d02ed87d564c6e4b96c82159fd85851a060fe02bae4b571f0867ce87ecb";
constexpr const char* kDerivedB = "5bfcda975a07f7833b215a0d65191c1f67d0bc5c205add66d822f8eceb157eed6b98252fdbcf390b";
constexpr const char* kDerivedC = "d3578cf80e8dda5766186cb94920d0c24f9f4de67c2f029e35ca66ea23c14ba9e20081eea84df950";
constexpr const char* kDerivedD = "1bfdacde2960878bd0cd7878569ec1684a8c263fbe3db6b5a62af4ff4fc4979bd1a97836cb59c157";
constexpr const char* kDerivedE = "ae4f5c44cafd64bc34ece1cff67346e803c1701fb472c5704807cf32c15e5f6c56a4f0fd0a11d00e";
constexpr const char* kDerivedF = "9412507781d23db4ac42d0781d6c888bb08a785092f44b3436b932a983cbd2102692f6adc7d4b7bf";

const uint8_t* U(const std::string& s)
{
    return reinterpret_cast<const uint8_t*>(s.data());
}

TEST(SshKex, ExchangeHashAndKeysMatchRecordedExchange)
{
    Bn e(kE), f(kF), k(kK);
    ExchangeHash h = kex_hash_exchange(Unhex(kVc), Unhex(kVs), Unhex(kIc), Unhex(kIs), Unhex(kKs), e.get(), f.get(),
                                       k.get());
    EXPECT_EQ(Hex(std::string_view(reinterpret_cast<const char*>(h.data()), h.size())), kH);

    auto keys = kex_derive_all(24, h, k.get(), h);
    const char* expected[] = {kDerivedA, kDerivedB, kDerivedC, kDerivedD, kDerivedE, kDerivedF};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(keys[i].size(), 40u) << "rounded up to whole digests";
        EXPECT_EQ(Hex(std::string_view(reinterpret_cast<const char*>(keys[i].data()), keys[i].size())), expected[i])
            << static_cast<char>('A' + i);
    }
}

TEST(SshKex, BothSignatureFormsVerify)
{
    std::string blob = Unhex(kKs), h = Unhex(kH), bare = Unhex(kSignature);
    auto key = DssKeyFromBlob(U(blob), blob.size());
    ASSERT_TRUE(key);
    SshBuffer wrapped;
    wrapped.PutCString("ssh-dss");
    wrapped.PutString(bare);
    EXPECT_EQ(wrapped.Length(), 55u);
    EXPECT_EQ(DssVerify(*key, U(bare), bare.size(), U(h), h.size()), 1);
    EXPECT_EQ(DssVerify(*key, wrapped.Data(), wrapped.Length(), U(h), h.size()), 1);

    std::string otherData = h;
    otherData[0] ^= 1;
    EXPECT_EQ(DssVerify(*key, U(bare), bare.size(), U(otherData), otherData.size()), 0);
    std::string tampered = bare;
    tampered[39] ^= 1;
    EXPECT_EQ(DssVerify(*key, U(tampered), tampered.size(), U(h), h.size()), 0);

    SshBuffer wrongType;
    wrongType.PutCString("ssh-rsa");
    wrongType.PutString(bare);
    SshBuffer trailing;
    trailing.PutCString("ssh-dss");
    trailing.PutString(bare);
    trailing.PutByte(0);
    const std::string shortSig = bare.substr(0, 39);
    EXPECT_EQ(DssVerify(*key, wrongType.Data(), wrongType.Length(), U(h), h.size()), -1);
    EXPECT_EQ(DssVerify(*key, trailing.Data(), trailing.Length(), U(h), h.size()), -1);
    EXPECT_EQ(DssVerify(*key, U(shortSig), shortSig.size(), U(h), h.size()), -1);
}

TEST(SshKex, HostKeyBlobMustBeDss)
{
    std::string blob = Unhex(kKs);
    SshBuffer rsa;
    rsa.PutCString("ssh-rsa");
    rsa.Append(blob.substr(11));
    EXPECT_FALSE(DssKeyFromBlob(rsa.Data(), rsa.Length()));
    EXPECT_FALSE(DssKeyFromBlob(U(blob), blob.size() - 1));
    std::string longer = blob + '\0';
    EXPECT_FALSE(DssKeyFromBlob(U(longer), longer.size()));
}

struct PickCase {
    const char* name;
    std::string client;
    std::string server;
    const char* expected; // null: no choice
};

TEST(SshKex, PickNameFollowsClientOrder)
{
    std::string many;
    for (int i = 1; i <= 25; ++i) {
        if (i > 1)
            many += ',';
        if (i == 22) {
            many += "3des-cbc";
        } else {
            many += 'x';
            many += std::to_string(i);
        }
    }
    const PickCase cases[] = {
        {"client order wins", "3des-cbc,blowfish-cbc,arcfour", "arcfour,3des-cbc", "3des-cbc"},
        {"empty items skipped", "arcfour", ",,arcfour,", "arcfour"},
        {"no prefix matches", "arcfour", "arcfour128,arcfour256", nullptr},
        {"nothing common", "3des-cbc", "aes128-ctr", nullptr},
        {"empty server list", "3des-cbc", "", nullptr},
        {"past twenty names", "3des-cbc", many, "3des-cbc"},
    };
    for (const auto& c : cases) {
        auto chosen = kex_pick_name(c.client, c.server);
        if (c.expected)
            EXPECT_EQ(chosen.value_or("(none)"), c.expected) << c.name;
        else
            EXPECT_FALSE(chosen) << c.name;
    }
}

TEST(SshKex, ChooseAlgorithmsPerDirection)
{
    KexProposal client = KexProposal::Client(), server = KexProposal::Client();
    server.lists[KexProposal::ENC_C2S] = "arcfour,cast128-cbc";
    server.lists[KexProposal::ENC_S2C] = "blowfish-cbc";
    server.lists[KexProposal::MAC_C2S] = "hmac-md5";
    server.lists[KexProposal::MAC_S2C] = "hmac-ripemd160@openssh.com";
    server.lists[KexProposal::COMP_C2S] = "none";
    KexResult r;
    std::string error;
    ASSERT_TRUE(ChooseAlgorithms(client, server, r, error)) << error;
    EXPECT_EQ(r.enc[KexResult::SEND].name, "arcfour");
    EXPECT_EQ(r.enc[KexResult::SEND].ivLength, 0u);
    EXPECT_EQ(r.enc[KexResult::RECEIVE].name, "blowfish-cbc");
    EXPECT_EQ(r.mac[KexResult::SEND].keyLength, 16u);
    EXPECT_EQ(r.mac[KexResult::RECEIVE].macLength, 20u);
    EXPECT_EQ(r.mac[KexResult::RECEIVE].keyLength, 20u);
    EXPECT_EQ(r.comp[KexResult::SEND].type, 0);
    EXPECT_EQ(r.comp[KexResult::RECEIVE].type, 1);
    EXPECT_EQ(r.needed, 20u);
    server.lists[KexProposal::ENC_S2C] = "3des-cbc";
    ASSERT_TRUE(ChooseAlgorithms(client, server, r, error));
    EXPECT_EQ(r.needed, 24u);

    const KexProposal::Index each[] = {KexProposal::KEX, KexProposal::HOST_KEY, KexProposal::ENC_S2C,
                                       KexProposal::MAC_C2S, KexProposal::COMP_S2C};
    for (auto index : each) {
        KexProposal bad = KexProposal::Client();
        bad.lists[index] = "something-else";
        EXPECT_FALSE(ChooseAlgorithms(client, bad, r, error)) << index;
        EXPECT_FALSE(error.empty());
    }
}

TEST(SshKex, DhPublicValueBounds)
{
    DhGroup group;
    ASSERT_TRUE(group.GenerateKey());
    EXPECT_TRUE(dh_pub_check(group, group.PublicValue()));
    BIGNUM* v = BN_new();
    auto check = [&](const char* what, bool expected) { EXPECT_EQ(dh_pub_check(group, v), expected) << what; };
    BN_zero(v);
    check("0", false);
    BN_one(v);
    check("1", false);
    BN_set_word(v, 2);
    check("2", true);
    BN_copy(v, group.Prime());
    BN_sub_word(v, 1);
    check("p - 1", false);
    BN_sub_word(v, 1);
    check("p - 2", true);
    BN_copy(v, group.Prime());
    check("p", false);
    BN_set_word(v, 5);
    BN_set_negative(v, 1);
    check("negative", false);
    BN_free(v);
}

TEST(SshKex, SharedSecretAgrees)
{
    DhGroup a, b;
    ASSERT_TRUE(a.GenerateKey());
    ASSERT_TRUE(b.GenerateKey());
    BIGNUM* ka = a.SharedSecret(b.PublicValue());
    BIGNUM* kb = b.SharedSecret(a.PublicValue());
    ASSERT_TRUE(ka && kb);
    EXPECT_EQ(BN_cmp(ka, kb), 0);
    BN_clear_free(ka);
    BN_clear_free(kb);
}

TEST(SshKex, ParsersRefuseShortOrTrailingInput)
{
    SshBuffer reply;
    reply.PutString(Unhex(kKs));
    Bn f(kF);
    reply.PutBignum2(f.get());
    reply.PutString(Unhex(kSignature));
    std::string whole(reply.View());
    for (size_t cut : {size_t{0}, size_t{3}, whole.size() - 1}) {
        SshBuffer b;
        b.Append(whole.substr(0, cut));
        std::string blob, sig;
        BIGNUM* v = BN_new();
        EXPECT_FALSE(ParseKexDhReply(b, blob, v, sig)) << cut;
        BN_free(v);
    }
    SshBuffer extra;
    extra.Append(whole + "x");
    std::string blob, sig;
    BIGNUM* v = BN_new();
    EXPECT_FALSE(ParseKexDhReply(extra, blob, v, sig));
    SshBuffer ok;
    ok.Append(whole);
    EXPECT_TRUE(ParseKexDhReply(ok, blob, v, sig));
    EXPECT_EQ(BN_cmp(v, f.get()), 0);
    BN_free(v);

    std::string kexinit = Unhex(kIs).substr(1);
    KexProposal p;
    std::array<unsigned char, 16> cookie{};
    SshBuffer good;
    good.Append(kexinit);
    ASSERT_TRUE(ParseKexInit(good, p, cookie));
    EXPECT_EQ(p.lists[KexProposal::ENC_C2S], "3des-cbc");
    EXPECT_EQ(cookie[15], 31);
    SshBuffer cut;
    cut.Append(kexinit.substr(0, kexinit.size() - 1));
    EXPECT_FALSE(ParseKexInit(cut, p, cookie));
}

} // namespace
} // namespace zelto::ssh::test
