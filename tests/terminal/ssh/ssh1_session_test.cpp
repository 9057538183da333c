// SSH protocol 1.5 against a test server of its own (ssh1_test_server.py),
// which decrypts and checks what the client sends; one server per
// behaviour, on 127.0.0.1 with a port of the system's choice.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include <openssl/bn.h>

#include "terminal/ssh/known_hosts.h"
#include "terminal/ssh/ssh1_kex.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_home.h"
#include "tests/terminal/ssh/ssh_test_live_client.h"
#include "tests/terminal/ssh/ssh_test_util.h"

namespace zelto::ssh::test {
namespace {

constexpr const char* kUser = "bbsuser";
constexpr const char* kPassword = "secret";

class Ssh1Server {
public:
    Ssh1Server(const std::filesystem::path& dir, const std::string& mode) : m_dir(dir)
    {
        std::filesystem::create_directories(dir);
        const auto ready = dir / "ready";
        m_process = std::make_unique<zelto::test::ChildProcess>(
            std::vector<std::string>{"/usr/bin/python3", ZELTO_SOURCE_DIR "/tests/terminal/ssh/ssh1_test_server.py",
                                     ready.string(), kUser, kPassword, mode},
            (dir / "server.log").string());
        // The server renames its port file into place once it listens.
        for (int i = 0; i < 600 && !std::filesystem::exists(ready) && m_process->Running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::ifstream in(ready);
        int port = 0;
        in >> port;
        m_port = static_cast<uint16_t>(port);
    }
    uint16_t Port() const { return m_port; }
    std::string Log() const
    {
        std::ifstream in(m_dir / "server.log");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Waits until the log holds the text.
    bool WaitForLog(const std::string& text) const
    {
        for (int i = 0; i < 600; ++i) {
            if (Log().find(text) != std::string::npos)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

private:
    std::filesystem::path m_dir;
    std::unique_ptr<zelto::test::ChildProcess> m_process;
    uint16_t m_port = 0;
};

struct Behaviour {
    const char* mode;
    const char* password;
    bool connects;
    std::vector<const char*> logged;    // the server saw these
    std::vector<const char*> notLogged; // and not these
    const char* reason;                 // why the session ended, when it does by itself
};

TEST(Ssh1Session, AgainstTheTestServer)
{
    const Behaviour behaviours[] = {
        {"normal", kPassword, true, {"session key ok", "password attempt", "compression on", "pty vt100 24 80 0 0 0"},
         {"FAIL"}, nullptr},
        {"hostsmaller", kPassword, true, {"session key ok"}, {"FAIL"}, nullptr},
        {"nopassword", kPassword, true, {"user bbsuser", "compression on"}, {"password attempt", "FAIL"}, nullptr},
        {"nocompress", kPassword, true, {"pty vt100"}, {"compression on", "FAIL"}, nullptr},
        {"normal", "wrong", false, {"disconnect after refused password"}, {"FAIL"}, "ssh1 password auth error"},
        {"pklong", kPassword, false, {}, {"session key ok"}, "Packet integrity error. (2)"},
        {"pkshort", kPassword, false, {}, {"session key ok"}, "Packet integrity error. (2)"},
    };
    for (const Behaviour& b : behaviours) {
        SCOPED_TRACE(std::string(b.mode) + " " + b.password);
        zelto::test::TempHome home;
        Ssh1Server server(home.Root() / "server", b.mode);
        ASSERT_NE(server.Port(), 0) << server.Log();
        SshLiveClient client(server.Port(), kUser, b.password, (home.Root() / "known_hosts").string());
        ASSERT_TRUE(client.Start());
        if (b.connects) {
            ASSERT_TRUE(client.WaitConnected()) << client.Reason() << "\n" << server.Log();
            EXPECT_FALSE(client.Engine().IsSsh2());
            EXPECT_EQ(client.Engine().ClientIdentification(), "SSH-1.5-2.0.12");
            EXPECT_TRUE(client.AskedHostKey());
            ASSERT_TRUE(client.WaitFor("ready\r\n")) << server.Log();
            client.SendText("color\r");
            EXPECT_TRUE(client.WaitFor("\x1b[1;33;44m")) << server.Log();
            client.SendText("big\n");
            EXPECT_TRUE(client.WaitFor("END\r\n")) << server.Log();
            client.SendText("exit\n");
            ASSERT_TRUE(client.WaitClosed());
            EXPECT_EQ(client.Reason(), "SSH1 SHELL CLOSE");
            EXPECT_TRUE(server.WaitForLog("after exit status: 1 SSH1 SHELL CLOSE")) << server.Log();
        } else {
            ASSERT_TRUE(client.WaitClosed());
            EXPECT_EQ(client.Reason(), b.reason);
            EXPECT_EQ(client.AuthFailed(), std::string(b.password) == "wrong");
        }
        for (const char* text : b.logged)
            EXPECT_TRUE(server.WaitForLog(text)) << text << "\n" << server.Log();
        for (const char* text : b.notLogged)
            EXPECT_EQ(server.Log().find(text), std::string::npos) << text << "\n" << server.Log();
    }
}

TEST(Ssh1Session, AnswerFromAHostWithAKnownSsh2KeyIsRefused)
{
    zelto::test::TempHome home;
    Ssh1Server server(home.Root() / "server", "normal");
    ASSERT_NE(server.Port(), 0) << server.Log();
    const std::string knownHosts = (home.Root() / "known_hosts").string();
    CKnownHosts(knownHosts).Add("127.0.0.1", server.Port(), "ssh-dss", DsaPublicBlob(TestDsaKey()));
    SshLiveClient client(server.Port(), kUser, kPassword, knownHosts);
    ASSERT_TRUE(client.Start());
    ASSERT_TRUE(client.WaitClosed());
    EXPECT_EQ(client.Reason(), "Host key verification failed.");
    EXPECT_FALSE(client.AskedHostKey());
    EXPECT_EQ(server.Log().find("session key ok"), std::string::npos);
}

TEST(Ssh1Kex, SessionIdIsMd5OfBothModuliAndTheCookie)
{
    Bn host("C0FFEE0123456789"), server("ABCDEF");
    const uint8_t cookie[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    // Worked out apart from the client: the digest of the same bytes by the openssl tool.
    const std::string bytes = Unhex("c0ffee0123456789abcdef0102030405060708");
    const std::string expected = RunFilter("openssl dgst -md5 -r", bytes).substr(0, 32);
    Ssh1SessionId id = SessionIdFromKeys(cookie, host.get(), server.get());
    EXPECT_EQ(Hex(std::string_view(reinterpret_cast<const char*>(id.data()), id.size())), expected);
}

} // namespace
} // namespace zelto::ssh::test
