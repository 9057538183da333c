#include "terminal/ui/term_socket_connection.h"

#include <utility>

#include "terminal/ui/term_socket.h"

CTermSocketConnection::CTermSocketConnection(std::unique_ptr<CTermSocket> socket, std::function<void()> onSendFailed)
    : m_pSocket(std::move(socket))
    , m_onSendFailed(std::move(onSendFailed))
    , m_connection(*this)
{
}

CTermSocketConnection::~CTermSocketConnection() = default;

long CTermSocketConnection::WriteSocket(const uint8_t* bytes, size_t count)
{
    // After a failure nothing more is written; the view is about to disconnect.
    if (m_bFailed)
        return 0;
    return m_pSocket->Write(bytes, count);
}

void CTermSocketConnection::OnSendFailed()
{
    if (m_bFailed)
        return;
    m_bFailed = true;
    m_onSendFailed();
}

void CTermSocketConnection::CloseLink(bool)
{
    m_pSocket->Close();
}
