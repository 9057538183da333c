#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace zelto::ssh {

class CSshEngine;

// A blocking TCP connection that feeds an engine: Connect, then Run on the
// session's thread until the engine or the connection ends. Send may be called
// from any thread (the engine calls it under its send lock).
class CSshSocketDriver {
public:
    CSshSocketDriver() = default;
    ~CSshSocketDriver();
    CSshSocketDriver(const CSshSocketDriver&) = delete;
    CSshSocketDriver& operator=(const CSshSocketDriver&) = delete;

    // IPv4 address in network byte order. Closing resets the connection (linger 0).
    bool Connect(uint32_t address, uint16_t port);
    // Sends everything; a failure shuts the connection down, which ends Run.
    bool Send(const uint8_t* data, size_t length);
    // Receives up to 8192 bytes at a time until the engine closes or the stream ends.
    void Run(CSshEngine& engine);
    // Ends a Run blocked in a receive; safe from another thread.
    void Shutdown();
    void Close();

private:
    std::atomic<int> m_socket{-1};
};

} // namespace zelto::ssh
