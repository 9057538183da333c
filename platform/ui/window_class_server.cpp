#include "platform/ui/window_class_server.h"

#include "platform/ui/posted_message.h"

#include <QScreen>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform {

namespace {

// A peer that has not sent its request by then is dropped.
constexpr int kRequestTimeoutMs = 2000;

// With no descriptor to spare, accepting pauses this long.
constexpr int kAcceptPauseMs = 100;

// How far a maximised window's sizing border reaches past its screen.
constexpr int kMaximizedOverhang = 8;

// The rectangle as Windows gives it. There a maximised window's border lies
// past the screen's edges, and callers take a negative left and top for
// "maximised"; window managers here keep the whole frame on the screen.
WindowRect ReportedRect(const QWidget& window)
{
    QRect frame = window.frameGeometry();
    if (window.isMaximized()) {
        if (const QScreen* screen = window.screen())
            frame = screen->geometry().adjusted(-kMaximizedOverhang, -kMaximizedOverhang, kMaximizedOverhang,
                                                kMaximizedOverhang);
    }
    return {frame.left(), frame.top(), frame.left() + frame.width(), frame.top() + frame.height()};
}

int OpenSpare() { return ::open("/dev/null", O_RDONLY | O_CLOEXEC); }

// A non-blocking socket listening on path, or -1 with the reason in *error.
int Listen(const std::string& path, std::string* error)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) {
        if (error)
            *error = "socket path too long";
        return -1;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0
        || ::listen(fd, SOMAXCONN) != 0) {
        if (error)
            *error = "cannot listen on " + path + ": " + std::strerror(errno);
        if (fd >= 0)
            ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

// One accepted connection waiting for its request. It may go from inside
// its own notifier's or timer's signal, so those are deleted later.
struct WindowClassServer::Peer {
    Peer(int socket, WindowClassServer* server) : fd(socket), notifier(new QSocketNotifier(socket, QSocketNotifier::Read)),
                                                   timeout(new QTimer)
    {
        connect(notifier, &QSocketNotifier::activated, server, [server, this] { server->OnPeerReadable(this); });
        timeout->setSingleShot(true);
        connect(timeout, &QTimer::timeout, server, [server, this] { server->DropPeer(this); });
        timeout->start(kRequestTimeoutMs);
    }
    ~Peer()
    {
        // The notifier stops watching before its descriptor closes.
        notifier->setEnabled(false);
        notifier->disconnect();
        notifier->deleteLater();
        timeout->stop();
        timeout->disconnect();
        timeout->deleteLater();
        ::close(fd);
    }
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    int fd;
    QSocketNotifier* notifier;
    QTimer* timeout;
    std::array<uint8_t, kWindowClassRequestSize> request{};
    size_t received = 0;
};

WindowClassServer::WindowClassServer(QWidget* window, std::string className, QObject* parent)
    : QObject(parent), m_window(window), m_className(std::move(className)), m_resume(new QTimer(this))
{
    m_resume->setSingleShot(true);
    connect(m_resume, &QTimer::timeout, this, [this] {
        if (m_acceptNotifier)
            m_acceptNotifier->setEnabled(true);
    });
}

WindowClassServer::~WindowClassServer()
{
    Unregister();
}

bool WindowClassServer::Register(std::string* error)
{
    if (IsRegistered())
        return true;
    const int lock = ClaimWindowClass(m_className, error);
    if (lock < 0)
        return false;
    m_socketPath = WindowClassSocketPath(m_className);
    m_listenFd = Listen(m_socketPath, error);
    if (m_listenFd < 0) {
        ::close(lock);
        return false;
    }
    m_lockFd = lock;
    m_spareFd = OpenSpare();
    m_acceptNotifier = new QSocketNotifier(m_listenFd, QSocketNotifier::Read, this);
    connect(m_acceptNotifier, &QSocketNotifier::activated, this, &WindowClassServer::OnAcceptable);
    return true;
}

void WindowClassServer::Unregister()
{
    if (!IsRegistered())
        return;
    m_peers.clear();
    delete m_acceptNotifier;
    m_acceptNotifier = nullptr;
    m_resume->stop();
    // The socket goes before the lock, so nobody takes a fresh server's
    // socket for a stale one.
    ::unlink(m_socketPath.c_str());
    ::close(m_listenFd);
    m_listenFd = -1;
    if (m_spareFd >= 0)
        ::close(m_spareFd);
    m_spareFd = -1;
    ::close(m_lockFd);
    m_lockFd = -1;
}

void WindowClassServer::OnAcceptable()
{
    for (;;) {
        const int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd >= 0) {
            auto cred = PeerCredentials(fd);
            if (!cred || !IsTrustedPeer(*cred)) {
                ::close(fd);
                continue;
            }
            if (m_peers.size() >= kMaxPeers)
                DropPeer(m_peers.front().get());
            AddPeer(fd);
            continue;
        }
        switch (errno) {
        case EINTR:
        case ECONNABORTED:
        case EPROTO:
            continue;
        case EMFILE:
        case ENFILE:
        case ENOBUFS:
        case ENOMEM:
            if (ShedOneDescriptor())
                continue;
            // Nothing to give up: wait a little rather than spin.
            m_acceptNotifier->setEnabled(false);
            m_resume->start(kAcceptPauseMs);
            return;
        default:   // EAGAIN: all pending peers taken
            return;
        }
    }
}

// Frees a descriptor for the next accept: the oldest idle peer goes, or,
// with none, the spare one lets one pending peer in only to close it.
bool WindowClassServer::ShedOneDescriptor()
{
    if (!m_peers.empty()) {
        DropPeer(m_peers.front().get());
        return true;
    }
    if (m_spareFd < 0) {
        m_spareFd = OpenSpare();
        return false;
    }
    ::close(m_spareFd);
    const int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd >= 0)
        ::close(fd);
    m_spareFd = OpenSpare();
    return fd >= 0;
}

void WindowClassServer::AddPeer(int fd)
{
    m_peers.push_back(std::make_unique<Peer>(fd, this));
    OnPeerReadable(m_peers.back().get());
}

void WindowClassServer::OnPeerReadable(Peer* peer)
{
    for (;;) {
        const ssize_t n = ::recv(peer->fd, peer->request.data() + peer->received,
                                 peer->request.size() - peer->received, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return;
        if (n <= 0) {
            DropPeer(peer);
            return;
        }
        peer->received += static_cast<size_t>(n);
        if (peer->received == peer->request.size())
            break;
    }
    auto request = ParseWindowClassRequest(peer->request.data(), peer->request.size());
    WindowClassReply reply;
    if (request)
        reply = Handle(*request);
    // A reply this small always fits a fresh local socket's buffer.
    const auto answer = EncodeWindowClassReply(reply);
    (void)::send(peer->fd, answer.data(), answer.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    DropPeer(peer);
}

void WindowClassServer::DropPeer(Peer* peer)
{
    for (auto it = m_peers.begin(); it != m_peers.end(); ++it) {
        if (it->get() == peer) {
            m_peers.erase(it);
            return;
        }
    }
}

WindowClassReply WindowClassServer::Handle(const WindowClassRequest& request)
{
    WindowClassReply reply;
    QWidget* window = m_window.data();
    if (!window)
        return reply;
    switch (request.op) {
    case WindowClassOp::PostMessage:
        PostMessage(window, request.message, static_cast<uintptr_t>(request.wParam),
                    static_cast<intptr_t>(request.lParam));
        break;
    case WindowClassOp::ShowWindow:
        if (request.wParam == SW_MAXIMIZE)
            window->showMaximized();
        else
            window->showNormal();
        break;
    case WindowClassOp::BringToFront:
        window->raise();
        window->activateWindow();
        break;
    case WindowClassOp::GetWindowRect:
        reply.rect = ReportedRect(*window);
        break;
    }
    reply.ok = true;
    return reply;
}

} // namespace platform
