#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "terminal/ssh/dh_group.h"
#include "terminal/ssh/kex_proposal.h"
#include "terminal/ssh/ssh_kex.h"
#include "terminal/ssh/ssh_packet_layer.h"

namespace zelto::ssh::test {

// The server side of an SSH-2 session in memory, built on the client's own
// packet layer and key-exchange pieces, for driving the engine without a
// network. It answers the key exchange, one password and one session channel.
class SshFakeServer {
public:
    struct Options {
        std::string ident = "SSH-2.0-FakeServer_1.0";
        KexProposal proposal = DefaultProposal();
        std::string password = "secret";
        std::string banner;              // sent before the answer when not empty
        uint32_t window = 1u << 20;      // the channel window granted to the client
        uint32_t maxPacket = 32768;
        // How the server cheats, if it does.
        enum class Fault { None, BadSignature, BadDhValue, UncompressedAfterZlib } fault = Fault::None;
    };
    static KexProposal DefaultProposal();

    explicit SshFakeServer(Options options);

    // Identification line the server opens with.
    std::string Greeting() const { return m_options.ident + "\r\n"; }
    void Receive(std::string_view bytes);
    std::string TakeOutput();

    // Sends one packet built by the function.
    void Send(uint8_t type, const std::function<void(CSshPacketLayer&)>& build);
    void SendChannelData(std::string_view data, bool extended = false);
    void StartRekey();

    const std::string& HostKeyBlob() const { return m_hostKey; }
    bool Failed() const { return !m_failure.empty(); }
    const std::string& Failure() const { return m_failure; }

    // A channel request as the client sent it; the bytes after want-reply are kept whole.
    struct ChannelRequest {
        uint32_t recipient = 0;
        std::string name;
        uint8_t wantReply = 0;
        std::string rest;
    };

    // What the client sent.
    std::vector<uint8_t> types;
    std::string channelType;
    uint32_t channelWindow = 0;
    uint32_t channelMaxPacket = 0;
    std::vector<ChannelRequest> requests;
    std::string user;
    std::string password;
    std::string channelData;
    std::vector<uint32_t> windowAdjusts;
    std::vector<uint32_t> dataPacketSizes;
    std::vector<uint32_t> unimplemented;
    std::string disconnectText;
    int rekeys = 0;
    int newKeys = 0;
    uint32_t clientChannel = 0;
    // The server's own number for the channel.
    static constexpr uint32_t kServerChannel = 7;

private:
    void Handle(uint8_t type);
    void SendKexInit();

    Options m_options;
    CSshPacketLayer m_packet;
    bool m_identSeen = false;
    std::string m_identBuffer;
    std::string m_clientIdent;
    std::string m_clientKexInit;
    std::string m_serverKexInit;
    bool m_kexInitSent = false;
    std::string m_hostKey;
    ExchangeHash m_sessionId{};
    bool m_haveSessionId = false;
    std::string m_failure;
};

} // namespace zelto::ssh::test
