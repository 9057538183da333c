#include "platform/window_class.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr uint8_t kRequestMagic[4] = {'Z', 'W', 'C', 1};
constexpr uint8_t kReplyMagic[4] = {'Z', 'W', 'R', 1};

// Closes a descriptor when it goes out of scope.
class ScopedFd {
public:
    explicit ScopedFd(int fd) : m_fd(fd) {}
    ~ScopedFd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    ScopedFd(const ScopedFd&) = delete;
    ScopedFd& operator=(const ScopedFd&) = delete;
    int Get() const { return m_fd; }
    int Release()
    {
        int fd = m_fd;
        m_fd = -1;
        return fd;
    }

private:
    int m_fd;
};

void SetError(std::string* error, std::string text)
{
    if (error)
        *error = std::move(text);
}

void PutLe(uint8_t* out, uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out[i] = static_cast<uint8_t>(value >> (8 * i));
}

uint64_t GetLe(const uint8_t* in, int bytes)
{
    uint64_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value |= static_cast<uint64_t>(in[i]) << (8 * i);
    return value;
}

bool AllZero(const uint8_t* data, size_t size)
{
    for (size_t i = 0; i < size; ++i)
        if (data[i] != 0)
            return false;
    return true;
}

// ASCII letters folded, and every byte that is not safe in a file name
// written as %XX, so any class name maps to one plain file name.
std::string EscapeClassName(std::string_view className)
{
    std::string out;
    for (unsigned char c : className) {
        if (c >= 'A' && c <= 'Z')
            out += static_cast<char>(c - 'A' + 'a');
        else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.')
            out += static_cast<char>(c);
        else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

std::string ClassFilePath(std::string_view className, const char* suffix)
{
    if (className.empty())
        return {};
    auto folder = UserRuntimeFolder();
    if (!folder)
        return {};
    std::string base = *folder + "class-" + EscapeClassName(className);
    // The lock is only useful next to a socket whose address fits.
    if (base.size() + std::strlen(".sock") >= sizeof(sockaddr_un{}.sun_path))
        return {};
    return base + suffix;
}

bool SetTimeouts(int fd, std::chrono::milliseconds timeout)
{
    timeval tv{};
    tv.tv_sec = static_cast<time_t>(timeout.count() / 1000);
    tv.tv_usec = static_cast<suseconds_t>((timeout.count() % 1000) * 1000);
    return ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv) == 0 &&
           ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv) == 0;
}

// A connected socket to path, or -1 with errno set.
int ConnectLocal(const std::string& path)
{
    sockaddr_un address{};
    if (path.size() >= sizeof address.sun_path) {
        errno = ENAMETOOLONG;
        return -1;
    }
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    ScopedFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (fd.Get() < 0 || !SetTimeouts(fd.Get(), kWindowClassTimeout))
        return -1;
    int rc;
    do
        rc = ::connect(fd.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address);
    while (rc < 0 && errno == EINTR);
    if (rc < 0)
        return -1;
    return fd.Release();
}

bool SendAll(int fd, const uint8_t* data, size_t size)
{
    while (size > 0) {
        ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool ReceiveAll(int fd, uint8_t* data, size_t size)
{
    while (size > 0) {
        ssize_t n = ::recv(fd, data, size, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

int OpenLock(const std::string& path)
{
    return ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
}

bool TryLockExclusive(int fd)
{
    int rc;
    do
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    while (rc < 0 && errno == EINTR);
    return rc == 0;
}

// A socket nobody listens on is removed, but only while no server holds the
// class: one that has claimed it and not yet listens keeps its file.
void RemoveStaleSocket(std::string_view className, const std::string& socketPath)
{
    std::string lockPath = WindowClassLockPath(className);
    if (lockPath.empty())
        return;
    ScopedFd lock(OpenLock(lockPath));
    if (lock.Get() >= 0 && TryLockExclusive(lock.Get()))
        ::unlink(socketPath.c_str());
}

} // namespace

std::optional<std::string> UserRuntimeFolder(std::string* error)
{
    std::string folder;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/') {
        folder = std::string(runtime) + "/zelto";
    } else {
        const char* tmp = std::getenv("TMPDIR");
        std::string base = (tmp && tmp[0] == '/') ? tmp : "/tmp";
        folder = base + "/zelto-" + std::to_string(::geteuid());
    }
    if (::mkdir(folder.c_str(), 0700) < 0 && errno != EEXIST) {
        SetError(error, "cannot create " + folder + ": " + std::strerror(errno));
        return std::nullopt;
    }
    struct stat st {};
    if (::lstat(folder.c_str(), &st) < 0) {
        SetError(error, "cannot read " + folder + ": " + std::strerror(errno));
        return std::nullopt;
    }
    if (!S_ISDIR(st.st_mode)) {
        SetError(error, folder + " is not a folder");
        return std::nullopt;
    }
    if (st.st_uid != ::geteuid()) {
        SetError(error, folder + " belongs to another user");
        return std::nullopt;
    }
    if ((st.st_mode & 077) != 0) {
        SetError(error, folder + " is open to other users");
        return std::nullopt;
    }
    return folder + "/";
}

std::string WindowClassSocketPath(std::string_view className)
{
    return ClassFilePath(className, ".sock");
}

std::string WindowClassLockPath(std::string_view className)
{
    return ClassFilePath(className, ".lock");
}

bool IsTrustedPeer(const ucred& peer)
{
    return peer.uid == ::geteuid();
}

std::optional<ucred> PeerCredentials(int fd)
{
    ucred cred{};
    socklen_t size = sizeof cred;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &size) < 0 || size != sizeof cred)
        return std::nullopt;
    return cred;
}

int ClaimWindowClass(std::string_view className, std::string* error)
{
    std::string folderError;
    if (!UserRuntimeFolder(&folderError)) {
        SetError(error, folderError);
        return -1;
    }
    std::string socketPath = WindowClassSocketPath(className);
    std::string lockPath = WindowClassLockPath(className);
    if (socketPath.empty() || lockPath.empty()) {
        SetError(error, "unusable window class name");
        return -1;
    }
    ScopedFd lock(OpenLock(lockPath));
    if (lock.Get() < 0) {
        SetError(error, "cannot open " + lockPath + ": " + std::strerror(errno));
        return -1;
    }
    if (!TryLockExclusive(lock.Get())) {
        SetError(error, "window class is served by another process");
        return -1;
    }
    if (::unlink(socketPath.c_str()) < 0 && errno != ENOENT) {
        SetError(error, "cannot remove " + socketPath + ": " + std::strerror(errno));
        return -1;
    }
    return lock.Release();
}

std::array<uint8_t, kWindowClassRequestSize> EncodeWindowClassRequest(const WindowClassRequest& request)
{
    std::array<uint8_t, kWindowClassRequestSize> out{};
    std::memcpy(out.data(), kRequestMagic, 4);
    out[4] = static_cast<uint8_t>(request.op);
    PutLe(out.data() + 8, request.message, 4);
    PutLe(out.data() + 12, request.wParam, 8);
    PutLe(out.data() + 20, static_cast<uint64_t>(request.lParam), 8);
    return out;
}

std::optional<WindowClassRequest> ParseWindowClassRequest(const uint8_t* data, size_t size)
{
    if (!data || size != kWindowClassRequestSize || std::memcmp(data, kRequestMagic, 4) != 0 ||
        !AllZero(data + 5, 3))
        return std::nullopt;
    WindowClassRequest request;
    request.message = static_cast<uint32_t>(GetLe(data + 8, 4));
    request.wParam = GetLe(data + 12, 8);
    request.lParam = static_cast<int64_t>(GetLe(data + 20, 8));
    switch (data[4]) {
    case static_cast<uint8_t>(WindowClassOp::PostMessage):
        request.op = WindowClassOp::PostMessage;
        return request;
    case static_cast<uint8_t>(WindowClassOp::ShowWindow):
        request.op = WindowClassOp::ShowWindow;
        if (request.message != 0 || request.lParam != 0 ||
            (request.wParam != SW_SHOWNORMAL && request.wParam != SW_MAXIMIZE))
            return std::nullopt;
        return request;
    case static_cast<uint8_t>(WindowClassOp::BringToFront):
    case static_cast<uint8_t>(WindowClassOp::GetWindowRect):
        request.op = static_cast<WindowClassOp>(data[4]);
        if (!AllZero(data + 8, 20))
            return std::nullopt;
        return request;
    default:
        return std::nullopt;
    }
}

std::array<uint8_t, kWindowClassReplySize> EncodeWindowClassReply(const WindowClassReply& reply)
{
    std::array<uint8_t, kWindowClassReplySize> out{};
    std::memcpy(out.data(), kReplyMagic, 4);
    out[4] = reply.ok ? 0 : 1;
    if (reply.ok) {
        PutLe(out.data() + 8, static_cast<uint32_t>(reply.rect.left), 4);
        PutLe(out.data() + 12, static_cast<uint32_t>(reply.rect.top), 4);
        PutLe(out.data() + 16, static_cast<uint32_t>(reply.rect.right), 4);
        PutLe(out.data() + 20, static_cast<uint32_t>(reply.rect.bottom), 4);
    }
    return out;
}

std::optional<WindowClassReply> ParseWindowClassReply(const uint8_t* data, size_t size)
{
    if (!data || size != kWindowClassReplySize || std::memcmp(data, kReplyMagic, 4) != 0 ||
        data[4] > 1 || !AllZero(data + 5, 3))
        return std::nullopt;
    WindowClassReply reply;
    reply.ok = data[4] == 0;
    if (!reply.ok)
        return AllZero(data + 8, 16) ? std::optional(reply) : std::nullopt;
    reply.rect.left = static_cast<int32_t>(GetLe(data + 8, 4));
    reply.rect.top = static_cast<int32_t>(GetLe(data + 12, 4));
    reply.rect.right = static_cast<int32_t>(GetLe(data + 16, 4));
    reply.rect.bottom = static_cast<int32_t>(GetLe(data + 20, 4));
    return reply;
}

std::optional<WindowClass> WindowClass::Find(std::string_view className)
{
    std::string path = WindowClassSocketPath(className);
    if (path.empty())
        return std::nullopt;
    ScopedFd fd(ConnectLocal(path));
    if (fd.Get() < 0) {
        if (errno == ECONNREFUSED)
            RemoveStaleSocket(className, path);
        return std::nullopt;
    }
    auto cred = PeerCredentials(fd.Get());
    if (!cred || !IsTrustedPeer(*cred))
        return std::nullopt;
    return WindowClass(std::move(path));
}

std::optional<WindowClassReply> WindowClass::Call(const WindowClassRequest& request) const
{
    ScopedFd fd(ConnectLocal(m_socketPath));
    if (fd.Get() < 0)
        return std::nullopt;
    auto cred = PeerCredentials(fd.Get());
    if (!cred || !IsTrustedPeer(*cred))
        return std::nullopt;
    auto bytes = EncodeWindowClassRequest(request);
    if (!SendAll(fd.Get(), bytes.data(), bytes.size()))
        return std::nullopt;
    std::array<uint8_t, kWindowClassReplySize> answer{};
    if (!ReceiveAll(fd.Get(), answer.data(), answer.size()))
        return std::nullopt;
    return ParseWindowClassReply(answer.data(), answer.size());
}

bool WindowClass::PostMessage(uint32_t message, uint64_t wParam, int64_t lParam) const
{
    auto reply = Call({WindowClassOp::PostMessage, message, wParam, lParam});
    return reply && reply->ok;
}

bool WindowClass::ShowWindow(uint32_t showCommand) const
{
    auto reply = Call({WindowClassOp::ShowWindow, 0, showCommand, 0});
    return reply && reply->ok;
}

bool WindowClass::BringToFront() const
{
    auto reply = Call({WindowClassOp::BringToFront, 0, 0, 0});
    return reply && reply->ok;
}

std::optional<WindowRect> WindowClass::GetWindowRect() const
{
    auto reply = Call({WindowClassOp::GetWindowRect, 0, 0, 0});
    if (!reply || !reply->ok)
        return std::nullopt;
    return reply->rect;
}

} // namespace platform
