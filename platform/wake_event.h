#pragma once
// A descriptor another thread makes readable to end a poll() at once: the
// way a worker blocked on the network is told to stop.
namespace platform {

class WakeEvent {
public:
    WakeEvent();
    ~WakeEvent();
    WakeEvent(const WakeEvent&) = delete;
    WakeEvent& operator=(const WakeEvent&) = delete;

    // For poll(), with POLLIN.
    int Descriptor() const { return m_fd; }
    // Safe from any thread.
    void Signal();
    // Takes back what Signal gave, so that poll() blocks again.
    void Clear();

private:
    int m_fd;
};

} // namespace platform
