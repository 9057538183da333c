#include "platform/shared_section.h"

#include "platform/lock_wait.h"
#include "platform/window_class.h"

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Bytes of the object's descriptor used as open-file-description locks:
// one serialises openings and the last close, every holder keeps a shared
// lock on the next (so whoever gets it exclusively knows it is alone), and
// the third guards the contents.
constexpr off_t kOpeningByte = 0;
constexpr off_t kHolderByte = 1;
constexpr off_t kContentsByte = 2;

void SetError(std::string* error, std::string text)
{
    if (error)
        *error = std::move(text);
}

bool SetByteLock(int fd, off_t byte, short type, bool wait)
{
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = byte;
    fl.l_len = 1;
    int rc;
    do
        rc = ::fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &fl);
    while (rc < 0 && errno == EINTR);
    return rc == 0;
}

// An exclusive lock on byte held by a new open file description of the
// object open on fd (closing it gives the lock up), taken with the bound;
// -1 when not had. Its own description, so that a wait given up can end on
// its own without touching the section's locks.
int LockOnOwnDescription(int fd, off_t byte)
{
    // Keeps the object reachable under a fixed number while a helper waits.
    auto anchor = std::shared_ptr<int>(new int(::fcntl(fd, F_DUPFD_CLOEXEC, 0)), [](int* held) {
        if (*held >= 0)
            ::close(*held);
        delete held;
    });
    if (*anchor < 0)
        return -1;
    return TakeLockWithin([anchor, byte](bool wait) {
        const int own = ::open(("/proc/self/fd/" + std::to_string(*anchor)).c_str(), O_RDWR | O_CLOEXEC);
        if (own < 0)
            return -1;
        if (SetByteLock(own, byte, F_WRLCK, wait))
            return own;
        const int error = errno;
        ::close(own);
        errno = error;
        return -1;
    });
}

// Whether name still refers to the object open on fd.
bool IsStillNamed(const std::string& name, int fd)
{
    int again = ::shm_open(name.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW, 0);
    if (again < 0)
        return false;
    struct stat a {};
    struct stat b {};
    bool same = ::fstat(fd, &a) == 0 && ::fstat(again, &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
    // Another open file description: closing it leaves fd's locks alone.
    ::close(again);
    return same;
}

uint64_t Fnv1a(std::string_view text)
{
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

} // namespace

std::string SharedSection::ObjectName(std::string_view name)
{
    auto folder = UserRuntimeFolder();
    if (!folder || name.empty())
        return {};
    std::string clean;
    for (unsigned char c : name)
        clean += std::isalnum(c) ? static_cast<char>(c) : '_';
    // The runtime folder scopes the section to the session the window-class
    // sockets belong to.
    char scope[17];
    std::snprintf(scope, sizeof scope, "%016llx", static_cast<unsigned long long>(Fnv1a(*folder)));
    return "/zelto-" + std::to_string(::geteuid()) + "-" + clean + "-" + scope;
}

std::unique_ptr<SharedSection> SharedSection::Open(std::string_view name, size_t size, std::string* error)
{
    std::string folderError;
    if (!UserRuntimeFolder(&folderError)) {
        SetError(error, folderError);
        return nullptr;
    }
    std::string object = ObjectName(name);
    if (object.empty() || size == 0) {
        SetError(error, "unusable shared section name");
        return nullptr;
    }
    // The last holder to leave removes the object; an opener that got hold of
    // it just before that starts over with a fresh one.
    for (int attempt = 0; attempt < 16; ++attempt) {
        int fd = ::shm_open(object.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) {
            SetError(error, "cannot open shared section " + object + ": " + std::strerror(errno));
            return nullptr;
        }
        auto fail = [&](std::string text) -> std::unique_ptr<SharedSection> {
            SetError(error, std::move(text));
            ::close(fd);
            return nullptr;
        };
        struct stat st {};
        if (::fstat(fd, &st) < 0)
            return fail("cannot read shared section " + object);
        if (st.st_uid != ::geteuid() || (st.st_mode & 077) != 0)
            return fail("shared section " + object + " is not private to this user");

        const int opening = LockOnOwnDescription(fd, kOpeningByte);
        if (opening < 0)
            return fail("cannot lock shared section " + object + ": " + std::strerror(errno));
        if (!IsStillNamed(object, fd)) {
            ::close(opening);
            ::close(fd);
            continue;
        }
        bool alone = SetByteLock(fd, kHolderByte, F_WRLCK, false);
        bool sized;
        if (alone) {
            sized = ::ftruncate(fd, 0) == 0 && ::ftruncate(fd, static_cast<off_t>(size)) == 0;
        } else {
            sized = ::fstat(fd, &st) == 0 &&
                    (st.st_size >= static_cast<off_t>(size) || ::ftruncate(fd, static_cast<off_t>(size)) == 0);
        }
        // Holders keep a shared lock on the holder byte for as long as they
        // live. Only an opener testing for others holds it exclusively, and
        // only under the opening lock, which is ours now: this never waits.
        bool held = SetByteLock(fd, kHolderByte, F_RDLCK, false);
        ::close(opening);
        if (!sized || !held)
            return fail("cannot prepare shared section " + object + ": " + std::strerror(errno));

        void* data = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        if (data == MAP_FAILED)
            return fail("cannot map shared section " + object + ": " + std::strerror(errno));
        return std::unique_ptr<SharedSection>(new SharedSection(std::move(object), fd, data, size, alone));
    }
    SetError(error, "shared section " + object + " keeps disappearing");
    return nullptr;
}

SharedSection::SharedSection(std::string object, int fd, void* data, size_t size, bool zeroFilled)
    : m_object(std::move(object)), m_fd(fd), m_data(data), m_size(size), m_zeroFilled(zeroFilled)
{
}

SharedSection::~SharedSection()
{
    ::munmap(m_data, m_size);
    // Openers wait on the opening lock, so none slips in between the test for
    // other holders and the removal. Without it the object is left named; the
    // next opener that finds itself alone starts it over.
    const int opening = LockOnOwnDescription(m_fd, kOpeningByte);
    if (opening >= 0 && SetByteLock(m_fd, kHolderByte, F_WRLCK, false))
        ::shm_unlink(m_object.c_str());
    ::close(m_fd);
    if (opening >= 0)
        ::close(opening);
}

bool SharedSection::try_lock()
{
    if (!m_threads.try_lock_for(kLockWaitLimit))
        return false;
    m_lockFd = LockOnOwnDescription(m_fd, kContentsByte);
    if (m_lockFd >= 0)
        return true;
    m_threads.unlock();
    return false;
}

void SharedSection::unlock()
{
    ::close(m_lockFd);
    m_lockFd = -1;
    m_threads.unlock();
}

} // namespace platform
