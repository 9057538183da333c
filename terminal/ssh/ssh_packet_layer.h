#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <openssl/types.h>

#include "terminal/ssh/cipher_state.h"
#include "terminal/ssh/mac_state.h"
#include "terminal/ssh/ssh_buffer.h"
#include "terminal/ssh/ssh_compression.h"
#include "terminal/ssh/ssh_end.h"

namespace zelto::ssh {

// The SSH-1 and SSH-2 binary packet formats in both directions, without I/O:
// received bytes go in with AppendInput, finished packets collect in
// Output(). The owner serialises access (one lock per session).
class CSshPacketLayer {
public:
    static constexpr uint32_t kMaxPacketLength = 262144;
    static constexpr int kPollNeedMore = 0;
    static constexpr int kPollConsumed = -1;
    static constexpr int kPollError = -2;

    enum Direction { RECEIVE = 0, SEND = 1 };

    // What one direction switches to at its SSH_MSG_NEWKEYS.
    struct NewKeys {
        int cipher = SSH_CIPHER_NONE;
        std::vector<uint8_t> key;
        std::vector<uint8_t> iv;
        std::string macDigest; // empty: no MAC
        std::vector<uint8_t> macKey;
        bool zlib = false;
    };

    CSshPacketLayer();
    ~CSshPacketLayer();
    CSshPacketLayer(const CSshPacketLayer&) = delete;
    CSshPacketLayer& operator=(const CSshPacketLayer&) = delete;

    void SetSsh2(bool ssh2) { m_ssh2 = ssh2; }
    bool IsSsh2() const { return m_ssh2; }

    // Outgoing packet.
    void StartPacket(uint8_t type);
    void PutByte(uint8_t value) { m_out.PutByte(value); }
    void PutInt(uint32_t value) { m_out.PutU32(value); }
    void PutString(const void* data, size_t n) { m_out.PutString(data, n); }
    void PutString(std::string_view bytes) { m_out.PutString(bytes); }
    void PutCString(const char* text) { m_out.PutCString(text); }
    void PutRaw(const void* data, size_t n) { m_out.Append(data, n); }
    void PutBignum1(const BIGNUM* value) { m_out.PutBignum1(value); }
    void PutBignum2(const BIGNUM* value) { m_out.PutBignum2(value); }
    // The packet under construction from its type byte on.
    std::string_view OutgoingPayload() const;
    // Frames the packet into Output(); false when a cipher or MAC failed.
    bool SendPacket();
    SshBuffer& Output() { return m_output; }
    // Overwrites the last packet's clear text (after one that carried a password).
    void WipeOutgoing();

    // Incoming packets.
    void AppendInput(const uint8_t* data, size_t n) { m_input.Append(data, n); }
    size_t BufferedInput() const { return m_input.Length(); }
    // A packet type, kPollNeedMore, kPollConsumed (a control message handled
    // here) or kPollError (see Error() and PeerDisconnected()).
    int PollPacket();
    bool GetByte(uint8_t& value) { return m_in.GetByte(value); }
    bool GetInt(uint32_t& value) { return m_in.GetU32(value); }
    bool GetString(std::string& value) { return m_in.GetString(value); }
    bool GetStringView(std::string_view& value) { return m_in.GetStringView(value); }
    bool GetRaw(void* out, size_t n) { return m_in.Read(out, n); }
    bool GetBignum1(BIGNUM* value) { return m_in.GetBignum1(value); }
    bool GetBignum2(BIGNUM* value) { return m_in.GetBignum2(value); }
    size_t RemainingPayload() const { return m_in.Length(); }
    SshBuffer& Payload() { return m_in; }
    // The current packet from its type byte on.
    std::string_view CurrentPacket() const { return m_current; }
    uint32_t LastReceivedSequence() const { return m_lastReceiveSeq; }

    const std::string& Error() const { return m_error; }
    // What kind of fault Error() describes.
    SshEnd Fault() const { return m_fault; }
    bool PeerDisconnected() const { return m_fault == SshEnd::ServerDisconnect; }
    // The text of the server's DISCONNECT, as it came.
    const std::string& PeerText() const { return m_peerText; }

    // Key changes.
    void SetNewKeys(Direction direction, NewKeys keys);
    bool HasPendingKeys(Direction direction) const { return m_pendingValid[direction]; }
    bool EnableCompression(int level);
    bool StartSsh1Cipher(int cipher, const uint8_t* key, size_t length);

private:
    bool SendSsh1();
    bool SendSsh2();
    int PollSsh1();
    int PollSsh2();
    int Fail(SshEnd fault, std::string text);
    int FinishIncoming(bool inflate);
    int HandleControl(uint8_t type);
    bool ApplyNewKeys(Direction direction);

    bool m_ssh2 = true;
    SshBuffer m_out;
    SshBuffer m_in;
    SshBuffer m_input;
    SshBuffer m_output;
    SshBuffer m_scratch;
    std::string_view m_current;
    CipherState m_cipher[2];
    MacState m_mac[2];
    SshCompression m_compression;
    int m_level = 9;
    bool m_compress[2] = {false, false};
    NewKeys m_pending[2];
    bool m_pendingValid[2] = {false, false};
    uint32_t m_sendSeq = 0;
    uint32_t m_receiveSeq = 0;
    uint32_t m_lastReceiveSeq = 0;
    uint32_t m_packetLength = 0;
    std::string m_error;
    SshEnd m_fault = SshEnd::None;
    std::string m_peerText;
};

} // namespace zelto::ssh
