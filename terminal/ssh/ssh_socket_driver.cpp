#include "terminal/ssh/ssh_socket_driver.h"

#include <algorithm>
#include <cerrno>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/tcp_connect.h"

#include "terminal/ssh/ssh_engine.h"

namespace zelto::ssh {

namespace {

constexpr size_t kReceiveSize = 65536;

int PollTimeout(CSshEngine::TimePoint deadline)
{
    // Wake at least once a second, so that a deadline set meanwhile is seen.
    constexpr int kMaxWait = 1000;
    if (deadline == CSshEngine::TimePoint::max())
        return kMaxWait;
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return static_cast<int>(std::clamp<int64_t>(left.count() + 1, 0, kMaxWait));
}

} // namespace

CSshSocketDriver::~CSshSocketDriver()
{
    Close();
}

bool CSshSocketDriver::Connect(uint32_t address, uint16_t port, std::chrono::milliseconds timeout)
{
    Close();
    platform::TcpConnectResult result = platform::ConnectTcp(address, port, timeout, m_wake);
    m_error = result.error;
    m_errorCode = result.errorCode;
    if (result.fd < 0)
        return false;
    m_socket = result.fd;
    return true;
}

bool CSshSocketDriver::Send(const uint8_t* data, size_t length)
{
    std::lock_guard lock(m_outMutex);
    int fd = m_socket;
    if (fd < 0 || m_failed)
        return false;
    const bool idle = m_outStart == m_out.size();
    m_out.append(reinterpret_cast<const char*>(data), length);
    // Written at once when nothing waits before it, whatever the thread;
    // what is left goes out from Run.
    if (idle && !FlushLocked(fd))
        return false;
    if (m_outStart != m_out.size())
        m_wake.Signal();
    return true;
}

bool CSshSocketDriver::FlushLocked(int fd)
{
    while (m_outStart < m_out.size()) {
        ssize_t n = ::send(fd, m_out.data() + m_outStart, m_out.size() - m_outStart, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        if (n <= 0) {
            // A lost packet would break the stream's MACs and sequence
            // numbers: end the connection, so that Run reports it.
            m_failed = true;
            ::shutdown(fd, SHUT_RDWR);
            m_wake.Signal();
            return false;
        }
        m_outStart += static_cast<size_t>(n);
    }
    if (m_outStart == m_out.size()) {
        m_out.clear();
        m_outStart = 0;
    } else if (m_outStart > 65536 && m_outStart * 2 > m_out.size()) {
        m_out.erase(0, m_outStart);
        m_outStart = 0;
    }
    return true;
}

size_t CSshSocketDriver::Backlog() const
{
    std::lock_guard lock(m_outMutex);
    return m_out.size() - m_outStart;
}

void CSshSocketDriver::Run(CSshEngine& engine)
{
    std::string buffer(kReceiveSize, '\0');
    engine.Begin();
    while (!engine.Closed() && !m_stop) {
        int fd = m_socket;
        if (fd < 0)
            break;
        const bool wasFull = BacklogFull();
        pollfd fds[2] = {{fd, static_cast<short>(POLLIN | (Backlog() ? POLLOUT : 0)), 0},
                         {m_wake.Descriptor(), POLLIN, 0}};
        int n = ::poll(fds, 2, PollTimeout(engine.Deadline()));
        if (n < 0 && errno != EINTR) {
            engine.ConnectionLost();
            break;
        }
        if (fds[1].revents)
            m_wake.Clear();
        if (m_stop)
            break;
        if (fds[0].revents & POLLOUT) {
            std::lock_guard lock(m_outMutex);
            FlushLocked(fd);
        }
        if (wasFull && !BacklogFull())
            engine.TransportReady();
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            ssize_t got = ::recv(fd, buffer.data(), buffer.size(), MSG_DONTWAIT);
            if (got < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK))
                continue;
            if (got <= 0) {
                engine.ConnectionLost();
                break;
            }
            engine.Feed(reinterpret_cast<const uint8_t*>(buffer.data()), static_cast<size_t>(got));
        } else if (WriteFailed()) {
            engine.ConnectionLost();
            break;
        }
        engine.Tick();
    }
}

bool CSshSocketDriver::WriteFailed() const
{
    std::lock_guard lock(m_outMutex);
    return m_failed;
}

void CSshSocketDriver::Shutdown()
{
    m_stop = true;
    int fd = m_socket;
    if (fd >= 0)
        ::shutdown(fd, SHUT_RDWR);
    m_wake.Signal();
}

void CSshSocketDriver::Close()
{
    std::lock_guard lock(m_outMutex);
    int fd = m_socket.exchange(-1);
    if (fd >= 0)
        ::close(fd);
    m_out.clear();
    m_outStart = 0;
    m_failed = false;
}

} // namespace zelto::ssh
