// Known answers for the primitives: CRC-32 against zlib, HMAC against RFC 2202
// and RFC 2286, and each cipher against the openssl command line.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include <zlib.h>

#include "terminal/ssh/cipher_state.h"
#include "terminal/ssh/mac_state.h"
#include "terminal/ssh/ssh_buffer.h"
#include "terminal/ssh/ssh_compression.h"
#include "terminal/ssh/ssh_crc32.h"
#include "tests/terminal/ssh/ssh_test_util.h"

namespace zelto::ssh::test {
namespace {

const uint8_t* U(const std::string& s)
{
    return reinterpret_cast<const uint8_t*>(s.data());
}

std::string RandomBytes(size_t n, unsigned seed)
{
    std::mt19937 random(seed);
    std::string s(n, '\0');
    for (auto& c : s)
        c = static_cast<char>(random());
    return s;
}

TEST(SshCrc32, MatchesZlibWithoutItsInversions)
{
    EXPECT_EQ(SshCrc32(nullptr, 0), 0u);
    for (size_t n : {1u, 7u, 64u, 1000u}) {
        std::string data = RandomBytes(n, static_cast<unsigned>(n));
        uint32_t zlibValue = static_cast<uint32_t>(crc32(0xFFFFFFFFul, U(data), static_cast<uInt>(n))) ^ 0xFFFFFFFFu;
        EXPECT_EQ(SshCrc32(U(data), n), zlibValue) << n;
    }
}

struct HmacCase {
    const char* digest;
    std::string key;
    std::string data;
    const char* mac;
};

TEST(SshHmac, RfcVectors)
{
    const std::string hiThere = "Hi There";
    const std::string jefe = "what do ya want for nothing?";
    const std::string longKey = "Test Using Larger Than Block-Size Key - Hash Key First";
    const HmacCase cases[] = {
        {"MD5", std::string(16, '\x0b'), hiThere, "9294727a3638bb1c13f48ef8158bfc9d"},
        {"MD5", "Jefe", jefe, "750c783e6ab0b503eaa86e310a5db738"},
        {"MD5", std::string(16, '\xaa'), std::string(50, '\xdd'), "56be34521d144c88dbb8c733f0e8b3f6"},
        {"MD5", std::string(80, '\xaa'), longKey, "6b1ab7fe4bd7bf8f0b62e6ce61b9d0cd"},
        {"SHA1", std::string(20, '\x0b'), hiThere, "b617318655057264e28bc0b6fb378c8ef146be00"},
        {"SHA1", "Jefe", jefe, "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79"},
        {"SHA1", std::string(20, '\xaa'), std::string(50, '\xdd'), "125d7342b9ac11cd91a39af48aa17b4f63f175d3"},
        {"SHA1", std::string(80, '\xaa'), longKey, "aa4ae5e15272d00e95705637ce8a3b55ed402112"},
        {"RIPEMD160", std::string(20, '\x0b'), hiThere, "24cb4bd67d20fc1a5d2ed7732dcc39377f0a5668"},
        {"RIPEMD160", "Jefe", jefe, "dda6c0213a485a9e24f4742064a7f033b43c4069"},
        {"RIPEMD160", std::string(20, '\xaa'), std::string(50, '\xdd'), "b0b105360de759960ab4f35298e116e295d8e7c1"},
        {"RIPEMD160", std::string(80, '\xaa'), longKey, "6466ca07ac5eac29e1bd523e5ada7605b791fd8b"},
    };
    for (const auto& c : cases) {
        MacState mac;
        ASSERT_TRUE(mac.Init(c.digest, U(c.key), c.key.size())) << c.digest;
        // The first four data bytes stand in for the sequence number.
        uint32_t seq = (uint32_t{uint8_t(c.data[0])} << 24) | (uint32_t{uint8_t(c.data[1])} << 16)
                       | (uint32_t{uint8_t(c.data[2])} << 8) | uint8_t(c.data[3]);
        std::string out(mac.Length(), '\0');
        // Twice: the kept context must start afresh for every packet.
        for (int round = 0; round < 2; ++round) {
            ASSERT_TRUE(ssh_hmac(mac, seq, U(c.data) + 4, c.data.size() - 4, reinterpret_cast<uint8_t*>(out.data())));
            EXPECT_EQ(Hex(out), c.mac) << c.digest << " key " << c.key.size();
        }
    }
}

struct CipherCase {
    int cipher;
    const char* opensslName;
    size_t keyLength;
    size_t ivLength;
};

TEST(SshCipher, MatchesOpensslCommandLine)
{
    const CipherCase cases[] = {
        {SSH_CIPHER_3DES_CBC, "des-ede3-cbc", 24, 8},
        {SSH_CIPHER_BLOWFISH_CBC, "bf-cbc", 16, 8},
        {SSH_CIPHER_ARCFOUR, "rc4", 16, 0},
        {SSH_CIPHER_CAST128_CBC, "cast5-cbc", 16, 8},
    };
    const std::string plain = RandomBytes(4096, 1);
    for (const auto& c : cases) {
        std::string key = RandomBytes(c.keyLength, 2), iv = RandomBytes(c.ivLength, 3);
        std::string command = "openssl enc -provider legacy -provider default -nopad -";
        command += c.opensslName;
        command += " -K ";
        command += Hex(key);
        if (c.ivLength) {
            command += " -iv ";
            command += Hex(iv);
        }
        std::string expected = RunFilter(command, plain);
        ASSERT_EQ(expected.size(), plain.size()) << command;

        // Encrypted in two runs: the IV (or RC4 state) carries over.
        CipherState enc;
        ASSERT_TRUE(SetCipherKeyIv(enc, c.cipher, U(key), key.size(), U(iv), iv.size()));
        std::string out(plain.size(), '\0');
        auto* o = reinterpret_cast<uint8_t*>(out.data());
        ASSERT_TRUE(EncryptBytes(enc, o, U(plain), 1024));
        ASSERT_TRUE(EncryptBytes(enc, o + 1024, U(plain) + 1024, plain.size() - 1024));
        EXPECT_EQ(out, expected) << c.opensslName;

        CipherState dec;
        ASSERT_TRUE(SetCipherKeyIv(dec, c.cipher, U(key), key.size(), U(iv), iv.size()));
        ASSERT_TRUE(DecryptBytes(dec, o, o, out.size()));
        EXPECT_EQ(out, plain) << c.opensslName;
    }
}

TEST(SshCipher, BlockCiphersRefusePartialBlocks)
{
    std::string key(24, 'k'), iv(8, 'i');
    CipherState state;
    ASSERT_TRUE(SetCipherKeyIv(state, SSH_CIPHER_3DES_CBC, U(key), 24, U(iv), 8));
    uint8_t buffer[12] = {};
    EXPECT_FALSE(EncryptBytes(state, buffer, buffer, 12));
    EXPECT_FALSE(SetCipherKeyIv(state, SSH_CIPHER_IDEA, U(key), 24, U(iv), 8));
}

TEST(SshCipher, NamesAndMasks)
{
    EXPECT_EQ(Ssh1CipherMask, 72u);
    EXPECT_EQ(Ssh2CipherMask, 0xF00u);
    EXPECT_EQ(CipherByName("3des-cbc"), SSH_CIPHER_3DES_CBC);
    EXPECT_EQ(CipherByName("cast128-cbc"), SSH_CIPHER_CAST128_CBC);
    EXPECT_EQ(CipherByName("3des"), SSH_CIPHER_3DES);
    EXPECT_EQ(CipherByName("idea"), -1);
    EXPECT_EQ(CipherByName("aes128-ctr"), -1);
    EXPECT_EQ(CipherByName(nullptr), -1);
}

// Protocol 1.5 3DES: three single-DES CBC layers, each with its own chain.
std::string Ssh1TripleDesReference(const std::string& key, const std::string& plain)
{
    const std::string zero(16, '0');
    auto des = [&](const std::string& k, bool decrypt) {
        std::string command = "openssl enc -provider legacy -provider default -nopad -des-cbc";
        command += decrypt ? " -d -K " : " -K ";
        command += Hex(k);
        command += " -iv ";
        command += zero;
        return command;
    };
    std::string k3 = key.size() > 16 ? key.substr(16, 8) : key.substr(0, 8);
    // Grouped, so that the input file feeds the first command of the pipe.
    std::string pipeline = "(";
    pipeline += des(key.substr(0, 8), false);
    pipeline += " | ";
    pipeline += des(key.substr(8, 8), true);
    pipeline += " | ";
    pipeline += des(k3, false);
    pipeline += ")";
    return RunFilter(pipeline, plain);
}

TEST(SshCipher, Ssh1TripleDes)
{
    const std::string plain = RandomBytes(256, 4);
    for (size_t keyLength : {32u, 16u}) {
        std::string key = RandomBytes(keyLength, 5);
        std::string expected = Ssh1TripleDesReference(key, plain);
        ASSERT_EQ(expected.size(), plain.size());
        CipherState enc, dec;
        ASSERT_TRUE(SetCipherKey(enc, SSH_CIPHER_3DES, U(key), key.size()));
        ASSERT_TRUE(SetCipherKey(dec, SSH_CIPHER_3DES, U(key), key.size()));
        std::string first(64, '\0'), second(plain.size() - 64, '\0');
        ASSERT_TRUE(EncryptBytes(enc, reinterpret_cast<uint8_t*>(first.data()), U(plain), 64));
        ASSERT_TRUE(EncryptBytes(enc, reinterpret_cast<uint8_t*>(second.data()), U(plain) + 64, second.size()));
        EXPECT_EQ(first + second, expected) << keyLength;

        // The chains carry over: the second packet only decrypts after the first.
        CipherState outOfOrder;
        SetCipherKey(outOfOrder, SSH_CIPHER_3DES, U(key), key.size());
        std::string wrong = second;
        DecryptBytes(outOfOrder, reinterpret_cast<uint8_t*>(wrong.data()), U(wrong), wrong.size());
        EXPECT_NE(wrong, plain.substr(64));
        ASSERT_TRUE(DecryptBytes(dec, reinterpret_cast<uint8_t*>(first.data()), U(first), first.size()));
        ASSERT_TRUE(DecryptBytes(dec, reinterpret_cast<uint8_t*>(second.data()), U(second), second.size()));
        EXPECT_EQ(first + second, plain);
    }
}

TEST(SshCompression, PartialFlushRoundTrip)
{
    SshCompression out, in;
    ASSERT_TRUE(out.StartCompression(9));
    ASSERT_TRUE(in.StartCompression(9));
    SshBuffer empty;
    out.CompressBuffer(nullptr, 0, empty);
    EXPECT_EQ(empty.Length(), 0u);
    // Each packet inflates on its own: partial flush ends every one cleanly.
    for (int i = 0; i < 3; ++i) {
        std::string text = RandomBytes(10000, static_cast<unsigned>(i)) + std::string(20000, 'a');
        SshBuffer packed, unpacked;
        out.CompressBuffer(U(text), text.size(), packed);
        ASSERT_TRUE(in.DecompressBuffer(packed.Data(), packed.Length(), unpacked));
        EXPECT_EQ(unpacked.View(), text);
    }
    SshBuffer junk;
    std::string garbage = RandomBytes(100, 9);
    EXPECT_FALSE(in.DecompressBuffer(U(garbage), garbage.size(), junk));
}

TEST(SshCompression, InflatedPacketIsBoundedByTheLargestPacket)
{
    struct Case {
        size_t size;
        bool accepted;
    };
    for (const Case& c : {Case{262144, true}, Case{262145, false}}) {
        SshCompression out, in;
        ASSERT_TRUE(out.StartCompression(9));
        ASSERT_TRUE(in.StartCompression(9));
        std::string text(c.size, 'a');
        SshBuffer packed, unpacked;
        out.CompressBuffer(U(text), text.size(), packed);
        EXPECT_EQ(in.DecompressBuffer(packed.Data(), packed.Length(), unpacked), c.accepted) << c.size;
        if (c.accepted) {
            EXPECT_EQ(unpacked.Length(), c.size);
        }
    }
}

} // namespace
} // namespace zelto::ssh::test
