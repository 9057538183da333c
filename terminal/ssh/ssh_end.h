#pragma once
// Why an SSH session ended: the owner picks the words the user reads from it.
namespace zelto::ssh {

enum class SshEnd {
    None,
    ShellExit,        // the server closed the shell's channel
    UserChoice,       // the user cancelled the login or refused the host key
    HostKeyChanged,   // the user was warned already
    AuthRefused,      // the user is told by its own message
    ConnectFailed,    // the TCP connection did not come up; see the error code
    ConnectionLost,   // the stream ended under the session
    NoIdentification, // the server never said it speaks SSH
    IdentificationTimeout,
    KeyExchangeTimeout,
    LoginTimeout,
    ServerDisconnect, // the server's own DISCONNECT; its text is the detail
    Identity,         // the server could not prove it holds its host key
    KeyExchange,      // a bad DH value or a failed exchange
    Negotiation,      // no common algorithm; the detail names what
    PacketLength,
    Padding,
    Mac,
    CheckBytes,
    Decompression,
    Protocol,
};

// A step of the session ran out of time.
inline bool IsTimeout(SshEnd end)
{
    return end == SshEnd::IdentificationTimeout || end == SshEnd::KeyExchangeTimeout || end == SshEnd::LoginTimeout;
}

} // namespace zelto::ssh
