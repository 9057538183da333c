#pragma once
// A connection of a terminal view: the connection object with its send
// queue, and the socket it owns (telnet) or the SSH session's sender. Once
// the view has handed its socket over, this object is the socket's only
// owner, and destroying it closes the socket.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "terminal/term_connection.h"

class CTermSocket;

class CTermSocketConnection : public CTermConnection::Link {
public:
    // onSendFailed runs inside a failing send; it must not destroy this
    // object there, only arrange for the view to disconnect afterwards.
    CTermSocketConnection(std::unique_ptr<CTermSocket> socket, std::function<void()> onSendFailed);
    // An SSH connection: the bytes go to sshSend, which gives the count the
    // session took.
    explicit CTermSocketConnection(std::function<size_t(const uint8_t*, size_t)> sshSend);
    ~CTermSocketConnection() override;
    CTermSocketConnection(const CTermSocketConnection&) = delete;
    CTermSocketConnection& operator=(const CTermSocketConnection&) = delete;

    CTermConnection& Connection() { return m_connection; }
    // Null for an SSH connection.
    CTermSocket* Socket() { return m_pSocket.get(); }

    long WriteSocket(const uint8_t* bytes, size_t count) override;
    size_t SendSsh(const uint8_t* bytes, size_t count) override;
    void OnSendFailed() override;
    void CloseLink(bool ssh) override;

private:
    std::unique_ptr<CTermSocket> m_pSocket;
    std::function<size_t(const uint8_t*, size_t)> m_sshSend;
    std::function<void()> m_onSendFailed;
    bool m_bFailed = false;
    // Last, so that it is destroyed (and closes) while the socket exists.
    CTermConnection m_connection;
};
