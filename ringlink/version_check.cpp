#include "ringlink/version_check.h"

#include "platform/server_address.h"
#include "ringlink/dialup_settings.h"
#include "ringlink/isp_entry.h"

#include <cerrno>
#include <cstdlib>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace ringlink {
namespace {

// Each wait on the network is cut into steps that look at the stop flag.
constexpr int kStepMs = 100;
constexpr std::chrono::milliseconds kConnectLimit{10000};
constexpr std::chrono::milliseconds kReplyLimit{20000};
constexpr size_t kMaxReply = 1 << 20;

// Waits until fd is ready for events; false on stop, error or the limit.
bool WaitReady(int fd, short events, std::chrono::milliseconds limit, const std::atomic<bool>& stop)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!stop) {
        pollfd p{fd, events, 0};
        const int rc = ::poll(&p, 1, kStepMs);
        if (rc > 0)
            return true;
        if (rc < 0 && errno != EINTR)
            return false;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
    }
    return false;
}

int Connect(const std::string& host, int port, const std::atomic<bool>& stop)
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0 || !found)
        return -1;
    // The first address, as the service has always been reached.
    const int fd = ::socket(found->ai_family, found->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, found->ai_protocol);
    bool connected = false;
    if (fd >= 0) {
        const int rc = ::connect(fd, found->ai_addr, found->ai_addrlen);
        if (rc == 0) {
            connected = true;
        } else if (errno == EINPROGRESS && WaitReady(fd, POLLOUT, kConnectLimit, stop)) {
            int error = 0;
            socklen_t size = sizeof error;
            connected = ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
        }
    }
    ::freeaddrinfo(found);
    if (!connected && fd >= 0)
        ::close(fd);
    return connected ? fd : -1;
}

bool SendAll(int fd, std::string_view data, const std::atomic<bool>& stop)
{
    while (!data.empty()) {
        const ssize_t n = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
        if (n > 0) {
            data.remove_prefix(static_cast<size_t>(n));
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EINTR) && WaitReady(fd, POLLOUT, kConnectLimit, stop))
            continue;
        return false;
    }
    return true;
}

void WriteEntries(CRegistryKey& key, const IspTableUpdate& update)
{
    key.WriteDword("NumISP", static_cast<uint32_t>(update.count));
    for (size_t j = 0; j < update.entries.size(); ++j) {
        IspEntry entry = update.entries[j];
        const auto names = IspValueNames(static_cast<int>(j));
        const auto fields = IspFields(entry);
        for (size_t i = 0; i < names.size(); ++i)
            key.WriteString(names[i], *fields[i]);
    }
}

} // namespace

VersionCheckRequest MakeVersionCheckRequest(const std::string& uniqueKey, uint32_t connCounter, uint32_t oemId,
                                            int ispIndex)
{
    VersionCheckRequest request;
    request.host = platform::ServerAddress(kVersionServerSetting, kBuiltInVersionServer);
    // "host:port"; the address is plain (no user, path or query).
    const size_t colon = request.host.rfind(':');
    if (colon != std::string::npos && request.host.find(']') == std::string::npos) {
        const int port = std::atoi(request.host.c_str() + colon + 1);
        request.host.resize(colon);
        request.port = port > 0 && port < 65536 ? port : 80;
    }
    request.uniqueKey = uniqueKey;
    request.connCounter = connCounter;
    request.oemId = oemId;
    request.ispIndex = ispIndex;
    return request;
}

bool IsVersionCheckDue(CRegistryKey& key, std::time_t now)
{
    uint32_t next = 0;
    return !key.ReadDword("NextCheckTime", &next) || next == 0 || static_cast<uint64_t>(now) >= next;
}

void StoreVersionReply(CRegistryKey& key, const VersionReply& reply, std::time_t now)
{
    key.WriteDword("NextCheckTime", static_cast<uint32_t>(now + kCheckInterval));
    if (const auto update = ReplyIspTable(reply))
        WriteEntries(key, *update);
}

CVersionCheck::CVersionCheck()
    : m_clock([] { return std::time(nullptr); }),
      m_pause([this](std::chrono::milliseconds span) { return WaitUnlessStopped(span); })
{
}

bool CVersionCheck::WaitUnlessStopped(std::chrono::milliseconds span)
{
    std::unique_lock guard(m_mutex);
    return !m_wake.wait_for(guard, span, [this] { return m_stop.load(); });
}

bool CVersionCheck::Start(VersionCheckRequest request, std::function<void(const VersionReply&)> done)
{
    if (m_started)
        return false;
    m_started = true;
    m_thread = std::thread([this, request = std::move(request), done = std::move(done)] {
        if (!m_pause(kVersionCheckPause) || m_stop)
            return;
        const auto reply = Fetch(request, m_stop);
        if (!reply || m_stop)
            return;
        CRegistryKey key;
        if (key.Open(platform::HKEY_CURRENT_USER, kDialupKey))
            StoreVersionReply(key, *reply, m_clock());
        if (done && !m_stop)
            done(*reply);
    });
    return true;
}

void CVersionCheck::Stop()
{
    {
        std::lock_guard guard(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

std::optional<VersionReply> CVersionCheck::Fetch(const VersionCheckRequest& request, const std::atomic<bool>& stop)
{
    const int fd = Connect(request.host, request.port, stop);
    if (fd < 0)
        return std::nullopt;
    const bool sent
        = SendAll(fd, VersionRequestLine(request.uniqueKey, request.connCounter, request.oemId, request.ispIndex), stop)
        && SendAll(fd, VersionHostLine(request.host), stop);
    if (!sent) {
        ::close(fd);
        return std::nullopt;
    }
    VersionReply reply;
    CReplyLineReader reader;
    size_t total = 0;
    bool readAny = false;
    const auto deadline = std::chrono::steady_clock::now() + kReplyLimit;
    char buffer[4096];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || !WaitReady(fd, POLLIN, left, stop))
            break;
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (n <= 0)
            break;
        readAny = true;
        total += static_cast<size_t>(n);
        for (const auto& line : reader.Feed(std::string_view(buffer, static_cast<size_t>(n))))
            ApplyReplyLine(line, &reply);
        if (total > kMaxReply)
            break;
    }
    ::close(fd);
    if (const auto last = reader.Finish())
        ApplyReplyLine(*last, &reply);
    if (!readAny || stop)
        return std::nullopt;
    return reply;
}

} // namespace ringlink
