#include "terminal/ssh/ssh_socket_driver.h"

#include <cerrno>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "terminal/ssh/ssh_engine.h"

namespace zelto::ssh {

CSshSocketDriver::~CSshSocketDriver()
{
    Close();
}

bool CSshSocketDriver::Connect(uint32_t address, uint16_t port)
{
    Close();
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    linger off{1, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &off, sizeof off);
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_port = htons(port);
    peer.sin_addr.s_addr = address;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&peer), sizeof peer) != 0) {
        ::close(fd);
        return false;
    }
    m_socket = fd;
    return true;
}

bool CSshSocketDriver::Send(const uint8_t* data, size_t length)
{
    int fd = m_socket;
    while (fd >= 0 && length > 0) {
        ssize_t n = ::send(fd, data, length, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A lost packet would break the stream's MACs and sequence numbers:
            // end the connection, so that Run reports it.
            ::shutdown(fd, SHUT_RDWR);
            return false;
        }
        data += n;
        length -= static_cast<size_t>(n);
    }
    return fd >= 0;
}

void CSshSocketDriver::Run(CSshEngine& engine)
{
    uint8_t buffer[8192];
    while (!engine.Closed()) {
        int fd = m_socket;
        if (fd < 0)
            break;
        ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            engine.ConnectionLost();
            break;
        }
        engine.Feed(buffer, static_cast<size_t>(n));
    }
}

void CSshSocketDriver::Shutdown()
{
    int fd = m_socket;
    if (fd >= 0)
        ::shutdown(fd, SHUT_RDWR);
}

void CSshSocketDriver::Close()
{
    int fd = m_socket.exchange(-1);
    if (fd >= 0)
        ::close(fd);
}

} // namespace zelto::ssh
