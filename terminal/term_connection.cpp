#include "terminal/term_connection.h"

#include <utility>

namespace {

// What one call hands the SSH session; it copies each piece once.
constexpr size_t kSshPiece = 64 * 1024;

} // namespace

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
    m_feed.Append(bytes, count);
    Pump();
    return true;
}

bool CTermConnection::Send(std::string&& bytes)
{
    m_feed.Append(std::move(bytes));
    Pump();
    return true;
}

void CTermConnection::Pump()
{
    if (m_bSsh)
        FeedSsh();
    else
        OnSend();
}

void CTermConnection::OnSend()
{
    if (m_bSsh || m_bClosed)
        return;
    for (;;) {
        TopUpQueue();
        const size_t length = m_queue.GetLength();
        if (length == 0)
            return;
        const long sent = m_link.WriteSocket(m_queue.Data(), length);
        if (sent < 0) {
            // This object is gone once the view has handled the failure.
            m_link.OnSendFailed();
            return;
        }
        m_queue.Consume(static_cast<size_t>(sent));
        // A short write means the socket is full: FD_WRITE brings the rest.
        if (static_cast<size_t>(sent) < length || m_feed.Empty())
            return;
    }
}

void CTermConnection::TopUpQueue()
{
    const size_t queued = m_queue.GetLength();
    if (queued >= kQueueLimit || m_feed.Empty())
        return;
    const std::string_view piece = m_feed.Front(kQueueLimit - queued);
    m_queue.Append(reinterpret_cast<const uint8_t*>(piece.data()), piece.size());
    m_feed.Consume(piece.size());
}

void CTermConnection::OnSendRoom()
{
    if (m_bSsh)
        FeedSsh();
}

void CTermConnection::FeedSsh()
{
    while (!m_bClosed && !m_feed.Empty()) {
        const std::string_view piece = m_feed.Front(kSshPiece);
        const size_t taken = m_link.SendSsh(reinterpret_cast<const uint8_t*>(piece.data()), piece.size());
        m_feed.Consume(taken);
        if (taken < piece.size())
            return;
    }
}

void CTermConnection::Close()
{
    if (m_bClosed)
        return;
    m_bClosed = true;
    m_link.CloseLink(m_bSsh);
}
