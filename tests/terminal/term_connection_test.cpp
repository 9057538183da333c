#include "terminal/term_connection.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/terminal/term_fakes.h"

namespace {

using zelto::test::FakeLink;

bool Send(CTermConnection& connection, const std::string& bytes)
{
    return connection.Send(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

std::string Pattern(size_t count)
{
    std::string bytes;
    for (size_t i = 0; i < count; ++i)
        bytes.push_back(static_cast<char>(i * 7 % 251));
    return bytes;
}

TEST(TermConnection, SocketTakesEverythingAtOnce)
{
    FakeLink link;
    CTermConnection connection(link);
    EXPECT_TRUE(Send(connection, "hello"));
    EXPECT_EQ(link.socket, "hello");
    EXPECT_EQ(connection.Queue().GetLength(), 0u);
}

TEST(TermConnection, WouldBlockKeepsBytesQueuedUntilTheSocketIsWritable)
{
    FakeLink link;
    link.accept = 0;
    CTermConnection connection(link);
    const std::string data = Pattern(5000);
    EXPECT_TRUE(Send(connection, data.substr(0, 3000)));
    EXPECT_TRUE(Send(connection, data.substr(3000)));
    EXPECT_EQ(link.socket, "");
    EXPECT_EQ(connection.Queue().GetLength(), 5000u);

    // Writable again, a little at a time, as FD_WRITE notifications come.
    link.accept = 1500;
    while (connection.Queue().GetLength() > 0)
        connection.OnSend();
    EXPECT_EQ(link.socket, data);
    EXPECT_EQ(link.writes.size(), 2u + 4u);
}

TEST(TermConnection, SshBytesBypassTheQueue)
{
    FakeLink link;
    CTermConnection connection(link);
    connection.SetSsh(true);
    EXPECT_TRUE(Send(connection, "ls\r"));
    EXPECT_EQ(link.ssh, "ls\r");
    EXPECT_EQ(link.socket, "");
    connection.OnSend();
    EXPECT_TRUE(link.writes.empty());
}

TEST(TermConnection, LargeSendWaitsOnceAndFollowsTheSocketInOrder)
{
    FakeLink link;
    link.accept = 0;
    CTermConnection connection(link);
    const std::string data = Pattern(200000);
    EXPECT_TRUE(connection.Send(std::string(data)));
    EXPECT_TRUE(Send(connection, "typed"));
    EXPECT_EQ(connection.Queue().GetLength(), CTermConnection::kQueueLimit);
    EXPECT_EQ(connection.Waiting(), data.size() + 5 - CTermConnection::kQueueLimit);

    // FD_WRITE after FD_WRITE, the socket taking 10000 bytes at a time.
    link.accept = 10000;
    for (int round = 0; round < 100 && connection.Queue().GetLength() > 0; ++round) {
        connection.OnSend();
        EXPECT_LE(connection.Queue().GetLength(), CTermConnection::kQueueLimit);
    }
    EXPECT_EQ(link.socket, data + "typed");
    EXPECT_EQ(connection.Waiting(), 0u);
    EXPECT_EQ(connection.HandedOn(), data.size() + 5);
}

TEST(TermConnection, SshBytesTheSessionCannotTakeWaitForRoom)
{
    FakeLink link;
    link.sshRoom = 1000;
    CTermConnection connection(link);
    connection.SetSsh(true);
    const std::string data = Pattern(300000);
    EXPECT_TRUE(connection.Send(std::string(data)));
    EXPECT_TRUE(Send(connection, "tail"));
    EXPECT_EQ(link.ssh, data.substr(0, 1000));
    EXPECT_EQ(connection.Waiting(), data.size() + 4 - 1000);

    // Room that is not there yet changes nothing.
    connection.OnSendRoom();
    EXPECT_EQ(link.ssh.size(), 1000u);
    link.sshRoom = 100000;
    connection.OnSendRoom();
    EXPECT_EQ(link.ssh, data.substr(0, 101000));
    link.sshRoom = static_cast<size_t>(-1);
    connection.OnSendRoom();
    EXPECT_EQ(link.ssh, data + "tail");
    EXPECT_EQ(connection.Waiting(), 0u);
    EXPECT_EQ(link.failures, 0);
}

TEST(TermConnection, WriteErrorReportsOnceAndTheViewMayDestroyTheConnection)
{
    FakeLink link;
    link.fail = true;
    auto connection = std::make_unique<CTermConnection>(link);
    link.onFailure = [&] { connection.reset(); };
    EXPECT_TRUE(Send(*connection, "abc"));
    EXPECT_EQ(link.failures, 1);
    EXPECT_EQ(connection, nullptr);
    ASSERT_EQ(link.closes.size(), 1u);
    EXPECT_FALSE(link.closes[0]);
}

TEST(TermConnection, CloseReachesTheLinkOnce)
{
    for (bool ssh : {false, true}) {
        FakeLink link;
        {
            CTermConnection connection(link);
            connection.SetSsh(ssh);
            connection.Close();
            connection.Close();
        }
        ASSERT_EQ(link.closes.size(), 1u) << ssh;
        EXPECT_EQ(link.closes[0], ssh);
    }
}

} // namespace
