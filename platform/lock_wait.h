#pragma once
// Bounded waits for locks that other processes hold. A holder that was
// stopped or hangs must not freeze every other program of the user, yet
// waiters must queue fairly behind busy writers. So a lock is taken by a
// blocking call on a descriptor of its own, made on a helper thread when it
// does not come at once; past the bound the waiter gives up, and the helper,
// should it get the lock later, closes its descriptor and so lets it go.
// The clock is replaceable so tests need not wait in real time.
#include <chrono>
#include <functional>
#include <string>

namespace platform {

// How long a writer waits for a settings lock before its write fails.
inline constexpr std::chrono::milliseconds kLockWaitLimit{3000};

struct LockWaitClock {
    std::function<std::chrono::steady_clock::time_point()> now;
    // Lets time pass while the helper thread waits (at most the given span).
    std::function<void(std::chrono::milliseconds)> sleep;
};

// Replaces the clock every bounded wait uses; an empty one (the default)
// restores the real clock.
void SetLockWaitClock(LockWaitClock clock);

// Opens a descriptor of its own and takes a lock on it: with wait false it
// must not block and gives -1 with errno EWOULDBLOCK when the lock is held;
// with wait true it blocks until the lock is had. -1 on failure.
using LockTaker = std::function<int(bool wait)>;

// The descriptor that holds the lock (close it to give the lock up), or -1:
// errno is ETIMEDOUT when others held it past limit.
int TakeLockWithin(const LockTaker& take, std::chrono::milliseconds limit = kLockWaitLimit);

// An exclusive flock on path (a lock file, or a folder opened O_RDONLY),
// taken with the bound and given up when the object goes.
class FileLock {
public:
    FileLock(const std::string& path, int openFlags, unsigned mode = 0600);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool Held() const { return m_fd >= 0; }
    // Whether it was not had because another holder kept it past the bound.
    bool TimedOut() const { return m_timedOut; }

private:
    int m_fd = -1;
    bool m_timedOut = false;
};

} // namespace platform
