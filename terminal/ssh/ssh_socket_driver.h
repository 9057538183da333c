#pragma once
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>

#include "platform/wake_event.h"

namespace zelto::ssh {

class CSshEngine;

// A TCP connection that feeds an engine: Connect, then Run on the session's
// thread until the engine or the connection ends. The socket never blocks:
// Send queues what the socket cannot take at once and Run writes it when
// the socket is writable, receiving all the while, so a server that stops
// reading stalls neither the caller nor the output.
class CSshSocketDriver {
public:
    // Unsent bytes past which shell data waits in the engine.
    static constexpr size_t kBacklogLimit = 256 * 1024;

    CSshSocketDriver() = default;
    ~CSshSocketDriver();
    CSshSocketDriver(const CSshSocketDriver&) = delete;
    CSshSocketDriver& operator=(const CSshSocketDriver&) = delete;

    // IPv4 address in network byte order; gives up after timeout or when
    // Shutdown is called. Closing resets the connection (linger 0); small
    // writes go out at once (no Nagle delay).
    bool Connect(uint32_t address, uint16_t port, std::chrono::milliseconds timeout = std::chrono::seconds(30));
    // Queues the bytes; never blocks, from any thread.
    bool Send(const uint8_t* data, size_t length);
    // Unsent bytes.
    size_t Backlog() const;
    bool BacklogFull() const { return Backlog() >= kBacklogLimit; }
    // Receives and writes until the engine closes, the stream ends or
    // Shutdown is called; ticks the engine by its deadline.
    void Run(CSshEngine& engine);
    // Ends a Connect or Run at once; safe from another thread.
    void Shutdown();
    void Close();
    // Why the last Connect failed.
    const std::string& Error() const { return m_error; }
    // Its errno.
    int ErrorCode() const { return m_errorCode; }

private:
    bool WriteFailed() const;
    // Writes what is queued; false on a write error.
    bool FlushLocked(int fd);

    std::atomic<int> m_socket{-1};
    platform::WakeEvent m_wake;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_outMutex;
    std::string m_out;
    size_t m_outStart = 0;
    bool m_failed = false;
    std::string m_error;
    int m_errorCode = 0;
};

} // namespace zelto::ssh
