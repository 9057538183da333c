// The engine against Debian's sshd on loopback, configured for the old
// algorithms this client speaks: diffie-hellman-group1-sha1, an ssh-dss host
// key, 3des-cbc, hmac-sha1 and hmac-md5. Logging in needs a real account,
// so that part runs only as root, with an account made for the test.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/child_process.h"
#include "tests/support/temp_home.h"
#include "tests/support/throwaway_account.h"
#include "tests/terminal/ssh/ssh_test_live_client.h"
#include "tests/terminal/ssh/ssh_test_util.h"
#include "tests/terminal/ssh/sshd_process.h"

namespace zelto::ssh::test {
namespace {

namespace fs = std::filesystem;
constexpr const char* kSshd = SshdProcess::kSshd;
constexpr const char* kAccountPrefix = "zsshtest";
constexpr const char* kPassword = "Zelto-test-pw-1";

class OpenSshTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!fs::exists(kSshd))
            GTEST_SKIP() << kSshd << " is not installed";
    }
    zelto::test::TempHome m_home;
    std::string KnownHosts() const { return (m_home.Root() / "known_hosts").string(); }
};

TEST_F(OpenSshTest, KeyExchangeAndHostKeyCheck)
{
    SshdProcess sshd(m_home.Root() / "sshd", "hmac-sha1,hmac-md5", "nobody-at-all");
    ASSERT_TRUE(sshd.Up()) << sshd.Log();
    {
        // The transport comes up and the password is refused over it.
        SshLiveClient client(sshd.Port(), "nobody-at-all", "x", KnownHosts());
        ASSERT_TRUE(client.Start());
        ASSERT_TRUE(client.WaitClosed()) << sshd.Log();
        EXPECT_TRUE(client.AuthFailed()) << client.Reason() << "\n" << sshd.Log();
        EXPECT_EQ(client.Fingerprint(), sshd.Fingerprint());
        EXPECT_EQ(client.Engine().Algorithms().enc[KexResult::SEND].name, "3des-cbc");
        EXPECT_EQ(client.Engine().Algorithms().mac[KexResult::SEND].name, "hmac-sha1");
    }
    std::ifstream known(KnownHosts());
    std::string pattern, type;
    known >> pattern >> type;
    EXPECT_EQ(pattern, "[127.0.0.1]:" + std::to_string(sshd.Port()));
    EXPECT_EQ(type, "ssh-dss");
    {
        SshLiveClient again(sshd.Port(), "nobody-at-all", "x", KnownHosts());
        ASSERT_TRUE(again.Start());
        ASSERT_TRUE(again.WaitClosed());
        EXPECT_TRUE(again.AuthFailed()) << again.Reason();
        EXPECT_FALSE(again.AskedHostKey());
    }
}

class OpenSshLoginTest : public OpenSshTest {
protected:
    void SetUp() override
    {
        OpenSshTest::SetUp();
        if (IsSkipped())
            return;
        if (::geteuid() != 0)
            GTEST_SKIP() << "logging in needs a test account, which needs root";
        m_account = std::make_unique<zelto::test::ThrowawayAccount>(kAccountPrefix, m_home.Root() / "account", kPassword);
        ASSERT_TRUE(m_account->Ok());
    }
    std::unique_ptr<zelto::test::ThrowawayAccount> m_account;
};

TEST_F(OpenSshLoginTest, PasswordLoginAndShellWithHmacMd5)
{
    SshdProcess sshd(m_home.Root() / "sshd", "hmac-md5", m_account->Name());
    ASSERT_TRUE(sshd.Up()) << sshd.Log();
    SshLiveClient client(sshd.Port(), m_account->Name(), kPassword, KnownHosts());
    ASSERT_TRUE(client.Start());
    ASSERT_TRUE(client.WaitConnected()) << client.Reason() << "\n" << sshd.Log();
    EXPECT_EQ(client.Engine().Algorithms().mac[KexResult::RECEIVE].name, "hmac-md5");
    client.SendText("echo zelto-$((6*7))\n");
    EXPECT_TRUE(client.WaitFor("zelto-42")) << client.Received();
    client.SendText("exit\n");
    EXPECT_TRUE(client.WaitClosed());
}

TEST_F(OpenSshLoginTest, KeepAliveProbesDoNotEndTheSession)
{
    SshdProcess sshd(m_home.Root() / "sshd", "hmac-sha1", m_account->Name());
    ASSERT_TRUE(sshd.Up()) << sshd.Log();
    SshLiveClient client(sshd.Port(), m_account->Name(), kPassword, KnownHosts());
    ASSERT_TRUE(client.Start());
    ASSERT_TRUE(client.WaitConnected()) << client.Reason() << "\n" << sshd.Log();
    // sshd probes every second and gives up after three unanswered probes.
    std::this_thread::sleep_for(std::chrono::seconds(10));
    client.SendText("echo alive-$((40+2))\n");
    EXPECT_TRUE(client.WaitFor("alive-42")) << client.Reason() << "\n" << sshd.Log();
}

} // namespace
} // namespace zelto::ssh::test
