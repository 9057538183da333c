#include "terminal/ssh/ssh_packet_layer.h"

#include <gtest/gtest.h>

#include <openssl/bn.h>

#include "tests/terminal/ssh/ssh_test_util.h"

namespace zelto::ssh::test {
namespace {

TEST(SshBuffer, MpintEncodingsOfRfc4251)
{
    struct Case {
        const char* value;
        bool negative;
        const char* wire;
    };
    const Case cases[] = {
        {"0", false, "00000000"},
        {"9a378f9b2e332a7", false, "0000000809a378f9b2e332a7"},
        {"80", false, "000000020080"},
        {"1234", true, "00000002edcc"},
        {"deadbeef", true, "00000005ff21524111"},
    };
    for (const auto& c : cases) {
        Bn v(c.value);
        BN_set_negative(v.get(), c.negative);
        SshBuffer b;
        b.PutBignum2(v.get());
        EXPECT_EQ(Hex(b.View()), c.wire) << c.value;
        if (!c.negative) {
            BIGNUM* back = BN_new();
            ASSERT_TRUE(b.GetBignum2(back));
            EXPECT_EQ(BN_cmp(back, v.get()), 0);
            BN_free(back);
        }
    }
}

TEST(SshBuffer, Ssh1BignumAndShortReads)
{
    Bn v("1ff");
    SshBuffer b;
    b.PutBignum1(v.get());
    EXPECT_EQ(Hex(b.View()), "000901ff");
    BIGNUM* back = BN_new();
    ASSERT_TRUE(b.GetBignum1(back));
    EXPECT_EQ(BN_cmp(back, v.get()), 0);

    SshBuffer shortString;
    shortString.PutU32(10);
    shortString.Append("abc");
    std::string s;
    uint32_t n = 0;
    EXPECT_FALSE(shortString.GetString(s));
    EXPECT_EQ(shortString.Length(), 7u) << "a failed read consumes nothing";
    EXPECT_FALSE(shortString.GetBignum2(back));
    EXPECT_FALSE(shortString.Consume(8));
    EXPECT_FALSE(shortString.ConsumeEnd(8));
    ASSERT_TRUE(shortString.GetU32(n));
    EXPECT_FALSE(shortString.GetU32(n));
    SshBuffer bits;
    bits.Append(std::string("\x00\x20\x01", 3));
    EXPECT_FALSE(bits.GetBignum1(back));
    BN_free(back);
}

TEST(SshBuffer, StreamOfSmallWritesReusesTheAllocation)
{
    SshBuffer b;
    std::string expected;
    for (int i = 0; i < 20000; ++i) {
        std::string chunk(static_cast<size_t>(i % 97 + 1), static_cast<char>('a' + i % 26));
        b.Append(chunk);
        expected += chunk;
        if (i % 3 == 0) {
            size_t take = std::min<size_t>(b.Length(), 150);
            std::string out(take, '\0');
            ASSERT_TRUE(b.Read(out.data(), take));
            ASSERT_EQ(out, expected.substr(0, take));
            expected.erase(0, take);
        }
    }
    EXPECT_EQ(b.View(), expected);
}

// Two packet layers back to back: "client" sends, "server" reads.
struct Pipe {
    CSshPacketLayer client, server;

    std::string Frame(uint8_t type, std::string_view payload)
    {
        client.StartPacket(type);
        client.PutRaw(payload.data(), payload.size());
        EXPECT_TRUE(client.SendPacket());
        std::string out(client.Output().View());
        client.Output().Clear();
        return out;
    }
    int FeedBytewise(const std::string& wire)
    {
        int type = 0;
        for (char c : wire) {
            server.AppendInput(reinterpret_cast<const uint8_t*>(&c), 1);
            type = server.PollPacket();
            if (type != CSshPacketLayer::kPollNeedMore)
                break;
        }
        return type;
    }
    void Keys(bool zlib)
    {
        CSshPacketLayer::NewKeys k;
        k.cipher = SSH_CIPHER_3DES_CBC;
        k.key.assign(24, 7);
        k.iv.assign(8, 9);
        k.macDigest = "SHA1";
        k.macKey.assign(20, 3);
        k.zlib = zlib;
        CSshPacketLayer::NewKeys copy = k;
        client.SetNewKeys(CSshPacketLayer::SEND, std::move(k));
        server.SetNewKeys(CSshPacketLayer::RECEIVE, std::move(copy));
    }
    std::string Payload() { return std::string(server.Payload().View()); }
};

TEST(SshPacketLayer, PaddingFillsWholeBlocksWithFourToElevenBytes)
{
    for (size_t size = 0; size < 24; ++size) {
        Pipe p;
        std::string wire = p.Frame(94, std::string(size, 'x'));
        EXPECT_EQ(wire.size() % 8, 0u) << size;
        uint8_t padlen = static_cast<uint8_t>(wire[4]);
        EXPECT_GE(padlen, 4) << size;
        EXPECT_LE(padlen, 11) << size;
        EXPECT_EQ(p.FeedBytewise(wire), 94);
        EXPECT_EQ(p.Payload(), std::string(size, 'x'));
    }
}

TEST(SshPacketLayer, EncryptedCompressedRoundTripByteByByte)
{
    Pipe p;
    p.Keys(true);
    EXPECT_EQ(p.FeedBytewise(p.Frame(21, "")), 21);
    for (int i = 0; i < 5; ++i) {
        std::string payload = "packet " + std::to_string(i) + std::string(3000, static_cast<char>('a' + i));
        std::string wire = p.Frame(94, payload);
        EXPECT_LT(wire.size(), payload.size()) << "compressed";
        ASSERT_EQ(p.FeedBytewise(wire), 94) << p.server.Error();
        EXPECT_EQ(p.Payload(), payload);
    }
}

TEST(SshPacketLayer, NewKeysSwitchEachDirectionSeparately)
{
    Pipe p;
    p.Keys(false);
    // The NEWKEYS packet itself still goes in clear; the next one does not.
    std::string newKeys = p.Frame(21, "");
    EXPECT_EQ(Hex(newKeys.substr(0, 6)), "0000000c0a15");
    std::string after = p.Frame(2, "");
    EXPECT_NE(Hex(after.substr(0, 4)), "0000000c");
    EXPECT_EQ(after.size(), 16u + 20u) << "one block and a 20-byte MAC";

    // Incoming packets stay in clear until the peer's NEWKEYS was read.
    CSshPacketLayer plain;
    plain.StartPacket(94);
    plain.SendPacket();
    std::string clear(plain.Output().View());
    EXPECT_EQ(p.FeedBytewise(clear), 94);
    EXPECT_EQ(p.FeedBytewise(newKeys), 21);
    EXPECT_EQ(p.FeedBytewise(clear), CSshPacketLayer::kPollError) << "clear text after the switch";
}

TEST(SshPacketLayer, CorruptMacIsRefused)
{
    Pipe p;
    p.Keys(false);
    ASSERT_EQ(p.FeedBytewise(p.Frame(21, "")), 21);
    std::string wire = p.Frame(94, "payload");
    wire.back() ^= 1;
    EXPECT_EQ(p.FeedBytewise(wire), CSshPacketLayer::kPollError);
    EXPECT_EQ(p.server.Error(), "Corrupted HMAC on input.");
}

std::string RawPacket(uint32_t length, uint8_t padlen, size_t bodyBytes)
{
    SshBuffer b;
    b.PutU32(length);
    b.PutByte(padlen);
    b.Append(std::string(bodyBytes, '\x5e'));
    return std::string(b.View());
}

TEST(SshPacketLayer, LengthAndPaddingChecks)
{
    struct Case {
        const char* name;
        std::string wire;
        int result;
        const char* error;
    };
    const Case cases[] = {
        {"length 4", RawPacket(4, 4, 3), CSshPacketLayer::kPollError, "Bad packet length 4."},
        {"length 5", RawPacket(5, 4, 4), CSshPacketLayer::kPollError, "Bad packet length 5."},
        {"length 262145", RawPacket(262145, 4, 3), CSshPacketLayer::kPollError, "Bad packet length 262145."},
        {"padlen 3", RawPacket(12, 3, 11), CSshPacketLayer::kPollError, "Corrupted padlen 3 on input."},
        {"padlen past the end", RawPacket(12, 200, 11), CSshPacketLayer::kPollError, "Corrupted padlen 200 on input."},
        // In clear as behind keys, length + 4 is a whole number of blocks.
        {"length 13", RawPacket(13, 4, 12), CSshPacketLayer::kPollError, "Bad packet length 13."},
        {"length 262144", RawPacket(262144, 4, 262143), CSshPacketLayer::kPollError, "Bad packet length 262144."},
        {"length 262140", RawPacket(262140, 4, 262139), 0x5e, ""},
    };
    for (const auto& c : cases) {
        CSshPacketLayer layer;
        layer.AppendInput(reinterpret_cast<const uint8_t*>(c.wire.data()), c.wire.size());
        EXPECT_EQ(layer.PollPacket(), c.result) << c.name;
        EXPECT_EQ(layer.Error(), c.error) << c.name;
    }
}

TEST(SshPacketLayer, ControlMessagesAreConsumed)
{
    Pipe p;
    EXPECT_EQ(p.FeedBytewise(p.Frame(2, std::string("\0\0\0\x03" "abc", 7))), CSshPacketLayer::kPollConsumed);
    EXPECT_EQ(p.FeedBytewise(p.Frame(4, std::string("\x01\0\0\0\x02hi\0\0\0\0", 12))), CSshPacketLayer::kPollConsumed);
    EXPECT_EQ(p.FeedBytewise(p.Frame(1, std::string("\0\0\0\x02\0\0\0\x03" "bye\0\0\0\0", 15))),
              CSshPacketLayer::kPollError);
    EXPECT_TRUE(p.server.PeerDisconnected());
    EXPECT_EQ(p.server.Error(), "bye");
}

TEST(SshPacketLayer, NewKeysWithoutAKeyExchangeIsRefused)
{
    Pipe p;
    p.client.SetNewKeys(CSshPacketLayer::SEND, {});
    EXPECT_EQ(p.FeedBytewise(p.Frame(21, "")), CSshPacketLayer::kPollError);
    EXPECT_EQ(p.server.Error(), "Unexpected SSH_MSG_NEWKEYS.");
}

TEST(SshPacketLayer, Ssh1Packets)
{
    Pipe p;
    p.client.SetSsh2(false);
    p.server.SetSsh2(false);
    // len = type + data + check: a multiple of 8 still gets 8 padding bytes.
    std::string wire = p.Frame(4, "abc");
    EXPECT_EQ(Hex(wire.substr(0, 4)), "00000008");
    EXPECT_EQ(wire.size(), 4u + 16u);
    EXPECT_EQ(p.FeedBytewise(wire), 4);
    EXPECT_EQ(p.Payload(), "abc");

    std::string key(32, 'k');
    ASSERT_TRUE(p.client.StartSsh1Cipher(SSH_CIPHER_3DES, reinterpret_cast<const uint8_t*>(key.data()), 32));
    ASSERT_TRUE(p.server.StartSsh1Cipher(SSH_CIPHER_3DES, reinterpret_cast<const uint8_t*>(key.data()), 32));
    ASSERT_TRUE(p.client.EnableCompression(9));
    ASSERT_TRUE(p.server.EnableCompression(9));
    for (int i = 0; i < 3; ++i) {
        std::string data = "input " + std::string(500, static_cast<char>('0' + i));
        ASSERT_EQ(p.FeedBytewise(p.Frame(16, data)), 16) << p.server.Error();
        EXPECT_EQ(p.Payload(), data);
    }
    EXPECT_EQ(p.FeedBytewise(p.Frame(32, "")), CSshPacketLayer::kPollConsumed);
    std::string bad = p.Frame(16, "x");
    bad[5] ^= 1;
    EXPECT_EQ(p.FeedBytewise(bad), CSshPacketLayer::kPollError);
    EXPECT_EQ(p.server.Error(), "Corrupted check bytes on input.");
}

TEST(SshPacketLayer, Ssh1MessagesWithoutDataMustBeEmpty)
{
    struct Case {
        uint8_t type;
        std::string data;
        int result;
        std::string error;
    };
    const Case cases[] = {
        {14, "", 14, ""},
        {14, "x", CSshPacketLayer::kPollError, "Packet integrity error. (14)"},
        {15, "ab", CSshPacketLayer::kPollError, "Packet integrity error. (15)"},
        {19, std::string(1, '\0'), CSshPacketLayer::kPollError, "Packet integrity error. (19)"},
        {33, "abcd", CSshPacketLayer::kPollError, "Packet integrity error. (33)"},
        {33, "", 33, ""},
        {16, "data", 16, ""},
    };
    for (const auto& c : cases) {
        Pipe p;
        p.client.SetSsh2(false);
        p.server.SetSsh2(false);
        EXPECT_EQ(p.FeedBytewise(p.Frame(c.type, c.data)), c.result) << int{c.type} << " " << c.data.size();
        EXPECT_EQ(p.server.Error(), c.error) << int{c.type};
    }
}

TEST(SshPacketLayer, Ssh1LengthBounds)
{
    for (uint32_t len : {4u, 262145u}) {
        CSshPacketLayer layer;
        layer.SetSsh2(false);
        std::string wire = RawPacket(len, 0, 16);
        layer.AppendInput(reinterpret_cast<const uint8_t*>(wire.data()), wire.size());
        EXPECT_EQ(layer.PollPacket(), CSshPacketLayer::kPollError);
        EXPECT_EQ(layer.Error(), "Bad packet length " + std::to_string(len) + ".");
    }
}

} // namespace
} // namespace zelto::ssh::test
