#pragma once
// The serving side of a window class: listens on the class's local socket on
// the UI thread, accepts only peers of our own user, and turns each request
// into a posted message to the window or a call on it.
#include "platform/window_class.h"

#include <QObject>
#include <QPointer>
#include <string>

class QLocalServer;
class QLocalSocket;
class QWidget;

namespace platform {

class WindowClassServer : public QObject {
    Q_OBJECT
public:
    WindowClassServer(QWidget* window, std::string className, QObject* parent = nullptr);
    ~WindowClassServer() override;

    // Starts serving the class; false with the reason in *error when another
    // process serves it or the runtime folder is refused.
    bool Register(std::string* error = nullptr);
    bool IsRegistered() const { return m_lockFd >= 0; }
    const std::string& ClassName() const { return m_className; }

private:
    void OnNewConnection();
    void OnReadyRead(QLocalSocket* socket);
    WindowClassReply Handle(const WindowClassRequest& request);
    void Unregister();

    QPointer<QWidget> m_window;
    std::string m_className;
    QLocalServer* m_server;
    int m_lockFd = -1;
};

} // namespace platform
