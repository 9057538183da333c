#pragma once
// Runs the SOCKS exchange on a real socket for a worker thread: connects to
// the proxy, negotiates and hands back the connected socket. Every wait is
// bounded, and Stop ends a run at once from another thread.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>

#include "platform/wake_event.h"
#include "terminal/socks_connector.h"

class CSocksDialer {
public:
    struct Outcome {
        int fd = -1; // the socket to the host through the proxy; the caller owns it
        CSocksConnector::Failure failure = CSocksConnector::Failure::None;
        bool timedOut = false;
        bool stopped = false;
        std::string leftover; // the host's first bytes, read with the proxy's reply
    };

    // proxyAddress: IPv4, network byte order.
    Outcome Run(uint32_t proxyAddress, uint16_t proxyPort, const CSocksConnector::Target& target,
                std::chrono::milliseconds timeout);
    void Stop();

private:
    platform::WakeEvent m_stop;
    std::atomic<bool> m_stopped{false};
};
