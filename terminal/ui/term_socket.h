#pragma once
// The TCP socket of one telnet connection. Its notifications arrive at the
// receiver as posted WM_ZE_SOCKET_EVENT messages, the way asynchronous
// sockets report to their window: wParam is the socket's id, lParam holds
// the event in its low word and a Windows Sockets error code in its high
// word. A receiver drops messages whose id is not its current socket's, so
// a notification that was already queued when a socket went away is harmless.
#include <QAbstractSocket>
#include <QObject>
#include <cstddef>
#include <cstdint>
#include <string>

class QHostAddress;
class QTcpSocket;

inline constexpr uint32_t WM_ZE_SOCKET_EVENT = 3124;

// Socket events, as the low word of the message's lParam.
inline constexpr int FD_READ = 0x01;
inline constexpr int FD_WRITE = 0x02;
inline constexpr int FD_CONNECT = 0x10;
inline constexpr int FD_CLOSE = 0x20;

// The Windows Sockets codes the terminal tells the user about.
inline constexpr int WSAENETDOWN = 10050;
inline constexpr int WSAECONNABORTED = 10053;
inline constexpr int WSAECONNRESET = 10054;
inline constexpr int WSAETIMEDOUT = 10060;
inline constexpr int WSAECONNREFUSED = 10061;
inline constexpr int WSAEHOSTUNREACH = 10065;
inline constexpr int WSAHOST_NOT_FOUND = 11001;
inline constexpr int WSAEINVAL = 10022;

// The Windows Sockets code that stands for a Qt socket error.
int WinsockCodeFromSocketError(QAbstractSocket::SocketError error);
// The Windows Sockets code that stands for an errno of a socket call.
int WinsockCodeFromErrno(int error);
// The text the user is shown for a Windows Sockets code (UTF-8).
std::string SocketErrorText(int code);

inline intptr_t MakeSocketEventParam(int event, int error)
{
    return static_cast<intptr_t>((static_cast<uint32_t>(error) << 16) | static_cast<uint32_t>(event & 0xFFFF));
}

class CTermSocket : public QObject {
public:
    // Bytes the socket may hold unsent before a write would block.
    static constexpr size_t kDefaultSendWindow = 256 * 1024;

    // Notifications go to receiver, which must outlive the posted messages'
    // delivery or be deleted with them (Qt drops them with their receiver).
    explicit CTermSocket(QObject* receiver);
    ~CTermSocket() override;
    CTermSocket(const CTermSocket&) = delete;
    CTermSocket& operator=(const CTermSocket&) = delete;

    uintptr_t Id() const { return m_nId; }

    // Starts connecting; FD_CONNECT (with or without an error) follows.
    void Connect(const QHostAddress& address, int port);
    // Takes over a socket that is connected already (through a proxy);
    // false, with the descriptor closed, when it cannot be used.
    bool Adopt(int descriptor);

    // One non-blocking write: the bytes taken, 0 when the socket would
    // block (FD_WRITE follows once it can take more), -1 on an error.
    long Write(const uint8_t* bytes, size_t count);
    // Up to capacity received bytes; 0 when none are waiting.
    size_t Read(uint8_t* buffer, size_t capacity);
    size_t BytesAvailable() const;

    // Closes at once, dropping what is unsent (linger off), and posts
    // nothing more.
    void Close();
    bool IsOpen() const;

    void SetSendWindow(size_t bytes) { m_nSendWindow = bytes; }

private:
    void Post(int event, int error);
    void OnError(QAbstractSocket::SocketError error);
    void OnBytesWritten();

    QObject* m_pReceiver;
    QTcpSocket* m_pSocket;
    uintptr_t m_nId;
    size_t m_nSendWindow = kDefaultSendWindow;
    bool m_bConnected = false;
    bool m_bClosePosted = false;
    bool m_bWantWrite = false;
    bool m_bClosed = false;
};
