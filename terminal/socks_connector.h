#pragma once
// The SOCKS 4 and SOCKS 5 (RFC 1928, with the RFC 1929 login) exchange that
// opens a connection to a BBS through a proxy, without a socket: Start gives
// the first bytes for the proxy, Feed takes what the proxy answered (in
// pieces of any size) and gives what goes back, until the connection stands
// or fails. Bytes that follow the proxy's last reply are the host's own and
// wait in Leftover for the telnet layer.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

class CSocksConnector {
public:
    enum class Result { NeedMore, Connected, Failed };
    enum class Failure {
        None,
        CredentialsTooLong, // a user name or password over 255 bytes; nothing was sent
        NoMethod,           // the proxy accepted none of the methods offered
        MethodNotOffered,   // the proxy chose a method that was not offered
        BadLogin,           // the proxy refused the user name and password
        Refused,            // the proxy refused the connection to the host
        BadReply,           // the proxy's answer is not SOCKS
    };

    struct Target {
        int socksType = 5;   // 4, or anything else for 5
        int authType = 0;    // 0 none, 1 user name and password
        std::string user;    // CP950 bytes, as the settings hold them
        std::string password;
        std::array<uint8_t, 4> address{}; // IPv4, network order
        uint16_t port = 23;
    };

    explicit CSocksConnector(Target target);

    // The first request; Failed (with nothing to send) when it cannot be made.
    Result Start(std::string& out);
    // Appends what to send next to out.
    Result Feed(const uint8_t* data, size_t length, std::string& out);

    Failure GetFailure() const { return m_failure; }
    // The text the user is shown for a failure; empty where the caller's
    // own "connection failed" says enough.
    static const char* FailureMessage(Failure failure);
    const std::string& Leftover() const { return m_leftover; }

private:
    enum class Step { Idle, Socks4Reply, MethodReply, LoginReply, ConnectReply, Done };

    Result Fail(Failure failure);
    // Length of the complete reply waiting in m_in, or 0 while it is not.
    size_t ConnectReplyLength() const;
    Result Advance(std::string& out);
    void PutConnectRequest(std::string& out) const;

    Target m_target;
    Step m_step = Step::Idle;
    Failure m_failure = Failure::None;
    uint8_t m_method = 0;
    std::string m_in;
    std::string m_leftover;
};
