#pragma once
#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "terminal/ssh/dh_group.h"
#include "terminal/ssh/kex_proposal.h"
#include "terminal/ssh/kex_result.h"
#include "terminal/ssh/ssh_channel.h"
#include "terminal/ssh/ssh_end.h"
#include "terminal/ssh/ssh_engine_events.h"
#include "terminal/ssh/ssh_kex.h"
#include "terminal/ssh/ssh_packet_layer.h"

namespace zelto::ssh {

struct SshEngineConfig {
    std::string host;           // names the known-hosts entry
    uint16_t port = 22;         // likewise
    std::string knownHostsPath; // empty: nothing is remembered
    // Bound of each step before the shell: the identification, the key
    // exchange, the service request and the login once the user answered.
    std::chrono::milliseconds stepTimeout{30000};
    std::function<std::chrono::steady_clock::time_point()> clock = [] { return std::chrono::steady_clock::now(); };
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

    using TimePoint = std::chrono::steady_clock::time_point;

    // The connection is up: the identification's time starts.
    void Begin();
    void Feed(const uint8_t* data, size_t length);
    // Ends the session with a message when the step under way has run out
    // of time; the owner calls it by Deadline().
    void Tick();
    // When the step under way runs out; TimePoint::max() when none is timed.
    TimePoint Deadline() const { return m_deadline; }
    // The transport took its backlog: shell data that waited goes out.
    void TransportReady();
    // The connection ended under the engine (end of stream or a receive error).
    void ConnectionLost();

    void SetCredentials(const std::string& user, const std::string& password);
    // Typed or pasted bytes for the shell: the count taken. What the
    // server's window does not take yet waits and goes out as the window
    // opens, up to kMaxPendingSend; past that the rest is left to the
    // caller, and CSshEngineEvents::OnSendRoom tells when to offer it again.
    size_t SendData(const uint8_t* data, size_t length);
    static constexpr size_t kMaxPendingSend = 1024 * 1024;
    // Tells the server why (at most 1023 characters) and closes.
    void DisconnectWithMessage(const std::string& text, SshEnd end = SshEnd::Protocol,
                               const std::string& detail = {});
    // Stops the session: nothing more reaches the owner.
    void Abort();

    bool Closed() const { return m_closed; }
    // The session ended because a step ran out of time.
    bool TimedOut() const { return IsTimeout(m_end); }
    // Why the session ended, once Closed(); the detail is the server's own
    // text, or what could not be agreed on.
    SshEnd EndCause() const { return m_end; }
    const std::string& EndDetail() const { return m_endDetail; }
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
    // What an SSH-1 session waits for.
    enum class Ssh1Step { PublicKey, KeyAccepted, User, Password, Compression, Pty, Shell };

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
    bool CheckHostKey(const char* keyType, const std::string& blob);

    // SSH-1, in ssh_engine_ssh1.cpp.
    void DispatchSsh1(uint8_t type);
    void KeyExchangeSsh1();
    void AuthenticateSsh1();
    void HandleAuthReplySsh1(uint8_t type);
    void OpenShellSsh1(uint8_t type);
    void ShellLoopSsh1(uint8_t type);

    void HandleServiceAccept();
    void HandleAuthReply(uint8_t type);
    void OpenChannel();
    void HandleChannelData(bool extended);
    void FlushPendingLocked();
    void NoteSendRoomLocked();
    void NotifySendRoom();

    template <typename Build>
    void Send(uint8_t type, Build&& build);
    template <typename Build>
    void SendLocked(uint8_t type, Build&& build);
    bool CheckPacketConsumed();
    void Unexpected(uint8_t type);
    void CloseConnection(const std::string& reason, SshEnd end, const std::string& detail = {});
    void StartStep(const char* timeoutText, SshEnd timeoutEnd = SshEnd::None);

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

    TimePoint m_deadline = TimePoint::max();
    const char* m_timeoutText = "";
    SshEnd m_timeoutEnd = SshEnd::None;
    SshEnd m_end = SshEnd::None;
    std::string m_endDetail;
    std::string m_identLine;
    size_t m_identLines = 0;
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
    Ssh1Step m_ssh1Step = Ssh1Step::PublicKey;

    std::string m_user;
    std::string m_password;

    SshChannel m_channel;
    bool m_kexInProgress = true;
    bool m_channelReady = false;
    std::string m_pending;
    // The owner was refused bytes and waits to hear of room (send lock).
    bool m_roomWanted = false;
    std::atomic<bool> m_roomReady{false};
};

// Builds one packet under the send lock and hands it to the owner.
template <typename Build>
void CSshEngine::Send(uint8_t type, Build&& build)
{
    std::lock_guard lock(m_sendMutex);
    SendLocked(type, build);
}

template <typename Build>
void CSshEngine::SendLocked(uint8_t type, Build&& build)
{
    m_packet.StartPacket(type);
    build(m_packet);
    bool ok = m_packet.SendPacket();
    SshBuffer& out = m_packet.Output();
    if (!ok)
        m_sendFailed = true;
    else if (!m_aborted)
        m_events.OnSend(out.Data(), out.Length());
    out.Clear();
}

} // namespace zelto::ssh
