#include "terminal/socks_dialer.h"

#include <cerrno>

#include <sys/socket.h>
#include <unistd.h>

#include "platform/tcp_connect.h"

CSocksDialer::Outcome CSocksDialer::Run(uint32_t proxyAddress, uint16_t proxyPort,
                                        const CSocksConnector::Target& target, std::chrono::milliseconds timeout)
{
    Outcome outcome;
    CSocksConnector connector(target);
    std::string out;
    // Nothing goes to the proxy when the request cannot be made.
    if (connector.Start(out) == CSocksConnector::Result::Failed) {
        outcome.failure = connector.GetFailure();
        return outcome;
    }
    platform::TcpConnectResult tcp = platform::ConnectTcp(proxyAddress, proxyPort, timeout, m_stop);
    if (tcp.fd < 0) {
        outcome.timedOut = tcp.timedOut;
        outcome.stopped = tcp.stopped || m_stopped;
        return outcome;
    }
    const auto until = std::chrono::steady_clock::now() + timeout;
    CSocksConnector::Result result = CSocksConnector::Result::NeedMore;
    char buffer[1024];
    while (result == CSocksConnector::Result::NeedMore) {
        if (!out.empty()) {
            if (!platform::WriteAll(tcp.fd, out, until, m_stop))
                break;
            out.clear();
        }
        if (!platform::WaitReadable(tcp.fd, until, m_stop))
            break;
        ssize_t got = ::recv(tcp.fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (got < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK))
            continue;
        if (got <= 0)
            break;
        result = connector.Feed(reinterpret_cast<const uint8_t*>(buffer), static_cast<size_t>(got), out);
    }
    if (result == CSocksConnector::Result::Connected) {
        outcome.fd = tcp.fd;
        outcome.leftover = connector.Leftover();
        return outcome;
    }
    outcome.failure = connector.GetFailure();
    outcome.stopped = m_stopped;
    outcome.timedOut = result == CSocksConnector::Result::NeedMore && !m_stopped
                       && std::chrono::steady_clock::now() >= until;
    ::close(tcp.fd);
    return outcome;
}

void CSocksDialer::Stop()
{
    m_stopped = true;
    m_stop.Signal();
}
