// The engine against asyncssh on loopback, started once for the program with
// one listener per algorithm combination.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <thread>

#include "terminal/ssh/ssh_kex.h"
#include "tests/support/asyncssh_server.h"
#include "tests/support/temp_home.h"
#include "tests/terminal/ssh/ssh_test_live_client.h"
#include "tests/terminal/ssh/ssh_test_util.h"

namespace zelto::ssh::test {
namespace {

const char* const kCiphers[] = {"3des-cbc", "blowfish-cbc", "arcfour", "cast128-cbc"};
const char* const kMacs[] = {"hmac-sha1", "hmac-md5", "hmac-ripemd160@openssh.com"};
const char* const kCompressions[] = {"zlib", "none"};
constexpr const char* kUser = "bbsuser";
constexpr const char* kPassword = "correct horse";

// The server for the whole program, with its files and the known hosts.
class AsyncSshServer {
public:
    AsyncSshServer() : m_server(m_home.Root() / "server", kUser, kPassword, Listeners()) {}

    uint16_t Port(const std::string& listener) const { return m_server.Port(listener); }
    std::string Log() const { return m_server.Log(); }
    std::string KnownHosts() const { return (m_home.Root() / "known_hosts").string(); }

private:
    static std::vector<std::string> Listeners()
    {
        std::vector<std::string> listeners;
        for (const char* c : kCiphers)
            for (const char* m : kMacs)
                for (const char* z : kCompressions)
                    listeners.push_back(std::string(c) + "," + m + "," + z + ",plain");
        listeners.push_back("3des-cbc,hmac-sha1,none,banner");
        listeners.push_back("arcfour,hmac-md5,none,rekey");
        return listeners;
    }

    zelto::test::TempHome m_home;
    zelto::test::AsyncSshServer m_server;
};

class AsyncSshTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_server = new AsyncSshServer(); }
    static void TearDownTestSuite()
    {
        delete s_server;
        s_server = nullptr;
    }
    static uint16_t Port(const std::string& listener)
    {
        uint16_t port = s_server->Port(listener);
        EXPECT_NE(port, 0) << "no listener for " << listener << "\n" << s_server->Log();
        return port;
    }
    static AsyncSshServer* s_server;
};

AsyncSshServer* AsyncSshTest::s_server = nullptr;

std::string GotLine(const std::string& line)
{
    auto digest = Sha256(line.data(), line.size());
    return "got " + std::to_string(line.size()) + " " +
           Hex(std::string_view(reinterpret_cast<const char*>(digest.data()), digest.size())) + "\r\n";
}

TEST_F(AsyncSshTest, EveryCipherMacAndCompression)
{
    for (const char* c : kCiphers) {
        for (const char* m : kMacs) {
            for (const char* z : kCompressions) {
                std::string listener = std::string(c) + "," + m + "," + z + ",plain";
                SCOPED_TRACE(listener);
                SshLiveClient client(Port(listener), kUser, kPassword, s_server->KnownHosts());
                ASSERT_TRUE(client.Start());
                ASSERT_TRUE(client.WaitConnected()) << client.Reason();
                EXPECT_EQ(client.Engine().Algorithms().enc[KexResult::SEND].name, c);
                EXPECT_EQ(client.Engine().Algorithms().mac[KexResult::RECEIVE].name, m);
                EXPECT_EQ(client.Engine().Algorithms().comp[KexResult::RECEIVE].name, z);
                ASSERT_TRUE(client.WaitFor("ready\r\n")) << client.Reason();
                client.SendText("hello board\n");
                EXPECT_TRUE(client.WaitFor(GotLine("hello board"))) << client.Received();
                // Output of many packets.
                client.SendText("big\n");
                EXPECT_TRUE(client.WaitFor("END\r\n")) << client.Reason();
                client.SendText("err\n");
                EXPECT_TRUE(client.WaitFor("to stderr\r\n"));
                client.SendText("exit\n");
                EXPECT_TRUE(client.WaitClosed());
            }
        }
    }
}

TEST_F(AsyncSshTest, PseudoTerminalIsVt100Of80By24)
{
    SshLiveClient client(Port("3des-cbc,hmac-sha1,none,plain"), kUser, kPassword, s_server->KnownHosts());
    ASSERT_TRUE(client.Start());
    ASSERT_TRUE(client.WaitConnected()) << client.Reason();
    client.SendText("pty\n");
    EXPECT_TRUE(client.WaitFor("pty vt100 80x24 640x480\r\n")) << client.Received();
}

TEST_F(AsyncSshTest, WrongPasswordIsRefused)
{
    SshLiveClient client(Port("3des-cbc,hmac-sha1,none,plain"), kUser, "wrong", s_server->KnownHosts());
    ASSERT_TRUE(client.Start());
    EXPECT_TRUE(client.WaitClosed());
    EXPECT_TRUE(client.AuthFailed());
    EXPECT_TRUE(client.Received().empty());
}

TEST_F(AsyncSshTest, BannerBeforeTheAnswerIsShown)
{
    SshLiveClient client(Port("3des-cbc,hmac-sha1,none,banner"), kUser, kPassword, s_server->KnownHosts());
    ASSERT_TRUE(client.Start());
    ASSERT_TRUE(client.WaitConnected()) << client.Reason();
    EXPECT_EQ(client.Banner(), "Welcome to the test board\r\n");
}

TEST_F(AsyncSshTest, ServerRekeyKeepsTheSessionGoing)
{
    SshLiveClient client(Port("arcfour,hmac-md5,none,rekey"), kUser, kPassword, s_server->KnownHosts());
    ASSERT_TRUE(client.Start());
    ASSERT_TRUE(client.WaitConnected()) << client.Reason();
    // The server renews its keys every 20000 bytes it sends; how many
    // renewals fall into one burst is the server's business.
    for (size_t i = 1; i <= 10 && client.Engine().KeyExchangeCount() < 4; ++i) {
        client.SendText("big\n");
        ASSERT_TRUE(client.WaitForCount("END\r\n", i)) << client.Reason();
    }
    EXPECT_GE(client.Engine().KeyExchangeCount(), 4);
    client.SendText("after\n");
    EXPECT_TRUE(client.WaitFor(GotLine("after"))) << client.Reason();
}

TEST_F(AsyncSshTest, LongPasteArrivesWhole)
{
    SshLiveClient client(Port("cast128-cbc,hmac-sha1,zlib,plain"), kUser, kPassword, s_server->KnownHosts());
    ASSERT_TRUE(client.Start());
    ASSERT_TRUE(client.WaitConnected()) << client.Reason();
    std::string paste;
    for (int i = 0; i < 100 * 1024; ++i)
        paste += static_cast<char>(' ' + (i * 7919) % 90);
    client.SendText(paste + "\n");
    EXPECT_TRUE(client.WaitFor(GotLine(paste))) << client.Received().substr(0, 200);
}

TEST_F(AsyncSshTest, OutputPastSeveralWindowsArrivesWhole)
{
    SshLiveClient client(Port("arcfour,hmac-sha1,none,plain"), kUser, kPassword, s_server->KnownHosts());
    ASSERT_TRUE(client.Start());
    ASSERT_TRUE(client.WaitConnected()) << client.Reason();
    ASSERT_TRUE(client.WaitFor("ready\r\n"));
    // 5 MB against a 2 MiB window: the server goes on only if the window is topped up.
    client.SendText("huge\n");
    ASSERT_TRUE(client.WaitFor("END\r\n")) << client.Reason();
    EXPECT_EQ(client.Received().size(), std::string("ready\r\n").size() + 5000000 + 5);
}

} // namespace
} // namespace zelto::ssh::test
