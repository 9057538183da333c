// The engine's SSH protocol 1.5 path: the RSA server-key exchange, the
// user name and password, compression, the pseudo-terminal and the shell.
#include "terminal/ssh/ssh_engine.h"

#include <cstdio>
#include <memory>

#include <openssl/bn.h>
#include <openssl/crypto.h>

#include "terminal/ssh/ssh1_kex.h"
#include "terminal/ssh/ssh_lib_context.h"

namespace zelto::ssh {

namespace {

enum : uint8_t {
    SSH1_SMSG_PUBLIC_KEY = 2,
    SSH1_CMSG_SESSION_KEY = 3,
    SSH1_CMSG_USER = 4,
    SSH1_CMSG_AUTH_PASSWORD = 9,
    SSH1_CMSG_REQUEST_PTY = 10,
    SSH1_CMSG_EXEC_SHELL = 12,
    SSH1_SMSG_SUCCESS = 14,
    SSH1_SMSG_FAILURE = 15,
    SSH1_SMSG_STDOUT_DATA = 17,
    SSH1_SMSG_EXITSTATUS = 20,
    SSH1_CMSG_REQUEST_COMPRESSION = 37,
};

constexpr uint8_t kCipher3Des = 3;
constexpr uint32_t kProtocolFlags = 3;
constexpr uint32_t kCompressionLevel = 9;
constexpr size_t kSessionKeyLength = 32;

struct BnFree {
    void operator()(BIGNUM* b) const { BN_clear_free(b); }
};
using Bn = std::unique_ptr<BIGNUM, BnFree>;

std::string TypeText(const char* format, uint8_t type)
{
    char text[96];
    std::snprintf(text, sizeof text, format, type);
    return text;
}

// The known-hosts blob of an SSH-1 host key: its name, exponent and modulus.
std::string Ssh1HostKeyBlob(const BIGNUM* exponent, const BIGNUM* modulus)
{
    SshBuffer b;
    b.PutCString("rsa1");
    b.PutBignum2(exponent);
    b.PutBignum2(modulus);
    return std::string(b.View());
}

} // namespace

void CSshEngine::DispatchSsh1(uint8_t type)
{
    switch (m_ssh1Step) {
    case Ssh1Step::PublicKey:
        if (type != SSH1_SMSG_PUBLIC_KEY)
            return Unexpected(type);
        KeyExchangeSsh1();
        return;
    case Ssh1Step::KeyAccepted:
        if (type != SSH1_SMSG_SUCCESS)
            return Unexpected(type);
        {
            std::lock_guard lock(m_sendMutex);
            m_kexInProgress = false;
        }
        ++m_keyExchanges;
        AuthenticateSsh1();
        return;
    case Ssh1Step::User:
    case Ssh1Step::Password:
        HandleAuthReplySsh1(type);
        return;
    case Ssh1Step::Compression:
    case Ssh1Step::Pty:
        OpenShellSsh1(type);
        return;
    case Ssh1Step::Shell:
        ShellLoopSsh1(type);
        return;
    }
}

void CSshEngine::KeyExchangeSsh1()
{
    uint8_t cookie[8];
    uint32_t serverBits = 0, hostBits = 0, flags = 0, ciphers = 0, auths = 0;
    Bn serverE(BN_new()), serverN(BN_new()), hostE(BN_new()), hostN(BN_new());
    const bool parsed = serverE && serverN && hostE && hostN && m_packet.GetRaw(cookie, sizeof cookie)
                        && m_packet.GetInt(serverBits) && m_packet.GetBignum1(serverE.get())
                        && m_packet.GetBignum1(serverN.get()) && m_packet.GetInt(hostBits)
                        && m_packet.GetBignum1(hostE.get()) && m_packet.GetBignum1(hostN.get())
                        && m_packet.GetInt(flags) && m_packet.GetInt(ciphers) && m_packet.GetInt(auths);
    // Exactly the four numbers and the 28 bytes around them.
    if (!parsed || m_packet.RemainingPayload() != 0) {
        DisconnectWithMessage(TypeText("Packet integrity error. (%d)", SSH1_SMSG_PUBLIC_KEY));
        return;
    }
    if (!CheckHostKey("rsa1", Ssh1HostKeyBlob(hostE.get(), hostN.get())))
        return;

    const Ssh1SessionId sessionId = SessionIdFromKeys(cookie, hostN.get(), serverN.get());
    uint8_t sessionKey[kSessionKeyLength];
    SshRandomBytes(sessionKey, sizeof sessionKey);
    Bn number(BN_new());
    for (size_t i = 0; i < kSessionKeyLength && number; ++i) {
        BN_lshift(number.get(), number.get(), 8);
        BN_add_word(number.get(), i < sessionId.size() ? sessionKey[i] ^ sessionId[i] : sessionKey[i]);
    }
    // The key of the smaller modulus encrypts first; its result must fit the larger.
    const bool serverFirst = BN_cmp(serverN.get(), hostN.get()) < 0;
    const BIGNUM* firstE = serverFirst ? serverE.get() : hostE.get();
    const BIGNUM* firstN = serverFirst ? serverN.get() : hostN.get();
    const BIGNUM* secondE = serverFirst ? hostE.get() : serverE.get();
    const BIGNUM* secondN = serverFirst ? hostN.get() : serverN.get();
    if (!number || !RsaEncryptBignum(number.get(), number.get(), firstE, firstN)
        || !RsaEncryptBignum(number.get(), number.get(), secondE, secondN)) {
        OPENSSL_cleanse(sessionKey, sizeof sessionKey);
        DisconnectWithMessage("The session key could not be encrypted.", SshEnd::KeyExchange);
        return;
    }
    {
        std::lock_guard lock(m_sendMutex);
        SendLocked(SSH1_CMSG_SESSION_KEY, [&](CSshPacketLayer& p) {
            p.PutByte(kCipher3Des);
            p.PutRaw(cookie, sizeof cookie);
            p.PutBignum1(number.get());
            p.PutInt(kProtocolFlags);
        });
        // Everything after the session key is encrypted both ways.
        if (!m_packet.StartSsh1Cipher(SSH_CIPHER_3DES, sessionKey, sizeof sessionKey))
            m_sendFailed = true;
    }
    OPENSSL_cleanse(sessionKey, sizeof sessionKey);
    m_ssh1Step = Ssh1Step::KeyAccepted;
}

void CSshEngine::AuthenticateSsh1()
{
    m_state = State::Authentication;
    if (m_aborted)
        return;
    if (!m_events.OnLoginRequest()) {
        DisconnectWithMessage("The user cancelled the login.", SshEnd::UserChoice);
        return;
    }
    if (m_closed)
        return;
    StartStep("The login timed out.");
    std::string user;
    {
        std::lock_guard lock(m_sendMutex);
        user = m_user;
    }
    Send(SSH1_CMSG_USER, [&](CSshPacketLayer& p) { p.PutString(user); });
    m_ssh1Step = Ssh1Step::User;
}

void CSshEngine::HandleAuthReplySsh1(uint8_t type)
{
    const bool password = m_ssh1Step == Ssh1Step::Password;
    if (type == SSH1_SMSG_SUCCESS) {
        {
            std::lock_guard lock(m_sendMutex);
            WipeString(m_password);
        }
        m_ssh1Step = Ssh1Step::Compression;
        Send(SSH1_CMSG_REQUEST_COMPRESSION, [](CSshPacketLayer& p) { p.PutInt(kCompressionLevel); });
        return;
    }
    if (type != SSH1_SMSG_FAILURE) {
        DisconnectWithMessage(TypeText(password ? "Protocol error: got %d in response to passwd auth"
                                                : "Protocol error: got %d in response to SSH_CMSG_USER",
                                       type));
        return;
    }
    if (password) {
        if (!m_aborted)
            m_events.OnAuthFailed();
        DisconnectWithMessage("ssh1 password auth error", SshEnd::AuthRefused);
        return;
    }
    // The user needs a password.
    std::string secret;
    {
        std::lock_guard lock(m_sendMutex);
        secret = std::move(m_password);
        m_password.clear();
    }
    Send(SSH1_CMSG_AUTH_PASSWORD, [&](CSshPacketLayer& p) { p.PutString(secret); });
    WipeString(secret);
    {
        std::lock_guard lock(m_sendMutex);
        m_packet.WipeOutgoing();
    }
    m_ssh1Step = Ssh1Step::Password;
}

void CSshEngine::OpenShellSsh1(uint8_t type)
{
    if (m_ssh1Step == Ssh1Step::Compression) {
        if (type != SSH1_SMSG_SUCCESS && type != SSH1_SMSG_FAILURE)
            return Unexpected(type);
        std::lock_guard lock(m_sendMutex);
        if (type == SSH1_SMSG_SUCCESS && !m_packet.EnableCompression(kCompressionLevel))
            m_sendFailed = true;
        SendLocked(SSH1_CMSG_REQUEST_PTY, [](CSshPacketLayer& p) {
            p.PutCString("vt100");
            p.PutInt(24);
            p.PutInt(80);
            p.PutInt(0);
            p.PutInt(0);
            p.PutByte(0);
        });
        m_ssh1Step = Ssh1Step::Pty;
        return;
    }
    if (type != SSH1_SMSG_SUCCESS) {
        CloseConnection("The server refused the pseudo-terminal.", SshEnd::Protocol);
        return;
    }
    Send(SSH1_CMSG_EXEC_SHELL, [](CSshPacketLayer&) {});
    m_ssh1Step = Ssh1Step::Shell;
    m_state = State::Connected;
    StartStep(nullptr);
    if (!m_aborted)
        m_events.OnConnected();
    std::lock_guard lock(m_sendMutex);
    m_channelReady = true;
    FlushPendingLocked();
}

void CSshEngine::ShellLoopSsh1(uint8_t type)
{
    switch (type) {
    case SSH1_SMSG_STDOUT_DATA: {
        std::string_view data;
        if (!m_packet.GetStringView(data)) {
            DisconnectWithMessage("Packet integrity error.");
            return;
        }
        if (!CheckPacketConsumed())
            return;
        if (!m_aborted && !data.empty())
            m_events.OnData(reinterpret_cast<const uint8_t*>(data.data()), data.size());
        return;
    }
    case SSH1_SMSG_EXITSTATUS: {
        uint32_t status = 0;
        m_packet.GetInt(status);
        DisconnectWithMessage("SSH1 SHELL CLOSE", SshEnd::ShellExit);
        return;
    }
    default:
        // Standard error and everything else.
        return;
    }
}

} // namespace zelto::ssh
