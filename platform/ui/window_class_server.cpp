#include "platform/ui/window_class_server.h"

#include "platform/ui/posted_message.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <unistd.h>

namespace platform {

namespace {

// A peer that has not sent its request by then is dropped.
constexpr int kRequestTimeoutMs = 2000;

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

} // namespace

WindowClassServer::WindowClassServer(QWidget* window, std::string className, QObject* parent)
    : QObject(parent), m_window(window), m_className(std::move(className)), m_server(new QLocalServer(this))
{
    connect(m_server, &QLocalServer::newConnection, this, &WindowClassServer::OnNewConnection);
}

WindowClassServer::~WindowClassServer()
{
    Unregister();
}

bool WindowClassServer::Register(std::string* error)
{
    if (IsRegistered())
        return true;
    int lock = ClaimWindowClass(m_className, error);
    if (lock < 0)
        return false;
    QString path = QString::fromStdString(WindowClassSocketPath(m_className));
    if (!m_server->listen(path)) {
        if (error)
            *error = m_server->errorString().toStdString();
        ::close(lock);
        return false;
    }
    m_lockFd = lock;
    return true;
}

void WindowClassServer::Unregister()
{
    if (!IsRegistered())
        return;
    // The socket goes before the lock, so nobody takes a fresh server's
    // socket for a stale one.
    m_server->close();
    ::close(m_lockFd);
    m_lockFd = -1;
}

void WindowClassServer::OnNewConnection()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        auto cred = PeerCredentials(static_cast<int>(socket->socketDescriptor()));
        if (!cred || !IsTrustedPeer(*cred)) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { OnReadyRead(socket); });
        QTimer::singleShot(kRequestTimeoutMs, socket, [socket] { socket->abort(); });
        OnReadyRead(socket);
    }
}

void WindowClassServer::OnReadyRead(QLocalSocket* socket)
{
    if (socket->bytesAvailable() < static_cast<qint64>(kWindowClassRequestSize))
        return;
    disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
    QByteArray bytes = socket->readAll();
    auto request = ParseWindowClassRequest(reinterpret_cast<const uint8_t*>(bytes.constData()),
                                           static_cast<size_t>(bytes.size()));
    WindowClassReply reply;
    if (request)
        reply = Handle(*request);
    auto answer = EncodeWindowClassReply(reply);
    socket->write(reinterpret_cast<const char*>(answer.data()), static_cast<qint64>(answer.size()));
    socket->disconnectFromServer();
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
