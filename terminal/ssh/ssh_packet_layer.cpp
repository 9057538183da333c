#include "terminal/ssh/ssh_packet_layer.h"

#include <cstdio>
#include <cstring>
#include <utility>

#include <openssl/crypto.h>

#include "terminal/ssh/ssh_crc32.h"
#include "terminal/ssh/ssh_lib_context.h"

namespace zelto::ssh {

namespace {

constexpr uint8_t SSH2_MSG_DISCONNECT = 1;
constexpr uint8_t SSH2_MSG_IGNORE = 2;
constexpr uint8_t SSH2_MSG_DEBUG = 4;
constexpr uint8_t SSH2_MSG_NEWKEYS = 21;
constexpr uint8_t SSH1_MSG_DISCONNECT = 1;
constexpr uint8_t SSH1_MSG_IGNORE = 32;
constexpr uint8_t SSH1_MSG_DEBUG = 36;
constexpr uint8_t SSH1_SMSG_SUCCESS = 14;
constexpr uint8_t SSH1_SMSG_FAILURE = 15;
constexpr uint8_t SSH1_CMSG_EOF = 19;
constexpr uint8_t SSH1_CMSG_EXIT_CONFIRMATION = 33;

uint32_t ReadU32(const uint8_t* p)
{
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

void WriteU32(uint8_t* p, uint32_t v)
{
    p[0] = static_cast<uint8_t>(v >> 24);
    p[1] = static_cast<uint8_t>(v >> 16);
    p[2] = static_cast<uint8_t>(v >> 8);
    p[3] = static_cast<uint8_t>(v);
}

std::string Format(const char* format, long a, long b = 0)
{
    char text[128];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

void Wipe(std::vector<uint8_t>& bytes)
{
    OPENSSL_cleanse(bytes.data(), bytes.size());
    bytes.clear();
}

} // namespace

CSshPacketLayer::CSshPacketLayer() = default;

CSshPacketLayer::~CSshPacketLayer()
{
    for (auto& keys : m_pending) {
        Wipe(keys.key);
        Wipe(keys.iv);
        Wipe(keys.macKey);
    }
}

void CSshPacketLayer::StartPacket(uint8_t type)
{
    m_out.Clear();
    uint8_t* header = m_out.AppendSpace(m_ssh2 ? 5 : 8);
    std::memset(header, 0, m_ssh2 ? 5 : 8);
    m_out.PutByte(type);
}

std::string_view CSshPacketLayer::OutgoingPayload() const
{
    size_t header = m_ssh2 ? 5 : 8;
    std::string_view all = m_out.View();
    return all.size() > header ? all.substr(header) : std::string_view();
}

bool CSshPacketLayer::SendPacket()
{
    return m_ssh2 ? SendSsh2() : SendSsh1();
}

void CSshPacketLayer::WipeOutgoing()
{
    // Compression rebuilds the packet shorter, leaving the clear text's tail
    // past the end of the buffer and a copy in the scratch buffer.
    m_out.Wipe();
    m_scratch.Wipe();
}

bool CSshPacketLayer::SendSsh1()
{
    if (m_compress[SEND]) {
        m_scratch.Clear();
        m_compression.CompressBuffer(m_out.Data() + 8, m_out.Length() - 8, m_scratch);
        m_out.Clear();
        std::memset(m_out.AppendSpace(8), 0, 8);
        m_out.Append(m_scratch.Data(), m_scratch.Length());
    }
    uint32_t len = static_cast<uint32_t>(m_out.Length() - 4);
    uint32_t padding = 8 - (len % 8);
    if (m_cipher[SEND].Cipher() != SSH_CIPHER_NONE)
        SshRandomBytes(m_out.Data() + 8 - padding, padding);
    m_out.Consume(len % 8);
    uint8_t check[4];
    WriteU32(check, SshCrc32(m_out.Data(), m_out.Length()));
    m_out.Append(check, 4);
    uint8_t header[4];
    WriteU32(header, len);
    m_output.Append(header, 4);
    size_t body = m_out.Length();
    uint8_t* dst = m_output.AppendSpace(body);
    return EncryptBytes(m_cipher[SEND], dst, m_out.Data(), body);
}

bool CSshPacketLayer::SendSsh2()
{
    uint8_t type = m_out.Length() > 5 ? m_out.Data()[5] : 0;
    if (m_compress[SEND]) {
        m_scratch.Clear();
        m_compression.CompressBuffer(m_out.Data() + 5, m_out.Length() - 5, m_scratch);
        m_out.Clear();
        std::memset(m_out.AppendSpace(5), 0, 5);
        m_out.Append(m_scratch.Data(), m_scratch.Length());
    }
    size_t block = m_cipher[SEND].BlockSize();
    size_t padlen = block - (m_out.Length() % block);
    if (padlen < 4)
        padlen += block;
    uint8_t* padding = m_out.AppendSpace(padlen);
    if (m_cipher[SEND].Cipher() != SSH_CIPHER_NONE)
        SshRandomBytes(padding, padlen);
    else
        std::memset(padding, 0, padlen);
    WriteU32(m_out.Data(), static_cast<uint32_t>(m_out.Length() - 4));
    m_out.Data()[4] = static_cast<uint8_t>(padlen);

    size_t length = m_out.Length();
    size_t macLength = m_mac[SEND].Enabled() ? m_mac[SEND].Length() : 0;
    uint8_t* dst = m_output.AppendSpace(length + macLength);
    bool ok = true;
    if (macLength != 0)
        ok = ssh_hmac(m_mac[SEND], m_sendSeq, m_out.Data(), length, dst + length);
    ok = EncryptBytes(m_cipher[SEND], dst, m_out.Data(), length) && ok;
    ++m_sendSeq;
    if (type == SSH2_MSG_NEWKEYS)
        ok = ApplyNewKeys(SEND) && ok;
    return ok;
}

void CSshPacketLayer::SetNewKeys(Direction direction, NewKeys keys)
{
    m_pending[direction] = std::move(keys);
    m_pendingValid[direction] = true;
}

bool CSshPacketLayer::ApplyNewKeys(Direction direction)
{
    if (!m_pendingValid[direction])
        return false;
    NewKeys& keys = m_pending[direction];
    bool ok = SetCipherKeyIv(m_cipher[direction], keys.cipher, keys.key.data(), keys.key.size(), keys.iv.data(),
                             keys.iv.size())
              && m_mac[direction].Init(keys.macDigest, keys.macKey.data(), keys.macKey.size());
    if (ok && keys.zlib && !m_compress[direction]) {
        ok = m_compression.StartCompression(m_level);
        m_compress[direction] = ok;
    }
    Wipe(keys.key);
    Wipe(keys.iv);
    Wipe(keys.macKey);
    m_pendingValid[direction] = false;
    return ok;
}

bool CSshPacketLayer::EnableCompression(int level)
{
    m_level = level;
    if (!m_compression.StartCompression(level))
        return false;
    m_compress[SEND] = m_compress[RECEIVE] = true;
    return true;
}

bool CSshPacketLayer::StartSsh1Cipher(int cipher, const uint8_t* key, size_t length)
{
    return SetCipherKey(m_cipher[SEND], cipher, key, length) && SetCipherKey(m_cipher[RECEIVE], cipher, key, length);
}

int CSshPacketLayer::Fail(SshEnd fault, std::string text)
{
    m_fault = fault;
    m_error = std::move(text);
    return kPollError;
}

int CSshPacketLayer::PollPacket()
{
    if (!m_error.empty())
        return kPollError;
    m_current = {};
    return m_ssh2 ? PollSsh2() : PollSsh1();
}

int CSshPacketLayer::PollSsh1()
{
    if (m_input.Length() < 12)
        return kPollNeedMore;
    uint32_t len = ReadU32(m_input.Data());
    if (len < 5 || len > kMaxPacketLength)
        return Fail(SshEnd::PacketLength, Format("Bad packet length %ld.", static_cast<long>(len)));
    uint32_t padded = (len + 8) & ~7u;
    if (m_input.Length() < 4 + size_t{padded})
        return kPollNeedMore;
    m_input.Consume(4);
    m_in.Clear();
    uint8_t* dst = m_in.AppendSpace(padded);
    bool decrypted = DecryptBytes(m_cipher[RECEIVE], dst, m_input.Data(), padded);
    m_input.Consume(padded);
    if (!decrypted)
        return Fail(SshEnd::Protocol, "Decryption failed.");
    uint32_t computed = SshCrc32(m_in.Data(), m_in.Length() - 4);
    m_in.Consume(8 - (len % 8));
    if (m_in.Length() != len)
        return Fail(SshEnd::PacketLength, Format("packet_read_poll: len %ld != buffer_len %ld.", static_cast<long>(len),
                           static_cast<long>(m_in.Length())));
    uint32_t stored = ReadU32(m_in.Data() + m_in.Length() - 4);
    if (stored != computed)
        return Fail(SshEnd::CheckBytes, "Corrupted check bytes on input.");
    m_in.ConsumeEnd(4);
    return FinishIncoming(m_compress[RECEIVE]);
}

int CSshPacketLayer::PollSsh2()
{
    size_t block = m_cipher[RECEIVE].BlockSize();
    size_t macLength = m_mac[RECEIVE].Enabled() ? m_mac[RECEIVE].Length() : 0;
    if (m_packetLength == 0) {
        if (m_input.Length() < block)
            return kPollNeedMore;
        m_in.Clear();
        uint8_t* dst = m_in.AppendSpace(block);
        if (!DecryptBytes(m_cipher[RECEIVE], dst, m_input.Data(), block))
            return Fail(SshEnd::Protocol, "Decryption failed.");
        uint32_t length = ReadU32(m_in.Data());
        // Whole blocks only, in clear as much as encrypted.
        if (length < 5 || length > kMaxPacketLength || (size_t{length} + 4) % block != 0)
            return Fail(SshEnd::PacketLength, Format("Bad packet length %ld.", static_cast<long>(length)));
        m_input.Consume(block);
        m_packetLength = length;
    }
    size_t need = m_packetLength + 4 - block;
    if (m_input.Length() < need + macLength)
        return kPollNeedMore;
    uint8_t* dst = m_in.AppendSpace(need);
    bool decrypted = DecryptBytes(m_cipher[RECEIVE], dst, m_input.Data(), need);
    m_input.Consume(need);
    if (!decrypted)
        return Fail(SshEnd::Protocol, "Decryption failed.");
    if (macLength != 0) {
        uint8_t mac[64];
        if (!ssh_hmac(m_mac[RECEIVE], m_receiveSeq, m_in.Data(), m_in.Length(), mac)
            || CRYPTO_memcmp(mac, m_input.Data(), macLength) != 0)
            return Fail(SshEnd::Mac, "Corrupted HMAC on input.");
        m_input.Consume(macLength);
    }
    m_lastReceiveSeq = m_receiveSeq++;
    uint8_t padlen = m_in.Data()[4];
    if (padlen < 4 || padlen > m_packetLength - 2)
        return Fail(SshEnd::Padding, Format("Corrupted padlen %ld on input.", padlen));
    m_packetLength = 0;
    m_in.Consume(5);
    m_in.ConsumeEnd(padlen);
    return FinishIncoming(m_compress[RECEIVE]);
}

int CSshPacketLayer::FinishIncoming(bool inflate)
{
    if (inflate) {
        m_scratch.Clear();
        if (!m_compression.DecompressBuffer(m_in.Data(), m_in.Length(), m_scratch))
            return Fail(SshEnd::Decompression, "Decompression failed.");
        m_in.Clear();
        m_in.Swap(m_scratch);
    }
    uint8_t type = 0;
    m_current = m_in.View();
    if (!m_in.GetByte(type))
        return Fail(SshEnd::Protocol, "Packet integrity error.");
    return HandleControl(type);
}

int CSshPacketLayer::HandleControl(uint8_t type)
{
    if (!m_ssh2) {
        if (type == SSH1_MSG_IGNORE || type == SSH1_MSG_DEBUG || type == SSH1_MSG_DISCONNECT)
            return kPollConsumed;
        // Success, failure, EOF and exit confirmation carry nothing.
        if ((type == SSH1_SMSG_SUCCESS || type == SSH1_SMSG_FAILURE || type == SSH1_CMSG_EOF
             || type == SSH1_CMSG_EXIT_CONFIRMATION)
            && m_in.Length() != 0)
            return Fail(SshEnd::Protocol, Format("Packet integrity error. (%ld)", type));
        return type;
    }
    switch (type) {
    case SSH2_MSG_DISCONNECT: {
        uint32_t reason = 0;
        std::string text;
        m_in.GetU32(reason);
        m_in.GetString(text);
        m_peerText = text;
        return Fail(SshEnd::ServerDisconnect, text.empty() ? Format("Disconnected by the server (%ld).", static_cast<long>(reason)) : text);
    }
    case SSH2_MSG_IGNORE:
        return kPollConsumed;
    case SSH2_MSG_DEBUG: {
        uint8_t display = 0;
        std::string text, language;
        m_in.GetByte(display);
        m_in.GetString(text);
        m_in.GetString(language);
        return kPollConsumed;
    }
    case SSH2_MSG_NEWKEYS:
        if (!ApplyNewKeys(RECEIVE))
            return Fail(SshEnd::Protocol, "Unexpected SSH_MSG_NEWKEYS.");
        return type;
    default:
        return type;
    }
}

} // namespace zelto::ssh
