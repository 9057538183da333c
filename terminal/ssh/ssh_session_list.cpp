#include "terminal/ssh/ssh_session_list.h"

#include <algorithm>

namespace zelto::ssh {

void CSshSessionList::Add(std::shared_ptr<CSshSession> session)
{
    m_sessions.push_back(std::move(session));
}

void CSshSessionList::Reap()
{
    std::erase_if(m_sessions, [](const std::shared_ptr<CSshSession>& session) {
        if (!session->Stopped() || !session->Finished())
            return false;
        session->Join();
        return true;
    });
}

void CSshSessionList::StopAll(std::chrono::milliseconds budget)
{
    for (const auto& session : m_sessions)
        session->Abort();
    if (!m_sessions.empty()) {
        const auto share = budget / static_cast<int>(m_sessions.size());
        for (const auto& session : m_sessions)
            session->WaitFinished(share);
    }
    Reap();
}

CSshSessionList& SshSessions()
{
    static CSshSessionList list;
    return list;
}

} // namespace zelto::ssh
