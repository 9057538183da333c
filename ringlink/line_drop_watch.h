#pragma once
// Watches a connection on a thread of its own and raises a flag when the
// line drops. The window polls the flag (timer 1, 500 ms).
#include "platform/dialup.h"

#include <atomic>
#include <thread>

namespace ringlink {

class CLineDropWatch {
public:
    ~CLineDropWatch() { Stop(); }

    // Given the connection's handle, not its dialer, so the dialer may be
    // replaced while the watch runs.
    void Start(platform::DialupService& service, platform::DialConnection connection);
    // Ends the thread and waits for it; the dropped flag is cleared.
    void Stop();
    bool Dropped() const { return m_dropped; }
    void ClearDropped() { m_dropped = false; }
    bool Running() const { return m_running; }

private:
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_dropped{false};
    std::atomic<bool> m_running{false};
};

} // namespace ringlink
