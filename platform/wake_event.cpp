#include "platform/wake_event.h"

#include <cstdint>

#include <sys/eventfd.h>
#include <unistd.h>

namespace platform {

WakeEvent::WakeEvent() : m_fd(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

WakeEvent::~WakeEvent()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

void WakeEvent::Signal()
{
    const uint64_t one = 1;
    if (m_fd >= 0 && ::write(m_fd, &one, sizeof one) < 0) {
        // The counter is full: the poll is woken already.
    }
}

void WakeEvent::Clear()
{
    uint64_t count;
    while (m_fd >= 0 && ::read(m_fd, &count, sizeof count) > 0) {
    }
}

} // namespace platform
