#include "terminal/ui/term_socket.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/ui/posted_message.h"

namespace {

// Ids are never reused, so a late notification never matches a newer socket.
std::atomic<uintptr_t> g_nextSocketId{1};

} // namespace

int WinsockCodeFromSocketError(QAbstractSocket::SocketError error)
{
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError:
        return WSAECONNREFUSED;
    case QAbstractSocket::RemoteHostClosedError:
        return WSAECONNRESET;
    case QAbstractSocket::HostNotFoundError:
        return WSAHOST_NOT_FOUND;
    case QAbstractSocket::SocketTimeoutError:
        return WSAETIMEDOUT;
    case QAbstractSocket::NetworkError:
        return WSAEHOSTUNREACH;
    case QAbstractSocket::SocketAccessError:
    case QAbstractSocket::SocketResourceError:
    case QAbstractSocket::UnsupportedSocketOperationError:
        return WSAENETDOWN;
    case QAbstractSocket::OperationError:
        return WSAECONNABORTED;
    default:
        return WSAEINVAL;
    }
}

int WinsockCodeFromErrno(int error)
{
    switch (error) {
    case ETIMEDOUT: return WSAETIMEDOUT;
    case ECONNREFUSED: return WSAECONNREFUSED;
    case ECONNABORTED: return WSAECONNABORTED;
    case EHOSTUNREACH:
    case ENETUNREACH: return WSAEHOSTUNREACH;
    case ECONNRESET:
    case EPIPE: return WSAECONNRESET;
    case ENETDOWN: return WSAENETDOWN;
    default: return error;
    }
}

std::string SocketErrorText(int code)
{
    switch (code) {
    case WSAETIMEDOUT: return "連線逾時";
    case WSAECONNREFUSED: return "拒絕連線";
    case WSAECONNABORTED: return "連線中止";
    case WSAEHOSTUNREACH: return "無連線路徑";
    case WSAECONNRESET: return "連線中斷";
    case WSAHOST_NOT_FOUND: return "找不到主機";
    case WSAENETDOWN: return "網路系統錯誤";
    default: {
        char text[64];
        std::snprintf(text, sizeof text, "連線失敗: %d", code);
        return text;
    }
    }
}

CTermSocket::CTermSocket(QObject* receiver)
    : m_pReceiver(receiver)
    , m_pSocket(new QTcpSocket(this))
    , m_nId(g_nextSocketId++)
{
    connect(m_pSocket, &QTcpSocket::connected, this, [this] {
        m_bConnected = true;
        // Keys are small writes: each goes out at once.
        m_pSocket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        Post(FD_CONNECT, 0);
    });
    connect(m_pSocket, &QTcpSocket::readyRead, this, [this] { Post(FD_READ, 0); });
    connect(m_pSocket, &QTcpSocket::bytesWritten, this, [this] { OnBytesWritten(); });
    connect(m_pSocket, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) { OnError(error); });
    connect(m_pSocket, &QTcpSocket::disconnected, this, [this] {
        if (!m_bClosePosted) {
            m_bClosePosted = true;
            Post(FD_CLOSE, 0);
        }
    });
}

CTermSocket::~CTermSocket()
{
    Close();
}

void CTermSocket::Connect(const QHostAddress& address, int port)
{
    if (port < 1 || port > 65535) {
        // Reported like any failed connect, after the caller has returned.
        Post(FD_CONNECT, WSAEINVAL);
        return;
    }
    m_pSocket->connectToHost(address, static_cast<quint16>(port));
}

bool CTermSocket::Adopt(int descriptor)
{
    if (!m_pSocket->setSocketDescriptor(descriptor, QAbstractSocket::ConnectedState)) {
        ::close(descriptor);
        return false;
    }
    m_bConnected = true;
    m_pSocket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    return true;
}

void CTermSocket::OnError(QAbstractSocket::SocketError error)
{
    if (m_bClosed || m_bClosePosted)
        return;
    if (!m_bConnected) {
        m_bClosePosted = true;
        Post(FD_CONNECT, WinsockCodeFromSocketError(error));
        return;
    }
    // The host ending the session normally is a close, not a failure.
    m_bClosePosted = true;
    Post(FD_CLOSE, error == QAbstractSocket::RemoteHostClosedError ? 0 : WinsockCodeFromSocketError(error));
}

void CTermSocket::OnBytesWritten()
{
    if (m_bWantWrite && static_cast<size_t>(m_pSocket->bytesToWrite()) < m_nSendWindow) {
        m_bWantWrite = false;
        Post(FD_WRITE, 0);
    }
}

long CTermSocket::Write(const uint8_t* bytes, size_t count)
{
    if (m_bClosed || m_pSocket->state() != QAbstractSocket::ConnectedState)
        return -1;
    const size_t pending = static_cast<size_t>(m_pSocket->bytesToWrite());
    const size_t room = pending < m_nSendWindow ? m_nSendWindow - pending : 0;
    const size_t take = std::min(count, room);
    if (take < count)
        m_bWantWrite = true;
    if (take == 0)
        return 0;
    const qint64 written = m_pSocket->write(reinterpret_cast<const char*>(bytes), static_cast<qint64>(take));
    return written < 0 ? -1 : static_cast<long>(written);
}

size_t CTermSocket::Read(uint8_t* buffer, size_t capacity)
{
    if (m_bClosed)
        return 0;
    const qint64 got = m_pSocket->read(reinterpret_cast<char*>(buffer), static_cast<qint64>(capacity));
    return got > 0 ? static_cast<size_t>(got) : 0;
}

size_t CTermSocket::BytesAvailable() const
{
    return m_bClosed ? 0 : static_cast<size_t>(m_pSocket->bytesAvailable());
}

bool CTermSocket::IsOpen() const
{
    return !m_bClosed && m_pSocket->state() != QAbstractSocket::UnconnectedState;
}

void CTermSocket::Close()
{
    if (m_bClosed)
        return;
    m_bClosed = true;
    m_pSocket->disconnect(this);
    const qintptr fd = m_pSocket->socketDescriptor();
    if (fd >= 0) {
        // Linger off: the close resets the link at once instead of waiting
        // for unsent bytes.
        const linger off{1, 0};
        setsockopt(static_cast<int>(fd), SOL_SOCKET, SO_LINGER, &off, sizeof off);
    }
    m_pSocket->abort();
}

void CTermSocket::Post(int event, int error)
{
    if (!m_bClosed)
        platform::PostMessage(m_pReceiver, WM_ZE_SOCKET_EVENT, m_nId, MakeSocketEventParam(event, error));
}
