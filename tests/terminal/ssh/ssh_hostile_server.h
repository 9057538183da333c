#pragma once
// A misbehaving SSH server on a free port of 127.0.0.1, one client at a
// time, on a thread of its own for as long as the object lives. Some faults
// are raw bytes after the identification; the others come from the
// in-memory server cheating in the middle of a real key exchange.
#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

#include "platform/wake_event.h"

namespace zelto::ssh::test {

class HostileSshServer {
public:
    enum class Fault {
        BadSignature,          // the exchange hash's signature does not verify
        BadDhValue,            // f = 1
        UncompressedAfterZlib, // agrees on zlib, then sends plain packets
        NoCommonCipher,        // offers only a cipher the client lacks
        UnalignedPacket,       // a clear packet of length 13
        BadPadding,            // a clear packet with 3 bytes of padding
        EndlessGreeting,       // 201 lines and no identification
        Disconnect,            // SSH_MSG_DISCONNECT with the given text
    };

    explicit HostileSshServer(Fault fault, std::string disconnectText = {});
    ~HostileSshServer();
    HostileSshServer(const HostileSshServer&) = delete;
    HostileSshServer& operator=(const HostileSshServer&) = delete;

    // 0 when no port could be had.
    uint16_t Port() const { return m_port; }

private:
    void Run();
    void Serve(int client);
    // What goes out right after the identification for the raw faults.
    std::string RawOpening() const;
    bool WaitReadable(int fd) const;

    const Fault m_fault;
    const std::string m_disconnectText;
    int m_listen = -1;
    uint16_t m_port = 0;
    platform::WakeEvent m_stop;
    std::atomic<bool> m_stopping{false};
    std::thread m_thread;
};

} // namespace zelto::ssh::test
