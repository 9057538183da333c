#pragma once
// A clock for the bounded lock waits that moves only when a waiter naps, so a
// test sees a wait run out without spending the real time.
#include "platform/lock_wait.h"

#include <chrono>

namespace zelto::test {

class FakeLockClock {
public:
    FakeLockClock()
    {
        platform::SetLockWaitClock({[this] { return m_now; },
                                    [this](std::chrono::milliseconds nap) {
                                        m_now += nap;
                                        m_slept += nap;
                                    }});
    }
    ~FakeLockClock() { platform::SetLockWaitClock({}); }
    FakeLockClock(const FakeLockClock&) = delete;
    FakeLockClock& operator=(const FakeLockClock&) = delete;

    // How long the waiters would have napped in all.
    std::chrono::milliseconds Slept() const { return m_slept; }

private:
    std::chrono::steady_clock::time_point m_now{};
    std::chrono::milliseconds m_slept{0};
};

} // namespace zelto::test
