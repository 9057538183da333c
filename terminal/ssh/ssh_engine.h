#pragma once
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "terminal/ssh/dh_group.h"
#include "terminal/ssh/kex_proposal.h"
#include "terminal/ssh/kex_result.h"
#include "terminal/ssh/ssh_channel.h"
#include "terminal/ssh/ssh_engine_events.h"
#include "terminal/ssh/ssh_kex.h"
#include "terminal/ssh/ssh_packet_layer.h"

namespace zelto::ssh {

struct SshEngineConfig {
    std::string host;           // names the known-hosts entry
    uint16_t port = 22;         // likewise
    std::string knownHostsPath; // empty: nothing is remembered
};

// One SSH client connection without sockets: Feed takes what the server sent,
// CSshEngineEvents::OnSend gives what goes back, the other events report
// progress. Feed, ConnectionLost and the event calls belong to one thread at a
// time (the session's); SendData, SetCredentials, DisconnectWithMessage and
// Abort may come from any thread.
class CSshEngine {
public:
    static constexpr const char* kClientVersion2 = "SSH-2.0-2.0.12";
    static constexpr const char* kClientVersion1 = "SSH-1.5-2.0.12";

    CSshEngine(CSshEngineEvents& events, SshEngineConfig config);
    ~CSshEngine();
    CSshEngine(const CSshEngine&) = delete;
    CSshEngine& operator=(const CSshEngine&) = delete;

    void Feed(const uint8_t* data, size_t length);
    // The connection ended under the engine (end of stream or a receive error).
    void ConnectionLost();

    void SetCredentials(const std::string& user, const std::string& password);
    // Typed or pasted bytes for the shell. What the server's window does not
    // take yet waits and goes out as the window opens.
    void SendData(const uint8_t* data, size_t length);
    // Tells the server why (at most 1023 characters) and closes.
    void DisconnectWithMessage(const std::string& text);
    // Stops the session: nothing more reaches the owner.
    void Abort();

    bool Closed() const { return m_closed; }
    bool Connected() const { return m_state == State::Connected && !m_closed; }
    bool IsSsh2() const { return m_packet.IsSsh2(); }
    const std::string& ServerProtocolVersion() const { return m_serverProtocol; }
    const std::string& ServerIdentification() const { return m_serverIdent; }
    const std::string& ClientIdentification() const { return m_clientIdent; }
    const KexResult& Algorithms() const { return m_result; }
    size_t PendingSendBytes() const;
    // Completed key exchanges, the first one included.
    int KeyExchangeCount() const { return m_keyExchanges; }

private:
    enum class State {
        Identification,
        KeyExchange,
        ServiceRequest,
        Authentication,
        ChannelOpen,
        PtyRequest,
        ShellRequest,
        Connected,
    };
    enum class Kex { None, AwaitKexInit, AwaitDhReply, AwaitNewKeys };

    size_t FeedIdentification(const uint8_t* data, size_t length);
    void IdentificationDone();
    void ProcessPackets();
    void Dispatch(uint8_t type);
    bool DispatchGeneric(uint8_t type);
    void DispatchState(uint8_t type);
    void HandleConnected(uint8_t type);

    void SendKexInit();
    void HandleKexInit();
    void HandleKexDhReply();
    void HandleNewKeys();
    bool CheckHostKey(const std::string& blob);

    void HandleServiceAccept();
    void HandleAuthReply(uint8_t type);
    void OpenChannel();
    void HandleChannelData(bool extended);
    void FlushPendingLocked();

    template <typename Build>
    void Send(uint8_t type, Build&& build);
    template <typename Build>
    void SendLocked(uint8_t type, Build&& build);
    bool CheckPacketConsumed();
    void Unexpected(uint8_t type);
    void CloseConnection(const std::string& reason);

    CSshEngineEvents& m_events;
    SshEngineConfig m_config;
    mutable std::mutex m_sendMutex;
    CSshPacketLayer m_packet;
    std::atomic<State> m_state{State::Identification};
    Kex m_kex = Kex::None;
    std::atomic<bool> m_closed{false};
    std::atomic<bool> m_aborted{false};
    std::atomic<bool> m_sendFailed{false};
    std::atomic<int> m_keyExchanges{0};

    std::string m_identLine;
    std::string m_serverIdent;
    std::string m_clientIdent;
    std::string m_serverProtocol;

    KexProposal m_clientProposal;
    KexProposal m_serverProposal;
    std::array<unsigned char, 16> m_clientCookie{};
    std::array<unsigned char, 16> m_serverCookie{};
    std::string m_clientKexInit;
    std::string m_serverKexInit;
    std::unique_ptr<DhGroup> m_dh;
    KexResult m_result;
    ExchangeHash m_sessionId{};
    bool m_haveSessionId = false;
    std::string m_hostKeyBlob;

    std::string m_user;
    std::string m_password;

    SshChannel m_channel;
    bool m_kexInProgress = true;
    bool m_channelReady = false;
    std::string m_pending;
};

} // namespace zelto::ssh
