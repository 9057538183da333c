#include "terminal/term_connection.h"

CTermConnection::CTermConnection(Link& link)
    : m_link(link)
{
}

CTermConnection::~CTermConnection()
{
    Close();
}

bool CTermConnection::Send(const uint8_t* bytes, size_t count)
{
    if (m_bSsh) {
        m_link.SendSsh(bytes, count);
        return true;
    }
    m_queue.Append(bytes, count);
    OnSend();
    return true;
}

void CTermConnection::OnSend()
{
    if (m_bSsh || m_bClosed || m_queue.GetLength() == 0)
        return;
    const long sent = m_link.WriteSocket(m_queue.Data(), m_queue.GetLength());
    if (sent < 0) {
        // This object is gone once the view has handled the failure.
        m_link.OnSendFailed();
        return;
    }
    m_queue.Consume(static_cast<size_t>(sent));
}

void CTermConnection::Close()
{
    if (m_bClosed)
        return;
    m_bClosed = true;
    m_link.CloseLink(m_bSsh);
}
