#include "platform/lock_wait.h"

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace platform {
namespace {

constexpr std::chrono::milliseconds kLongestNap{50};

std::mutex g_clockMutex;
LockWaitClock g_clock;

LockWaitClock CurrentClock()
{
    std::lock_guard guard(g_clockMutex);
    return g_clock;
}

// What the waiter and its helper thread share; whoever leaves last frees it.
struct Attempt {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    bool abandoned = false;
    int fd = -1;
    int error = 0;
};

} // namespace

void SetLockWaitClock(LockWaitClock clock)
{
    std::lock_guard guard(g_clockMutex);
    g_clock = std::move(clock);
}

int TakeLockWithin(const LockTaker& take, std::chrono::milliseconds limit)
{
    const int quick = take(false);
    if (quick >= 0 || (errno != EWOULDBLOCK && errno != EAGAIN && errno != EACCES))
        return quick;

    auto attempt = std::make_shared<Attempt>();
    std::thread([attempt, take] {
        const int fd = take(true);
        const int error = errno;
        std::lock_guard guard(attempt->mutex);
        if (attempt->abandoned) {
            if (fd >= 0)
                ::close(fd);
            return;
        }
        attempt->fd = fd;
        attempt->error = error;
        attempt->finished = true;
        attempt->done.notify_one();
    }).detach();

    const LockWaitClock clock = CurrentClock();
    auto now = [&] { return clock.now ? clock.now() : std::chrono::steady_clock::now(); };
    const auto deadline = now() + limit;
    std::unique_lock guard(attempt->mutex);
    while (!attempt->finished) {
        const auto current = now();
        if (current >= deadline) {
            attempt->abandoned = true;
            errno = ETIMEDOUT;
            return -1;
        }
        const auto nap = std::min(kLongestNap, std::chrono::ceil<std::chrono::milliseconds>(deadline - current));
        if (clock.sleep) {
            guard.unlock();
            clock.sleep(nap);
            guard.lock();
        } else {
            attempt->done.wait_for(guard, nap);
        }
    }
    errno = attempt->error;
    return attempt->fd;
}

FileLock::FileLock(const std::string& path, int openFlags, unsigned mode)
{
    m_fd = TakeLockWithin([path, openFlags, mode](bool wait) {
        const int fd = ::open(path.c_str(), openFlags | O_CLOEXEC, static_cast<mode_t>(mode));
        if (fd < 0)
            return -1;
        int rc;
        do
            rc = ::flock(fd, wait ? LOCK_EX : LOCK_EX | LOCK_NB);
        while (rc != 0 && errno == EINTR);
        if (rc == 0)
            return fd;
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    });
    m_timedOut = m_fd < 0 && errno == ETIMEDOUT;
}

FileLock::~FileLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

} // namespace platform
