#pragma once
// The serving side of a window class: listens on the class's local socket on
// the UI thread, accepts only peers of our own user, and turns each request
// into a posted message to the window or a call on it. A flood of
// connections, even one that uses up the process's descriptors, never stops
// it listening: idle peers are bounded in number and the oldest give way.
#include "platform/window_class.h"

#include <QObject>
#include <QPointer>
#include <array>
#include <list>
#include <memory>
#include <string>

class QSocketNotifier;
class QTimer;
class QWidget;

namespace platform {

class WindowClassServer : public QObject {
    Q_OBJECT
public:
    // At most this many peers wait for their request at a time.
    static constexpr size_t kMaxPeers = 64;

    WindowClassServer(QWidget* window, std::string className, QObject* parent = nullptr);
    ~WindowClassServer() override;

    // Starts serving the class; false with the reason in *error when another
    // process serves it or the runtime folder is refused.
    bool Register(std::string* error = nullptr);
    bool IsRegistered() const { return m_lockFd >= 0; }
    const std::string& ClassName() const { return m_className; }

private:
    struct Peer;

    void OnAcceptable();
    bool ShedOneDescriptor();
    void AddPeer(int fd);
    void OnPeerReadable(Peer* peer);
    void DropPeer(Peer* peer);
    WindowClassReply Handle(const WindowClassRequest& request);
    void Unregister();

    QPointer<QWidget> m_window;
    std::string m_className;
    std::string m_socketPath;
    int m_lockFd = -1;
    int m_listenFd = -1;
    int m_spareFd = -1;   // given up to accept and close a peer when none are left
    QSocketNotifier* m_acceptNotifier = nullptr;
    QTimer* m_resume = nullptr;   // listens again after a pause for descriptors
    std::list<std::unique_ptr<Peer>> m_peers;   // oldest first
};

} // namespace platform
