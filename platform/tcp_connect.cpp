#include "platform/tcp_connect.h"

#include <algorithm>
#include <cerrno>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/wake_event.h"

namespace platform {

namespace {

enum class Wait { Ready, TimedOut, Stopped, Error };

Wait WaitFor(int fd, short events, std::chrono::steady_clock::time_point until, const WakeEvent& stop)
{
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return Wait::TimedOut;
        pollfd fds[2] = {{fd, events, 0}, {stop.Descriptor(), POLLIN, 0}};
        int n = ::poll(fds, 2, static_cast<int>(std::min<int64_t>(left.count() + 1, 60000)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return Wait::Error;
        if (fds[1].revents)
            return Wait::Stopped;
        if (fds[0].revents)
            return Wait::Ready;
    }
}

} // namespace

TcpConnectResult ConnectTcp(uint32_t address, uint16_t port, std::chrono::milliseconds timeout, const WakeEvent& stop)
{
    TcpConnectResult result;
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        result.error = "No socket could be made.";
        result.errorCode = errno;
        return result;
    }
    const linger off{1, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &off, sizeof off);
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_port = htons(port);
    peer.sin_addr.s_addr = address;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&peer), sizeof peer) == 0) {
        result.fd = fd;
        return result;
    }
    result.errorCode = errno;
    if (errno == EINPROGRESS) {
        switch (WaitFor(fd, POLLOUT, std::chrono::steady_clock::now() + timeout, stop)) {
        case Wait::Ready: {
            int error = 0;
            socklen_t size = sizeof error;
            ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size);
            if (error == 0) {
                result.fd = fd;
                return result;
            }
            result.errorCode = error;
            break;
        }
        case Wait::TimedOut:
            result.timedOut = true;
            result.errorCode = ETIMEDOUT;
            result.error = "The connection timed out.";
            break;
        case Wait::Stopped:
            result.stopped = true;
            break;
        case Wait::Error:
            break;
        }
    }
    if (result.error.empty())
        result.error = "The connection failed.";
    ::close(fd);
    return result;
}

bool WaitReadable(int fd, std::chrono::steady_clock::time_point until, const WakeEvent& stop)
{
    return WaitFor(fd, POLLIN, until, stop) == Wait::Ready;
}

bool WriteAll(int fd, const std::string& data, std::chrono::steady_clock::time_point until, const WakeEvent& stop)
{
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::send(fd, data.data() + done, data.size() - done, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (WaitFor(fd, POLLOUT, until, stop) != Wait::Ready)
                return false;
            continue;
        }
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

} // namespace platform
