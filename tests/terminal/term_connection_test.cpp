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
