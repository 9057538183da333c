#include "ringlink/line_drop_watch.h"

#include <chrono>

namespace ringlink {
namespace {

// A stop request is seen within one step.
constexpr std::chrono::milliseconds kWatchStep{100};

} // namespace

void CLineDropWatch::Start(platform::DialupService& service, platform::DialConnection connection)
{
    Stop();
    m_stop = false;
    m_dropped = false;
    m_running = true;
    m_thread = std::thread([this, &service, connection] {
        while (!m_stop) {
            if (service.WaitForDisconnection(connection, kWatchStep)) {
                if (!m_stop)
                    m_dropped = true;
                break;
            }
        }
        m_running = false;
    });
}

void CLineDropWatch::Stop()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    m_dropped = false;
}

} // namespace ringlink
