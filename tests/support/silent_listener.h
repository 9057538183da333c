#pragma once
// A TCP listener on a free port of 127.0.0.1 that takes connections and
// never sends a byte: the peer that answers nothing.
#include <cstdint>

namespace zelto::test {

class SilentListener {
public:
    SilentListener();
    ~SilentListener();
    SilentListener(const SilentListener&) = delete;
    SilentListener& operator=(const SilentListener&) = delete;

    // 0 when no port could be had.
    uint16_t Port() const { return m_port; }
    // Waits for the next connection and keeps it; false after 20 seconds.
    bool Accept();
    // Waits until the connection taken last is closed by its client.
    bool ClientClosed();

private:
    int m_listen = -1;
    int m_client = -1;
    uint16_t m_port = 0;
};

} // namespace zelto::test
