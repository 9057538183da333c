#pragma once
// A named block of memory shared by the processes of one user in one session,
// like a program's shared data section: POSIX shared memory whose name holds
// the user id and the session's runtime folder, zero-filled by the first
// process that opens it, removed when the last one closes it, and guarded by
// a lock between processes and threads. A process that dies holding the lock
// releases it with its descriptors; one that was stopped holding it makes the
// others give up after a bounded wait rather than hang.
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace platform {

class SharedSection {
public:
    // Opens (creating when missing) the section called name, of size bytes.
    // Nothing, with the reason in *error, when the runtime folder is refused
    // or the object is not ours alone. A process made by fork() opens its own.
    static std::unique_ptr<SharedSection> Open(std::string_view name, size_t size,
                                               std::string* error = nullptr);
    ~SharedSection();
    SharedSection(const SharedSection&) = delete;
    SharedSection& operator=(const SharedSection&) = delete;

    void* Data() const { return m_data; }
    size_t Size() const { return m_size; }
    // Whether this opening found no other process holding the section and so
    // zero-filled it.
    bool ZeroFilled() const { return m_zeroFilled; }

    // The lock over the contents, waiting at most kLockWaitLimit for it:
    // false when another holder kept it that long. Usable as
    // std::unique_lock guard(section, std::try_to_lock).
    bool try_lock();
    void unlock();

    // The shared-memory object name for name in the current session.
    static std::string ObjectName(std::string_view name);

private:
    SharedSection(std::string object, int fd, void* data, size_t size, bool zeroFilled);

    std::string m_object;
    int m_fd;
    int m_lockFd = -1;   // holds the contents lock while it is had
    void* m_data;
    size_t m_size;
    bool m_zeroFilled;
    // Locks on the object's descriptor exclude other processes only; the
    // threads of this process take this first.
    std::timed_mutex m_threads;
};

} // namespace platform
