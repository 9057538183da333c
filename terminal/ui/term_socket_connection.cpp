#include "terminal/ui/term_socket_connection.h"

#include <utility>

#include "terminal/ui/term_socket.h"

CTermSocketConnection::CTermSocketConnection(std::unique_ptr<CTermSocket> socket, std::function<void()> onSendFailed)
    : m_pSocket(std::move(socket))
    , m_onSendFailed(std::move(onSendFailed))
    , m_connection(*this)
{
}

CTermSocketConnection::CTermSocketConnection(std::function<size_t(const uint8_t*, size_t)> sshSend)
    : m_sshSend(std::move(sshSend))
    , m_connection(*this)
{
    m_connection.SetSsh(true);
}

CTermSocketConnection::~CTermSocketConnection() = default;

size_t CTermSocketConnection::SendSsh(const uint8_t* bytes, size_t count)
{
    return m_sshSend ? m_sshSend(bytes, count) : count;
}

long CTermSocketConnection::WriteSocket(const uint8_t* bytes, size_t count)
{
    // After a failure nothing more is written; the view is about to disconnect.
    if (m_bFailed || !m_pSocket)
        return 0;
    return m_pSocket->Write(bytes, count);
}

void CTermSocketConnection::OnSendFailed()
{
    if (m_bFailed)
        return;
    m_bFailed = true;
    if (m_onSendFailed)
        m_onSendFailed();
}

void CTermSocketConnection::CloseLink(bool)
{
    // The view stops an SSH session itself once the connection is gone.
    if (m_pSocket)
        m_pSocket->Close();
}
