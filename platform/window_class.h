#pragma once
// Window classes between processes. A top-level window that carries a class
// name serves it on a per-user local socket in a private runtime folder; other
// processes of the same user find the class there and ask the window to take a
// posted message, to show itself, to come to the front or to give its
// rectangle. This is the client side, plain blocking sockets with short
// timeouts; the serving side lives in platform/ui/window_class_server.h.
#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <sys/socket.h>

namespace platform {

// Show commands a window class accepts, with their Windows values.
inline constexpr uint32_t SW_SHOWNORMAL = 1;
inline constexpr uint32_t SW_MAXIMIZE = 3;

struct WindowRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    bool operator==(const WindowRect&) const = default;
};

// The private per-user folder for sockets and locks of this session, with a
// trailing "/": $XDG_RUNTIME_DIR/zelto/, or zelto-<uid>/ in the temporary
// folder ($TMPDIR, else /tmp) when XDG_RUNTIME_DIR is unset or relative.
// Created with mode 0700; refused (nothing, reason in *error) when it is not a
// real folder owned by us with no access for group or others.
std::optional<std::string> UserRuntimeFolder(std::string* error = nullptr);

// Socket and lock file of a class name in the runtime folder; empty when the
// folder is refused or the name is empty or too long for a socket address.
// Class names compare without ASCII letter case, as Windows does.
std::string WindowClassSocketPath(std::string_view className);
std::string WindowClassLockPath(std::string_view className);

// A peer is trusted when it runs under our own effective user id.
bool IsTrustedPeer(const ucred& peer);
// The credentials of the peer of a connected local socket.
std::optional<ucred> PeerCredentials(int fd);

// Takes className for this process, so that it alone may serve it: holds the
// class's lock and removes a socket left behind by a server that died. Returns
// the lock descriptor, to keep open while serving and to close when the class
// is given up (after removing the socket), or -1 with the reason in *error
// when another process serves the class or the runtime folder is refused.
int ClaimWindowClass(std::string_view className, std::string* error = nullptr);

// Wire format: one fixed-size request per connection, one fixed-size reply.
enum class WindowClassOp : uint8_t {
    PostMessage = 1,   // message, wParam, lParam
    ShowWindow = 2,    // wParam: SW_SHOWNORMAL or SW_MAXIMIZE
    BringToFront = 3,  // top of the z-order and foreground
    GetWindowRect = 4,
};

struct WindowClassRequest {
    WindowClassOp op = WindowClassOp::PostMessage;
    uint32_t message = 0;
    uint64_t wParam = 0;
    int64_t lParam = 0;
    bool operator==(const WindowClassRequest&) const = default;
};

struct WindowClassReply {
    bool ok = false;
    WindowRect rect;  // for GetWindowRect
    bool operator==(const WindowClassReply&) const = default;
};

inline constexpr size_t kWindowClassRequestSize = 28;
inline constexpr size_t kWindowClassReplySize = 24;

std::array<uint8_t, kWindowClassRequestSize> EncodeWindowClassRequest(const WindowClassRequest& request);
// Nothing unless data is exactly one well-formed request.
std::optional<WindowClassRequest> ParseWindowClassRequest(const uint8_t* data, size_t size);
std::array<uint8_t, kWindowClassReplySize> EncodeWindowClassReply(const WindowClassReply& reply);
std::optional<WindowClassReply> ParseWindowClassReply(const uint8_t* data, size_t size);

// A window of a class that another process (or this one) serves.
class WindowClass {
public:
    // The window serving className, or nothing when nobody serves it; a socket
    // left behind by a server that died is removed on the way.
    static std::optional<WindowClass> Find(std::string_view className);

    // Each call is one short exchange; false when the window did not answer
    // within the timeout or refused the request.
    bool PostMessage(uint32_t message, uint64_t wParam, int64_t lParam) const;
    bool ShowWindow(uint32_t showCommand) const;
    bool BringToFront() const;
    // The frame's rectangle; a maximised window's reaches past its screen's
    // edges, as on Windows, so its left and top are negative on the first screen.
    std::optional<WindowRect> GetWindowRect() const;

    const std::string& SocketPath() const { return m_socketPath; }

private:
    explicit WindowClass(std::string socketPath) : m_socketPath(std::move(socketPath)) {}
    std::optional<WindowClassReply> Call(const WindowClassRequest& request) const;

    std::string m_socketPath;
};

// How long a client waits for a window to accept, read and answer.
inline constexpr std::chrono::milliseconds kWindowClassTimeout{2000};

} // namespace platform
