#pragma once
// The sessions of all terminal views, used on the user-interface thread
// only. A stopped session stays here until its thread has ended; its thread
// is joined, never left behind.
#include <chrono>
#include <cstddef>
#include <memory>
#include <vector>

#include "terminal/ssh/ssh_session.h"

namespace zelto::ssh {

class CSshSessionList {
public:
    CSshSessionList() = default;
    CSshSessionList(const CSshSessionList&) = delete;
    CSshSessionList& operator=(const CSshSessionList&) = delete;

    void Add(std::shared_ptr<CSshSession> session);
    // Drops the stopped sessions whose thread has ended.
    void Reap();
    // Stops every session and gives their threads budget in all (an equal
    // share each) to end; those that did are dropped.
    void StopAll(std::chrono::milliseconds budget);
    size_t Count() const { return m_sessions.size(); }

private:
    std::vector<std::shared_ptr<CSshSession>> m_sessions;
};

// The process's one list.
CSshSessionList& SshSessions();

} // namespace zelto::ssh
