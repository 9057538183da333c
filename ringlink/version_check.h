#pragma once
// The once-a-day question to the version service, on a thread of its own:
// a pause, one plain HTTP/1.1 GET, the reply read line by line, the next
// check time and a new ISP table stored for the next start. Every wait is
// bounded and a stop request ends it within a short step.
#include "ringlink/registry_key.h"
#include "ringlink/version_reply.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <ctime>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace ringlink {

inline constexpr std::chrono::milliseconds kVersionCheckPause{8000};
inline constexpr uint32_t kCheckInterval = 86400;   // one day
inline constexpr uint32_t kDelayNotice = 604800;     // one week

struct VersionCheckRequest {
    std::string host;   // from the "DialupVersionServer" setting
    int port = 80;
    std::string uniqueKey;
    uint32_t connCounter = 0;
    uint32_t oemId = 0;
    int ispIndex = 0;
};

// The request for the settings as they stand: host and port from the
// suite's server settings ("host" or "host:port").
VersionCheckRequest MakeVersionCheckRequest(const std::string& uniqueKey, uint32_t connCounter, uint32_t oemId,
                                            int ispIndex);

// Whether a check may start: NextCheckTime missing, 0, or passed.
bool IsVersionCheckDue(CRegistryKey& key, std::time_t now);
// NextCheckTime, then the table when the reply carries a safe one.
void StoreVersionReply(CRegistryKey& key, const VersionReply& reply, std::time_t now);

class CVersionCheck {
public:
    using Clock = std::function<std::time_t()>;
    // Waits for the span unless stopped first; false when stopped.
    using Pause = std::function<bool(std::chrono::milliseconds)>;

    CVersionCheck();
    ~CVersionCheck() { Stop(); }
    CVersionCheck(const CVersionCheck&) = delete;
    CVersionCheck& operator=(const CVersionCheck&) = delete;

    // For tests: the time and the pause before the question.
    void SetClock(Clock clock) { m_clock = std::move(clock); }
    void SetPause(Pause pause) { m_pause = std::move(pause); }

    // Once per object. done runs on the check's thread after a reply was
    // stored; the caller posts it on to its window.
    bool Start(VersionCheckRequest request, std::function<void(const VersionReply&)> done);
    bool Started() const { return m_started; }
    // Asks the thread to end and waits for it.
    void Stop();

    // The exchange alone: nothing when the service could not be reached or
    // the stop flag was raised.
    static std::optional<VersionReply> Fetch(const VersionCheckRequest& request, const std::atomic<bool>& stop);

private:
    bool WaitUnlessStopped(std::chrono::milliseconds span);

    Clock m_clock;
    Pause m_pause;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    bool m_started = false;
    std::mutex m_mutex;
    std::condition_variable m_wake;
};

} // namespace ringlink
