// The session thread and its messages, against peers on loopback that never
// speak SSH: a refused port, and a server that accepts and stays silent.
#include "terminal/ssh/ssh_session.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <cerrno>
#include <chrono>
#include <mutex>
#include <vector>

#include "terminal/ssh/ssh_session_list.h"
#include "tests/support/child_process.h"
#include "tests/support/silent_listener.h"

namespace zelto::ssh::test {
namespace {

using namespace std::chrono_literals;

// Records what the session posts, in order.
class RecordingOwner : public CSshSession::Owner {
public:
    void PostToOwner(uint32_t message, uintptr_t session) override
    {
        std::lock_guard lock(m_mutex);
        m_messages.push_back({message, session});
    }
    std::vector<std::pair<uint32_t, uintptr_t>> Messages() const
    {
        std::lock_guard lock(m_mutex);
        return m_messages;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::pair<uint32_t, uintptr_t>> m_messages;
};

using SilentServer = zelto::test::SilentListener;

SshSessionConfig Loopback(uint16_t port)
{
    SshSessionConfig config;
    config.address = inet_addr("127.0.0.1");
    config.port = port;
    config.host = "127.0.0.1";
    return config;
}

TEST(SshSession, StopDuringABlockedReceiveEndsTheThreadSilently)
{
    SilentServer server;
    RecordingOwner owner;
    auto session = std::make_shared<CSshSession>(owner, Loopback(server.Port()));
    session->Start();
    ASSERT_TRUE(server.Accept());
    EXPECT_FALSE(session->WaitFinished(50ms)) << "the session should wait for the identification";
    session->Abort();
    EXPECT_TRUE(session->WaitFinished(10s));
    EXPECT_TRUE(server.ClientClosed());
    EXPECT_TRUE(owner.Messages().empty());

    CSshSessionList list;
    list.Add(session);
    session.reset();
    list.Reap();
    EXPECT_EQ(list.Count(), 0u);
}

TEST(SshSession, RefusedConnectionPostsClosedOnceWithItsId)
{
    RecordingOwner owner;
    CSshSession session(owner, Loopback(static_cast<uint16_t>(zelto::test::FreePort())));
    session.Start();
    ASSERT_TRUE(session.WaitFinished(20s));
    const auto messages = owner.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].first, WM_ZE_SSH_CLOSED);
    EXPECT_EQ(messages[0].second, session.Id());
    EXPECT_FALSE(session.CloseReason().empty());
    EXPECT_EQ(session.EndCause(), SshEnd::ConnectFailed);
    EXPECT_EQ(session.ConnectError(), ECONNREFUSED);
    EXPECT_TRUE(session.ReasonForUser());
}

TEST(SshSession, SilentServerTimesOutWithAReasonForTheUser)
{
    SilentServer server;
    RecordingOwner owner;
    SshSessionConfig config = Loopback(server.Port());
    config.timeout = 200ms;
    CSshSession session(owner, config);
    session.Start();
    ASSERT_TRUE(server.Accept());
    ASSERT_TRUE(session.WaitFinished(20s));
    EXPECT_TRUE(session.ReasonForUser());
    EXPECT_NE(session.CloseReason().find("identification"), std::string::npos) << session.CloseReason();
    ASSERT_EQ(owner.Messages().size(), 1u);
    EXPECT_EQ(owner.Messages()[0].first, WM_ZE_SSH_CLOSED);
}

TEST(SshSessionList, StopAllEndsEverySessionWithinTheBudget)
{
    SilentServer a, b;
    RecordingOwner owner;
    CSshSessionList list;
    for (SilentServer* server : {&a, &b}) {
        auto session = std::make_shared<CSshSession>(owner, Loopback(server->Port()));
        session->Start();
        ASSERT_TRUE(server->Accept());
        list.Add(std::move(session));
    }
    list.StopAll(5s);
    EXPECT_EQ(list.Count(), 0u);
    EXPECT_TRUE(owner.Messages().empty());
}

} // namespace
} // namespace zelto::ssh::test
