#include "terminal/ssh/ssh_engine.h"

#include <algorithm>
#include <cstdio>

#include <openssl/bn.h>
#include <openssl/crypto.h>

#include "terminal/ssh/known_hosts.h"
#include "terminal/ssh/ssh_key.h"
#include "terminal/ssh/ssh_lib_context.h"

namespace zelto::ssh {

namespace {

enum : uint8_t {
    SSH_MSG_DISCONNECT = 1,
    SSH_MSG_IGNORE = 2,
    SSH_MSG_UNIMPLEMENTED = 3,
    SSH_MSG_DEBUG = 4,
    SSH_MSG_SERVICE_REQUEST = 5,
    SSH_MSG_SERVICE_ACCEPT = 6,
    SSH_MSG_EXT_INFO = 7,
    SSH_MSG_KEXINIT = 20,
    SSH_MSG_NEWKEYS = 21,
    SSH_MSG_KEXDH_INIT = 30,
    SSH_MSG_KEXDH_REPLY = 31,
    SSH_MSG_USERAUTH_REQUEST = 50,
    SSH_MSG_USERAUTH_FAILURE = 51,
    SSH_MSG_USERAUTH_SUCCESS = 52,
    SSH_MSG_USERAUTH_BANNER = 53,
    SSH_MSG_USERAUTH_PASSWD_CHANGEREQ = 60,
    SSH_MSG_GLOBAL_REQUEST = 80,
    SSH_MSG_REQUEST_SUCCESS = 81,
    SSH_MSG_REQUEST_FAILURE = 82,
    SSH_MSG_CHANNEL_OPEN = 90,
    SSH_MSG_CHANNEL_OPEN_CONFIRMATION = 91,
    SSH_MSG_CHANNEL_OPEN_FAILURE = 92,
    SSH_MSG_CHANNEL_WINDOW_ADJUST = 93,
    SSH_MSG_CHANNEL_DATA = 94,
    SSH_MSG_CHANNEL_EXTENDED_DATA = 95,
    SSH_MSG_CHANNEL_EOF = 96,
    SSH_MSG_CHANNEL_CLOSE = 97,
    SSH_MSG_CHANNEL_REQUEST = 98,
    SSH_MSG_CHANNEL_SUCCESS = 99,
    SSH_MSG_CHANNEL_FAILURE = 100,
};

constexpr uint8_t SSH1_CMSG_STDIN_DATA = 16;
constexpr uint32_t SSH_DISCONNECT_PROTOCOL_ERROR = 2;
constexpr size_t kMaxIdentificationLine = 1024;
// Lines a server may send before its identification.
constexpr size_t kMaxGreetingLines = 200;
constexpr size_t kMaxDisconnectText = 1023;
// Keeps each data packet well inside what every server accepts.
constexpr size_t kMaxDataChunk = 32768;

// Message numbers this client knows; any other one is answered with UNIMPLEMENTED.
bool KnownMessage(uint8_t type)
{
    switch (type) {
    case SSH_MSG_DISCONNECT: case SSH_MSG_IGNORE: case SSH_MSG_UNIMPLEMENTED: case SSH_MSG_DEBUG:
    case SSH_MSG_SERVICE_REQUEST: case SSH_MSG_SERVICE_ACCEPT: case SSH_MSG_EXT_INFO:
    case SSH_MSG_KEXINIT: case SSH_MSG_NEWKEYS: case SSH_MSG_KEXDH_INIT: case SSH_MSG_KEXDH_REPLY:
    case SSH_MSG_USERAUTH_REQUEST: case SSH_MSG_USERAUTH_FAILURE: case SSH_MSG_USERAUTH_SUCCESS:
    case SSH_MSG_USERAUTH_BANNER: case SSH_MSG_USERAUTH_PASSWD_CHANGEREQ:
    case SSH_MSG_GLOBAL_REQUEST: case SSH_MSG_REQUEST_SUCCESS: case SSH_MSG_REQUEST_FAILURE:
        return true;
    default:
        return type >= SSH_MSG_CHANNEL_OPEN && type <= SSH_MSG_CHANNEL_FAILURE;
    }
}

std::string UnexpectedText(uint8_t type)
{
    char text[48];
    std::snprintf(text, sizeof text, "Unexpected message %u from the server.", type);
    return text;
}

} // namespace

CSshEngine::CSshEngine(CSshEngineEvents& events, SshEngineConfig config)
    : m_events(events), m_config(std::move(config)), m_clientProposal(KexProposal::Client())
{
}

CSshEngine::~CSshEngine()
{
    WipeString(m_password);
}

size_t CSshEngine::PendingSendBytes() const
{
    std::lock_guard lock(m_sendMutex);
    return m_pending.size();
}

void CSshEngine::StartStep(const char* timeoutText, SshEnd timeoutEnd)
{
    m_timeoutText = timeoutText;
    m_timeoutEnd = timeoutEnd;
    m_deadline = timeoutText ? m_config.clock() + m_config.stepTimeout : TimePoint::max();
}

void CSshEngine::Begin()
{
    StartStep("The server sent no SSH identification in time.", SshEnd::IdentificationTimeout);
}

void CSshEngine::Tick()
{
    if (m_closed || m_config.clock() < m_deadline)
        return;
    DisconnectWithMessage(m_timeoutText, m_timeoutEnd);
}

void CSshEngine::TransportReady()
{
    {
        std::lock_guard lock(m_sendMutex);
        FlushPendingLocked();
    }
    NotifySendRoom();
}

void CSshEngine::NotifySendRoom()
{
    if (m_roomReady.exchange(false) && !m_closed && !m_aborted)
        m_events.OnSendRoom();
}

void CSshEngine::Feed(const uint8_t* data, size_t length)
{
    if (m_closed)
        return;
    if (m_state == State::Identification) {
        size_t used = FeedIdentification(data, length);
        if (m_state == State::Identification || m_closed)
            return;
        data += used;
        length -= used;
    }
    {
        std::lock_guard lock(m_sendMutex);
        m_packet.AppendInput(data, length);
    }
    ProcessPackets();
    NotifySendRoom();
}

void CSshEngine::ConnectionLost()
{
    if (m_state == State::Identification)
        CloseConnection("The server sent no SSH identification.", SshEnd::NoIdentification);
    else
        CloseConnection("The connection was closed by the server.", SshEnd::ConnectionLost);
}

size_t CSshEngine::FeedIdentification(const uint8_t* data, size_t length)
{
    size_t i = 0;
    while (i < length) {
        char c = static_cast<char>(data[i++]);
        if (m_identLine.size() < kMaxIdentificationLine)
            m_identLine += c;
        if (c != '\n')
            continue;
        if (m_identLine.compare(0, 4, "SSH-") == 0) {
            IdentificationDone();
            return i;
        }
        // Lines before the identification are the server's own greeting.
        m_identLine.clear();
        if (++m_identLines > kMaxGreetingLines) {
            CloseConnection("The server sent no SSH identification.", SshEnd::NoIdentification);
            return i;
        }
    }
    return i;
}

void CSshEngine::IdentificationDone()
{
    m_serverIdent = m_identLine.substr(0, m_identLine.find_first_of("\r\n"));
    m_identLine.clear();
    std::string rest = m_serverIdent.substr(4);
    m_serverProtocol = rest.substr(0, rest.find('-'));
    bool ssh2 = m_serverProtocol == "1.99" || m_serverProtocol == "2.0";
    m_clientIdent = ssh2 ? kClientVersion2 : kClientVersion1;
    std::string line = m_clientIdent + "\n";
    {
        std::lock_guard lock(m_sendMutex);
        m_packet.SetSsh2(ssh2);
        if (!m_aborted)
            m_events.OnSend(reinterpret_cast<const uint8_t*>(line.data()), line.size());
    }
    m_state = State::KeyExchange;
    StartStep("The key exchange timed out.", SshEnd::KeyExchangeTimeout);
    if (ssh2)
        SendKexInit();
}

void CSshEngine::ProcessPackets()
{
    while (!m_closed) {
        int type;
        {
            std::lock_guard lock(m_sendMutex);
            type = m_packet.PollPacket();
        }
        if (type == CSshPacketLayer::kPollNeedMore)
            return;
        if (type == CSshPacketLayer::kPollConsumed)
            continue;
        if (type == CSshPacketLayer::kPollError) {
            if (m_packet.PeerDisconnected())
                CloseConnection("Disconnected by the server: " + m_packet.Error(), SshEnd::ServerDisconnect,
                                m_packet.PeerText());
            else
                DisconnectWithMessage(m_packet.Error(), m_packet.Fault());
            return;
        }
        Dispatch(static_cast<uint8_t>(type));
        if (m_sendFailed)
            CloseConnection("A packet could not be encrypted.", SshEnd::Protocol);
    }
}

void CSshEngine::Dispatch(uint8_t type)
{
    if (!m_packet.IsSsh2()) {
        DispatchSsh1(type);
        return;
    }
    if (DispatchGeneric(type))
        return;
    if (!KnownMessage(type)) {
        uint32_t sequence = m_packet.LastReceivedSequence();
        Send(SSH_MSG_UNIMPLEMENTED, [&](CSshPacketLayer& p) { p.PutInt(sequence); });
        return;
    }
    DispatchState(type);
}

// Messages that may come at any time and never change the session's state.
bool CSshEngine::DispatchGeneric(uint8_t type)
{
    switch (type) {
    case SSH_MSG_UNIMPLEMENTED:
    case SSH_MSG_EXT_INFO:
        return true;
    case SSH_MSG_GLOBAL_REQUEST: {
        std::string name;
        uint8_t wantReply = 0;
        // Keep-alive probes and host-key announcements: this client takes on none.
        if (m_packet.GetString(name) && m_packet.GetByte(wantReply) && wantReply)
            Send(SSH_MSG_REQUEST_FAILURE, [](CSshPacketLayer&) {});
        return true;
    }
    case SSH_MSG_CHANNEL_REQUEST: {
        if (m_state < State::PtyRequest)
            return false;
        uint32_t recipient = 0;
        std::string name;
        uint8_t wantReply = 0;
        if (m_packet.GetInt(recipient) && m_packet.GetString(name) && m_packet.GetByte(wantReply) && wantReply)
            Send(SSH_MSG_CHANNEL_FAILURE, [&](CSshPacketLayer& p) { p.PutInt(m_channel.remoteNumber); });
        return true;
    }
    case SSH_MSG_CHANNEL_WINDOW_ADJUST: {
        if (m_state < State::PtyRequest)
            return false;
        uint32_t recipient = 0, bytes = 0;
        if (!m_packet.GetInt(recipient) || !m_packet.GetInt(bytes))
            return true;
        std::lock_guard lock(m_sendMutex);
        m_channel.remoteWindow = std::min<uint64_t>(m_channel.remoteWindow + bytes, 0xFFFFFFFFu);
        FlushPendingLocked();
        return true;
    }
    case SSH_MSG_KEXINIT:
        if (m_kex == Kex::None && m_haveSessionId) {
            // The server asks for new keys; ours go first as the exchange needs both.
            SendKexInit();
        }
        if (m_kex != Kex::AwaitKexInit) {
            DisconnectWithMessage("Unexpected key exchange message.");
            return true;
        }
        HandleKexInit();
        return true;
    case SSH_MSG_KEXDH_REPLY:
        if (m_kex != Kex::AwaitDhReply)
            return false;
        HandleKexDhReply();
        return true;
    case SSH_MSG_NEWKEYS:
        if (m_kex != Kex::AwaitNewKeys)
            return false;
        HandleNewKeys();
        return true;
    default:
        return false;
    }
}

void CSshEngine::DispatchState(uint8_t type)
{
    switch (m_state.load()) {
    case State::Identification:
    case State::KeyExchange:
        Unexpected(type);
        return;
    case State::ServiceRequest:
        if (type != SSH_MSG_SERVICE_ACCEPT)
            return Unexpected(type);
        HandleServiceAccept();
        return;
    case State::Authentication:
        HandleAuthReply(type);
        return;
    case State::ChannelOpen: {
        if (type != SSH_MSG_CHANNEL_OPEN_CONFIRMATION)
            return Unexpected(type);
        uint32_t recipient = 0, sender = 0, window = 0, maxPacket = 0;
        if (!m_packet.GetInt(recipient) || !m_packet.GetInt(sender) || !m_packet.GetInt(window)
            || !m_packet.GetInt(maxPacket) || recipient != m_channel.localNumber) {
            CloseConnection("The server opened the wrong channel.", SshEnd::Protocol);
            return;
        }
        {
            std::lock_guard lock(m_sendMutex);
            m_channel.remoteNumber = sender;
            m_channel.remoteWindow = window;
            m_channel.remoteMaxPacket = maxPacket;
        }
        m_state = State::PtyRequest;
        Send(SSH_MSG_CHANNEL_REQUEST, [&](CSshPacketLayer& p) {
            p.PutInt(m_channel.remoteNumber);
            p.PutCString("pty-req");
            p.PutByte(1);
            p.PutCString("vt100");
            p.PutInt(80);
            p.PutInt(24);
            p.PutInt(640);
            p.PutInt(480);
            const uint8_t endOfModes = 0;
            p.PutString(&endOfModes, 1);
        });
        return;
    }
    case State::PtyRequest:
        if (type != SSH_MSG_CHANNEL_SUCCESS)
            return Unexpected(type);
        m_state = State::ShellRequest;
        Send(SSH_MSG_CHANNEL_REQUEST, [&](CSshPacketLayer& p) {
            p.PutInt(m_channel.remoteNumber);
            p.PutString(m_channel.typeName);
            p.PutByte(1);
        });
        return;
    case State::ShellRequest:
        if (type != SSH_MSG_CHANNEL_SUCCESS)
            return Unexpected(type);
        m_state = State::Connected;
        StartStep(nullptr);
        if (!m_aborted)
            m_events.OnConnected();
        {
            std::lock_guard lock(m_sendMutex);
            m_channelReady = true;
            FlushPendingLocked();
        }
        return;
    case State::Connected:
        HandleConnected(type);
        return;
    }
}

void CSshEngine::HandleConnected(uint8_t type)
{
    switch (type) {
    case SSH_MSG_CHANNEL_DATA:
        HandleChannelData(false);
        return;
    case SSH_MSG_CHANNEL_EXTENDED_DATA:
        HandleChannelData(true);
        return;
    case SSH_MSG_CHANNEL_EOF: {
        uint32_t recipient = 0;
        m_packet.GetInt(recipient);
        return;
    }
    case SSH_MSG_CHANNEL_CLOSE: {
        uint32_t recipient = 0;
        m_packet.GetInt(recipient);
        Send(SSH_MSG_CHANNEL_CLOSE, [&](CSshPacketLayer& p) { p.PutInt(m_channel.remoteNumber); });
        DisconnectWithMessage("CHANNEL CLOSE", SshEnd::ShellExit);
        return;
    }
    default:
        // Replies to nothing this client asked, channel successes and the like.
        return;
    }
}

void CSshEngine::HandleChannelData(bool extended)
{
    uint32_t recipient = 0, code = 0;
    std::string_view data;
    if (!m_packet.GetInt(recipient) || (extended && !m_packet.GetInt(code)) || !m_packet.GetStringView(data)) {
        DisconnectWithMessage("Packet integrity error.");
        return;
    }
    if (!extended && !CheckPacketConsumed())
        return;
    // Extended data counts against the window as well; leaving it out would
    // stall a server that writes much to its error stream.
    m_channel.localWindow -= static_cast<int64_t>(data.size());
    if (m_channel.localWindow <= SshChannel::kLocalWindow / 2) {
        // Topped up before it runs dry, so the server never waits a round trip.
        const auto grant = static_cast<uint32_t>(SshChannel::kLocalWindow - std::max<int64_t>(m_channel.localWindow, 0));
        Send(SSH_MSG_CHANNEL_WINDOW_ADJUST, [&](CSshPacketLayer& p) {
            p.PutInt(m_channel.remoteNumber);
            p.PutInt(grant);
        });
        m_channel.localWindow += grant;
    }
    if (!m_aborted && !data.empty())
        m_events.OnData(reinterpret_cast<const uint8_t*>(data.data()), data.size());
}

void CSshEngine::SendKexInit()
{
    std::lock_guard lock(m_sendMutex);
    m_kexInProgress = true;
    SshRandomBytes(m_clientCookie.data(), m_clientCookie.size());
    SendLocked(SSH_MSG_KEXINIT, [&](CSshPacketLayer& p) {
        p.PutRaw(m_clientCookie.data(), m_clientCookie.size());
        for (const auto& list : m_clientProposal.lists)
            p.PutString(list);
        p.PutByte(0);
        p.PutInt(0);
        // The exchange hash covers the payload as sent.
        m_clientKexInit.assign(p.OutgoingPayload());
    });
    m_kex = Kex::AwaitKexInit;
}

void CSshEngine::HandleKexInit()
{
    m_serverKexInit.assign(m_packet.CurrentPacket());
    if (!ParseKexInit(m_packet.Payload(), m_serverProposal, m_serverCookie)) {
        DisconnectWithMessage("Packet integrity error.");
        return;
    }
    KexResult result;
    std::string error;
    if (!ChooseAlgorithms(m_clientProposal, m_serverProposal, result, error)) {
        DisconnectWithMessage("Algorithm negotiation failed: " + error + ".", SshEnd::Negotiation, error);
        return;
    }
    m_result = result;
    m_dh = dh_group_new();
    if (!m_dh) {
        DisconnectWithMessage("Key generation failed.", SshEnd::KeyExchange);
        return;
    }
    Send(SSH_MSG_KEXDH_INIT, [&](CSshPacketLayer& p) { p.PutBignum2(m_dh->PublicValue()); });
    m_kex = Kex::AwaitDhReply;
}

void CSshEngine::HandleKexDhReply()
{
    std::string blob, signature;
    BIGNUM* f = BN_new();
    if (!f || !ParseKexDhReply(m_packet.Payload(), blob, f, signature)) {
        BN_free(f);
        DisconnectWithMessage("Packet integrity error.");
        return;
    }
    if (!dh_pub_check(*m_dh, f)) {
        BN_free(f);
        DisconnectWithMessage("bad server public DH value", SshEnd::KeyExchange);
        return;
    }
    BIGNUM* k = m_dh->SharedSecret(f);
    if (!k) {
        BN_free(f);
        DisconnectWithMessage("Key exchange failed.", SshEnd::KeyExchange);
        return;
    }
    ExchangeHash hash = kex_hash_exchange(m_clientIdent, m_serverIdent, m_clientKexInit, m_serverKexInit, blob,
                                          m_dh->PublicValue(), f, k);
    BN_free(f);
    auto key = DssKeyFromBlob(reinterpret_cast<const uint8_t*>(blob.data()), blob.size());
    if (!key
        || DssVerify(*key, reinterpret_cast<const uint8_t*>(signature.data()), signature.size(), hash.data(),
                     hash.size())
               != 1) {
        BN_clear_free(k);
        DisconnectWithMessage("The server's host key signature did not verify.", SshEnd::Identity);
        return;
    }
    if (!m_haveSessionId) {
        if (!CheckHostKey("ssh-dss", blob)) {
            BN_clear_free(k);
            return;
        }
        m_sessionId = hash;
        m_haveSessionId = true;
        m_hostKeyBlob = blob;
    } else if (blob != m_hostKeyBlob) {
        BN_clear_free(k);
        DisconnectWithMessage("The server changed its host key during the session.", SshEnd::Identity);
        return;
    }
    auto keys = kex_derive_all(m_result.needed, hash, k, m_sessionId);
    BN_clear_free(k);
    m_dh.reset();
    // Letters: IV A/B, key C/D, MAC key E/F for client-to-server and back.
    for (int d = 0; d < 2; ++d) {
        bool send = d == KexResult::SEND;
        CSshPacketLayer::NewKeys nk;
        const auto& enc = m_result.enc[d];
        const auto& mac = m_result.mac[d];
        nk.cipher = enc.cipher;
        nk.iv.assign(keys[send ? 0 : 1].begin(), keys[send ? 0 : 1].begin() + enc.ivLength);
        nk.key.assign(keys[send ? 2 : 3].begin(), keys[send ? 2 : 3].begin() + enc.keyLength);
        nk.macDigest = mac.digest;
        nk.macKey.assign(keys[send ? 4 : 5].begin(), keys[send ? 4 : 5].begin() + mac.keyLength);
        nk.zlib = m_result.comp[d].type == 1;
        std::lock_guard lock(m_sendMutex);
        m_packet.SetNewKeys(send ? CSshPacketLayer::SEND : CSshPacketLayer::RECEIVE, std::move(nk));
    }
    for (auto& v : keys)
        OPENSSL_cleanse(v.data(), v.size());
    m_kex = Kex::AwaitNewKeys;
}

bool CSshEngine::CheckHostKey(const char* keyType, const std::string& blob)
{
    CKnownHosts store(m_config.knownHostsPath);
    std::string fingerprint = CKnownHosts::Fingerprint(blob);
    CKnownHosts::Status status = store.Check(m_config.host, m_config.port, keyType, blob);
    // An SSH-1 answer from a host whose SSH-2 key is known is how an attacker
    // forces the weaker protocol: it counts as a changed key. (No stored key
    // equals an empty one, so Unknown means none is stored.)
    if (!m_packet.IsSsh2() && store.Check(m_config.host, m_config.port, "ssh-dss", {}) != CKnownHosts::Status::Unknown)
        status = CKnownHosts::Status::Changed;
    switch (status) {
    case CKnownHosts::Status::Known:
        return true;
    case CKnownHosts::Status::Changed:
        if (!m_aborted)
            m_events.OnHostKeyChanged(m_config.host, m_config.port, fingerprint);
        DisconnectWithMessage("Host key verification failed.", SshEnd::HostKeyChanged);
        return false;
    case CKnownHosts::Status::Unknown:
        break;
    }
    if (m_aborted || !m_events.OnUnknownHostKey(m_config.host, m_config.port, fingerprint)) {
        DisconnectWithMessage("Host key not accepted.", SshEnd::UserChoice);
        return false;
    }
    store.Add(m_config.host, m_config.port, keyType, blob);
    // The time the user took to answer does not count.
    StartStep("The key exchange timed out.", SshEnd::KeyExchangeTimeout);
    return true;
}

void CSshEngine::HandleNewKeys()
{
    if (!CheckPacketConsumed())
        return;
    bool first = m_state == State::KeyExchange;
    {
        std::lock_guard lock(m_sendMutex);
        SendLocked(SSH_MSG_NEWKEYS, [](CSshPacketLayer&) {});
        m_kexInProgress = false;
        m_kex = Kex::None;
        FlushPendingLocked();
    }
    ++m_keyExchanges;
    if (!first)
        return;
    m_state = State::ServiceRequest;
    StartStep("The server did not answer the login request in time.", SshEnd::LoginTimeout);
    Send(SSH_MSG_SERVICE_REQUEST, [](CSshPacketLayer& p) { p.PutCString("ssh-userauth"); });
}

void CSshEngine::HandleServiceAccept()
{
    std::string service;
    if (m_packet.RemainingPayload() != 0)
        m_packet.GetString(service);
    if (!CheckPacketConsumed())
        return;
    m_state = State::Authentication;
    if (m_aborted)
        return;
    if (!m_events.OnLoginRequest()) {
        DisconnectWithMessage("The user cancelled the login.", SshEnd::UserChoice);
        return;
    }
    if (m_closed)
        return;
    // The time the user spent in the login dialog does not count.
    StartStep("The login timed out.", SshEnd::LoginTimeout);
    std::string user, password;
    {
        std::lock_guard lock(m_sendMutex);
        user = m_user;
        password = std::move(m_password);
        m_password.clear();
    }
    Send(SSH_MSG_USERAUTH_REQUEST, [&](CSshPacketLayer& p) {
        p.PutString(user);
        p.PutCString("ssh-connection");
        p.PutCString("password");
        p.PutByte(0);
        p.PutString(password);
    });
    WipeString(password);
    std::lock_guard lock(m_sendMutex);
    m_packet.WipeOutgoing();
}

void CSshEngine::HandleAuthReply(uint8_t type)
{
    if (type == SSH_MSG_USERAUTH_BANNER) {
        std::string text, language;
        m_packet.GetString(text);
        m_packet.GetString(language);
        if (!m_aborted)
            m_events.OnBanner(text);
        return;
    }
    if (type != SSH_MSG_USERAUTH_SUCCESS) {
        // One attempt per session.
        CloseConnection("The server refused the password.", SshEnd::AuthRefused);
        if (!m_aborted)
            m_events.OnAuthFailed();
        return;
    }
    OpenChannel();
}

void CSshEngine::OpenChannel()
{
    m_channel = SshChannel{};
    m_state = State::ChannelOpen;
    Send(SSH_MSG_CHANNEL_OPEN, [&](CSshPacketLayer& p) {
        p.PutCString("session");
        p.PutInt(m_channel.localNumber);
        p.PutInt(static_cast<uint32_t>(m_channel.localWindow));
        p.PutInt(m_channel.localMaxPacket);
    });
}

void CSshEngine::SetCredentials(const std::string& user, const std::string& password)
{
    std::lock_guard lock(m_sendMutex);
    m_user = user;
    WipeString(m_password);
    m_password = password;
}

size_t CSshEngine::SendData(const uint8_t* data, size_t length)
{
    if (length == 0 || m_closed)
        return length;
    std::lock_guard lock(m_sendMutex);
    size_t taken = 0;
    for (;;) {
        const size_t room = kMaxPendingSend - std::min(m_pending.size(), kMaxPendingSend);
        const size_t piece = std::min(length - taken, room);
        m_pending.append(reinterpret_cast<const char*>(data) + taken, piece);
        taken += piece;
        if (taken == length) {
            FlushPendingLocked();
            return taken;
        }
        // Asked before the flush, so that room it frees is not missed.
        m_roomWanted = true;
        FlushPendingLocked();
        if (!m_roomReady.exchange(false))
            return taken;
    }
}

void CSshEngine::FlushPendingLocked()
{
    if (!m_channelReady || m_kexInProgress || m_closed)
        return;
    if (!m_packet.IsSsh2()) {
        // SSH-1 has no window: the transport's backlog is the only brake.
        size_t sent = 0;
        while (sent < m_pending.size() && !m_events.SendBacklogFull()) {
            const size_t chunk = std::min(m_pending.size() - sent, kMaxDataChunk);
            SendLocked(SSH1_CMSG_STDIN_DATA, [&](CSshPacketLayer& p) { p.PutString(m_pending.data() + sent, chunk); });
            sent += chunk;
        }
        m_pending.erase(0, sent);
        NoteSendRoomLocked();
        return;
    }
    size_t sent = 0;
    while (sent < m_pending.size() && m_channel.remoteWindow > 0 && !m_events.SendBacklogFull()) {
        size_t chunk = std::min({m_pending.size() - sent, static_cast<size_t>(m_channel.remoteWindow),
                                 static_cast<size_t>(m_channel.remoteMaxPacket), kMaxDataChunk});
        if (chunk == 0)
            break;
        SendLocked(SSH_MSG_CHANNEL_DATA, [&](CSshPacketLayer& p) {
            p.PutInt(m_channel.remoteNumber);
            p.PutString(m_pending.data() + sent, chunk);
        });
        m_channel.remoteWindow -= chunk;
        sent += chunk;
    }
    m_pending.erase(0, sent);
    NoteSendRoomLocked();
}

void CSshEngine::NoteSendRoomLocked()
{
    // Half the bound free again: the owner feeds the next piece.
    if (m_roomWanted && m_pending.size() <= kMaxPendingSend / 2) {
        m_roomWanted = false;
        m_roomReady = true;
    }
}

bool CSshEngine::CheckPacketConsumed()
{
    if (m_packet.RemainingPayload() == 0)
        return true;
    DisconnectWithMessage("Packet integrity error.");
    return false;
}

void CSshEngine::Unexpected(uint8_t type)
{
    CloseConnection(UnexpectedText(type), SshEnd::Protocol);
}

void CSshEngine::DisconnectWithMessage(const std::string& text, SshEnd end, const std::string& detail)
{
    if (m_closed)
        return;
    std::string message = text.substr(0, kMaxDisconnectText);
    {
        std::lock_guard lock(m_sendMutex);
        if (m_state != State::Identification) {
            SendLocked(SSH_MSG_DISCONNECT, [&](CSshPacketLayer& p) {
                if (p.IsSsh2())
                    p.PutInt(SSH_DISCONNECT_PROTOCOL_ERROR);
                p.PutString(message);
                if (p.IsSsh2())
                    p.PutCString("");
            });
        }
    }
    CloseConnection(message, end, detail);
}

void CSshEngine::Abort()
{
    m_aborted = true;
    m_closed = true;
}

void CSshEngine::CloseConnection(const std::string& reason, SshEnd end, const std::string& detail)
{
    if (m_closed.exchange(true))
        return;
    m_end = end;
    m_endDetail = detail;
    {
        std::lock_guard lock(m_sendMutex);
        m_pending.clear();
    }
    if (!m_aborted)
        m_events.OnClosed(reason);
}

} // namespace zelto::ssh
