#pragma once
// Opens a TCP connection for a worker thread without ever blocking longer
// than asked: the socket is non-blocking, closing it resets the link
// (linger 0) and small writes go out at once (no Nagle delay), as keys are.
#include <chrono>
#include <cstdint>
#include <string>

namespace platform {

class WakeEvent;

struct TcpConnectResult {
    int fd = -1;        // the connected socket, or -1
    bool timedOut = false;
    bool stopped = false; // the wake event was signalled
    std::string error;  // why it failed, for the user
    int errorCode = 0;  // the errno of the failure
};

// address: IPv4 in network byte order.
TcpConnectResult ConnectTcp(uint32_t address, uint16_t port, std::chrono::milliseconds timeout, const WakeEvent& stop);

// Waits until fd is readable (true), or the wait ran out or stop was signalled.
bool WaitReadable(int fd, std::chrono::steady_clock::time_point until, const WakeEvent& stop);
// Writes all of data on the non-blocking fd, waiting for room until then.
bool WriteAll(int fd, const std::string& data, std::chrono::steady_clock::time_point until, const WakeEvent& stop);

} // namespace platform
