#include "terminal/ssh/ssh_engine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>

#include "terminal/ssh/known_hosts.h"
#include "tests/support/temp_home.h"
#include "tests/terminal/ssh/ssh_test_fake_server.h"

namespace zelto::ssh::test {
namespace {

// Wires an engine to the in-memory server and pumps bytes both ways.
class Harness : public CSshEngineEvents {
public:
    explicit Harness(SshFakeServer::Options options = {}, std::string knownHosts = {})
        : server(std::move(options))
        , engine(*this, SshEngineConfig{"bbs.example", 22, std::move(knownHosts), std::chrono::seconds(30),
                                        [this] { return now; }})
    {
    }

    void OnSend(const uint8_t* data, size_t length) override { toServer.append(reinterpret_cast<const char*>(data), length); }
    void OnConnected() override { ++connected; }
    void OnData(const uint8_t* data, size_t length) override { received.append(reinterpret_cast<const char*>(data), length); }
    bool OnLoginRequest() override
    {
        ++loginRequests;
        if (cancelLogin)
            return false;
        engine.SetCredentials("guest", password);
        return true;
    }
    void OnAuthFailed() override { ++authFailed; }
    bool OnUnknownHostKey(const std::string&, uint16_t, const std::string& fp) override
    {
        unknownFingerprint = fp;
        return acceptHostKey;
    }
    void OnHostKeyChanged(const std::string&, uint16_t, const std::string& fp) override { changedFingerprint = fp; }
    void OnBanner(const std::string& text) override { banners += text; }
    bool SendBacklogFull() const override { return backlogFull; }
    void OnSendRoom() override { ++sendRooms; }
    void OnClosed(const std::string& why) override
    {
        ++closed;
        reason = why;
    }

    void FeedClient(std::string_view bytes) { engine.Feed(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()); }

    void Pump()
    {
        for (int round = 0; round < 1000; ++round) {
            std::string out = server.TakeOutput();
            if (!out.empty())
                FeedClient(out);
            if (toServer.empty() && out.empty())
                return;
            std::string in = std::move(toServer);
            toServer.clear();
            if (!in.empty())
                server.Receive(in);
        }
    }

    void Start()
    {
        FeedClient(server.Greeting());
        Pump();
    }

    void SendData(std::string_view text)
    {
        engine.SendData(reinterpret_cast<const uint8_t*>(text.data()), text.size());
        Pump();
    }

    SshFakeServer server;
    CSshEngine engine;
    std::string toServer;
    std::string received;
    std::string password = "secret";
    bool acceptHostKey = true;
    bool cancelLogin = false;
    bool backlogFull = false;
    std::chrono::steady_clock::time_point now{};
    int connected = 0, loginRequests = 0, authFailed = 0, closed = 0, sendRooms = 0;
    std::string unknownFingerprint, changedFingerprint, banners, reason;
};

int Count(const std::vector<uint8_t>& types, uint8_t type)
{
    return static_cast<int>(std::count(types.begin(), types.end(), type));
}

TEST(SshEngine, LogsInOpensShellAndExchangesData)
{
    Harness h;
    h.Start();
    ASSERT_EQ(h.connected, 1) << h.reason << h.server.Failure();
    EXPECT_EQ(h.engine.ClientIdentification(), "SSH-2.0-2.0.12");
    EXPECT_EQ(h.server.user, "guest");
    EXPECT_EQ(h.server.password, "secret");
    EXPECT_EQ(h.loginRequests, 1);
    EXPECT_FALSE(h.unknownFingerprint.empty());
    EXPECT_EQ(h.engine.Algorithms().enc[KexResult::SEND].name, "3des-cbc");
    EXPECT_EQ(h.engine.Algorithms().mac[KexResult::SEND].name, "hmac-sha1");

    h.server.SendChannelData("hello");
    h.server.SendChannelData("err", true);
    h.Pump();
    EXPECT_EQ(h.received, "helloerr");
    h.SendData("typed");
    EXPECT_EQ(h.server.channelData, "typed");
    EXPECT_FALSE(h.server.Failed()) << h.server.Failure();
    EXPECT_EQ(h.closed, 0);
}

TEST(SshEngine, OpensTheSessionChannelWithAFixedPseudoTerminal)
{
    Harness h;
    h.Start();
    ASSERT_EQ(h.connected, 1) << h.reason;
    EXPECT_EQ(h.server.channelType, "session");
    EXPECT_EQ(h.server.clientChannel, 0u);
    EXPECT_EQ(h.server.channelWindow, 2u * 1024 * 1024);
    EXPECT_EQ(h.server.channelMaxPacket, 32768u);

    SshBuffer pty;
    pty.PutCString("vt100");
    for (uint32_t v : {80u, 24u, 640u, 480u})
        pty.PutU32(v);
    pty.PutString("\0", 1);
    struct Expected {
        const char* name;
        std::string rest;
    };
    const Expected expected[] = {{"pty-req", std::string(pty.View())}, {"shell", ""}};
    ASSERT_EQ(h.server.requests.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const auto& r = h.server.requests[i];
        EXPECT_EQ(r.name, expected[i].name);
        EXPECT_EQ(r.recipient, SshFakeServer::kServerChannel) << r.name;
        EXPECT_EQ(r.wantReply, 1) << r.name;
        EXPECT_EQ(r.rest, expected[i].rest) << r.name;
    }
}

TEST(SshEngine, TopsUpTheWindowOnceHalfOfItIsUsed)
{
    Harness h;
    h.Start();
    ASSERT_EQ(h.connected, 1);
    const std::string packet(32768, 'x');
    // 32 packets are exactly half of the 2 MiB window.
    for (int i = 0; i < 32; ++i) {
        h.server.SendChannelData(packet);
        h.Pump();
        EXPECT_EQ(h.server.windowAdjusts.size(), i < 31 ? 0u : 1u) << "after packet " << i + 1;
    }
    EXPECT_EQ(h.server.windowAdjusts, std::vector<uint32_t>{1024 * 1024});
    // Error-stream output uses up the window too.
    for (int i = 0; i < 32; ++i)
        h.server.SendChannelData(packet, true);
    h.Pump();
    EXPECT_EQ(h.server.windowAdjusts.size(), 2u);
    EXPECT_EQ(h.received.size(), 64u * 32768);
}

TEST(SshEngine, SplitsDataToTheRemoteWindowAndPacketSize)
{
    SshFakeServer::Options options;
    options.window = 5000;
    options.maxPacket = 1500;
    Harness h(options);
    h.Start();
    ASSERT_EQ(h.connected, 1);
    std::string paste;
    for (int i = 0; i < 12000; ++i)
        paste += static_cast<char>('a' + i % 26);
    h.SendData(paste);
    EXPECT_EQ(h.server.channelData, paste.substr(0, 5000));
    for (uint32_t size : h.server.dataPacketSizes)
        EXPECT_LE(size, 1500u);
    EXPECT_EQ(h.engine.PendingSendBytes(), 7000u);

    h.server.Send(93, [&](CSshPacketLayer& p) {
        p.PutInt(0);
        p.PutInt(100000);
    });
    h.Pump();
    EXPECT_EQ(h.server.channelData, paste);
    EXPECT_EQ(h.engine.PendingSendBytes(), 0u);
}

TEST(SshEngine, AnswersRequestsThatWantAReply)
{
    Harness h;
    h.Start();
    ASSERT_EQ(h.connected, 1);
    h.server.Send(80, [](CSshPacketLayer& p) {
        p.PutCString("keepalive@openssh.com");
        p.PutByte(1);
    });
    h.server.Send(80, [](CSshPacketLayer& p) {
        p.PutCString("hostkeys-00@openssh.com");
        p.PutByte(0);
    });
    h.server.Send(98, [](CSshPacketLayer& p) {
        p.PutInt(0);
        p.PutCString("keepalive@openssh.com");
        p.PutByte(1);
    });
    h.server.Send(200, [](CSshPacketLayer& p) { p.PutInt(42); });
    h.Pump();
    EXPECT_EQ(Count(h.server.types, 82), 1);
    EXPECT_EQ(Count(h.server.types, 100), 1);
    ASSERT_EQ(h.server.unimplemented.size(), 1u);
    EXPECT_EQ(h.closed, 0);
    h.server.SendChannelData("still here");
    h.Pump();
    EXPECT_EQ(h.received, "still here");
}

TEST(SshEngine, UnknownMessageWhileWaitingDoesNotEndTheWait)
{
    Harness h;
    h.FeedClient(h.server.Greeting());
    // Before the server's KEXINIT is read, an unknown message arrives first.
    h.server.Send(150, [](CSshPacketLayer&) {});
    h.Pump();
    EXPECT_EQ(h.server.unimplemented.size(), 1u);
    EXPECT_EQ(h.connected, 1) << h.reason;
}

TEST(SshEngine, ShowsBannerAndStillLogsIn)
{
    SshFakeServer::Options options;
    options.banner = "Welcome to the board\r\n";
    Harness h(options);
    h.Start();
    EXPECT_EQ(h.banners, "Welcome to the board\r\n");
    EXPECT_EQ(h.connected, 1);
    EXPECT_EQ(h.authFailed, 0);
}

TEST(SshEngine, WrongPasswordClosesAndReportsRefusal)
{
    Harness h;
    h.password = "wrong";
    h.Start();
    EXPECT_EQ(h.authFailed, 1);
    EXPECT_EQ(h.closed, 1);
    EXPECT_EQ(h.connected, 0);
}

TEST(SshEngine, AnswersServerRekeyAndKeepsTheSession)
{
    Harness h;
    h.Start();
    ASSERT_EQ(h.connected, 1);
    for (int i = 0; i < 2; ++i) {
        h.server.StartRekey();
        // Typed while the new keys are negotiated: held back, sent afterwards.
        h.engine.SendData(reinterpret_cast<const uint8_t*>("k"), 1);
        h.Pump();
        h.server.SendChannelData("after rekey");
        h.Pump();
    }
    EXPECT_EQ(h.server.newKeys, 3);
    EXPECT_EQ(h.received, "after rekeyafter rekey");
    EXPECT_EQ(h.server.channelData, "kk");
    EXPECT_EQ(h.closed, 0) << h.reason;
}

TEST(SshEngine, CancelledLoginSendsNoPassword)
{
    Harness h;
    h.cancelLogin = true;
    h.Start();
    EXPECT_EQ(h.loginRequests, 1);
    EXPECT_EQ(Count(h.server.types, 50), 0);
    EXPECT_EQ(h.closed, 1);
    EXPECT_EQ(h.authFailed, 0);
    EXPECT_EQ(h.server.disconnectText, h.reason);
}

TEST(SshEngine, EachStepBeforeTheShellIsTimed)
{
    using namespace std::chrono_literals;
    struct Case {
        const char* what;
        std::function<void(Harness&)> reach;
        const char* reason;
    };
    const Case cases[] = {
        {"silent server", [](Harness&) {}, "identification"},
        {"greeting without identification", [](Harness& h) { h.FeedClient("Welcome\r\n"); }, "identification"},
        {"no key exchange", [](Harness& h) { h.FeedClient(h.server.Greeting()); }, "key exchange"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Harness h;
        h.engine.Begin();
        c.reach(h);
        h.now += 29s;
        h.engine.Tick();
        EXPECT_EQ(h.closed, 0);
        h.now += 2s;
        h.engine.Tick();
        EXPECT_EQ(h.closed, 1);
        EXPECT_TRUE(h.engine.TimedOut());
        EXPECT_NE(h.reason.find(c.reason), std::string::npos) << h.reason;
        EXPECT_EQ(h.reason.find('\n'), std::string::npos);
    }
}

TEST(SshEngine, TimeSpentInTheLoginDialogDoesNotCount)
{
    using namespace std::chrono_literals;
    struct SlowUser : Harness {
        bool OnLoginRequest() override
        {
            now += 1h;
            return Harness::OnLoginRequest();
        }
    } h;
    h.engine.Begin();
    h.Start();
    EXPECT_EQ(h.connected, 1) << h.reason;
    // A shell that stays quiet is no time-out.
    EXPECT_EQ(h.engine.Deadline(), CSshEngine::TimePoint::max());
    h.now += 10h;
    h.engine.Tick();
    EXPECT_EQ(h.closed, 0);
}

TEST(SshEngine, EndlessGreetingEnds)
{
    Harness h;
    std::string junk;
    for (int i = 0; i < 201; ++i)
        junk += "not yet\r\n";
    h.FeedClient(junk);
    EXPECT_EQ(h.closed, 1);
    EXPECT_TRUE(h.server.types.empty());
}

TEST(SshEngine, ShellDataWaitsForTheTransportAndIsBounded)
{
    SshFakeServer::Options options;
    options.window = 0;
    Harness h(options);
    h.Start();
    ASSERT_EQ(h.connected, 1);
    // Past the bound the engine takes what fits and leaves the rest to the caller.
    const std::string block(CSshEngine::kMaxPendingSend + 100, 'p');
    EXPECT_EQ(h.engine.SendData(reinterpret_cast<const uint8_t*>(block.data()), block.size()),
              CSshEngine::kMaxPendingSend);
    const uint8_t more = 'q';
    EXPECT_EQ(h.engine.SendData(&more, 1), 0u);
    EXPECT_EQ(h.engine.PendingSendBytes(), CSshEngine::kMaxPendingSend);
    EXPECT_EQ(h.sendRooms, 0);

    // The window opens while the transport is full: nothing moves until it drains.
    h.backlogFull = true;
    h.server.Send(93, [&](CSshPacketLayer& p) {
        p.PutInt(0);
        p.PutInt(4u << 20);
    });
    h.Pump();
    EXPECT_TRUE(h.server.channelData.empty());
    EXPECT_EQ(h.sendRooms, 0);
    h.backlogFull = false;
    h.engine.TransportReady();
    h.Pump();
    EXPECT_EQ(h.server.channelData, block.substr(0, CSshEngine::kMaxPendingSend));
    // Once it drained the owner hears of room, once.
    EXPECT_EQ(h.sendRooms, 1);
    EXPECT_EQ(h.engine.SendData(&more, 1), 1u);
    h.Pump();
    EXPECT_EQ(h.sendRooms, 1);
    EXPECT_EQ(h.server.channelData.back(), 'q');
}

TEST(SshEngine, ChannelCloseEndsSession)
{
    Harness h;
    h.Start();
    h.server.Send(97, [](CSshPacketLayer& p) { p.PutInt(0); });
    h.Pump();
    EXPECT_EQ(Count(h.server.types, 97), 1);
    EXPECT_EQ(h.server.disconnectText, "CHANNEL CLOSE");
    EXPECT_EQ(h.closed, 1);
}

TEST(SshEngine, HostKeyStoreDecidesWhetherToAsk)
{
    zelto::test::TempHome home;
    std::string path = (home.DataHome() / "zelto" / "known_hosts").string();
    {
        Harness first({}, path);
        first.Start();
        ASSERT_EQ(first.connected, 1);
        EXPECT_FALSE(first.unknownFingerprint.empty());
        EXPECT_EQ(first.unknownFingerprint, CKnownHosts::Fingerprint(first.server.HostKeyBlob()));
    }
    {
        Harness again({}, path);
        again.Start();
        EXPECT_EQ(again.connected, 1);
        EXPECT_TRUE(again.unknownFingerprint.empty()) << "a stored key is not asked about";
    }
    // Another key stored for the host: the session ends with the news.
    std::ofstream(path) << "bbs.example ssh-dss AAAAB3NzaC1kc3MAAAABAQ==\n";
    Harness changed({}, path);
    changed.Start();
    EXPECT_EQ(changed.connected, 0);
    EXPECT_FALSE(changed.changedFingerprint.empty());
    EXPECT_EQ(changed.closed, 1);
    EXPECT_EQ(changed.loginRequests, 0);
}

TEST(SshEngine, RefusedHostKeyEndsBeforeLogin)
{
    zelto::test::TempHome home;
    std::string path = (home.Root() / "known_hosts").string();
    Harness h({}, path);
    h.acceptHostKey = false;
    h.Start();
    EXPECT_EQ(h.loginRequests, 0);
    EXPECT_EQ(h.closed, 1);
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(SshEngine, NoCommonCipherEndsWithDisconnect)
{
    SshFakeServer::Options options;
    options.proposal.lists[KexProposal::ENC_C2S] = "aes128-ctr";
    Harness h(options);
    h.Start();
    EXPECT_EQ(h.closed, 1);
    EXPECT_NE(h.server.disconnectText.find("cipher"), std::string::npos);
}

struct IdentCase {
    const char* name;
    std::string serverLines;
    std::string clientLine;
    bool ssh2;
    std::string serverIdent;
};

TEST(SshEngine, IdentificationChoosesProtocol)
{
    const IdentCase cases[] = {
        {"2.0", "SSH-2.0-OpenSSH_9.2\r\n", "SSH-2.0-2.0.12\n", true, "SSH-2.0-OpenSSH_9.2"},
        {"1.99", "SSH-1.99-Old\r\n", "SSH-2.0-2.0.12\n", true, "SSH-1.99-Old"},
        {"1.5", "SSH-1.5-Older\n", "SSH-1.5-2.0.12\n", false, "SSH-1.5-Older"},
        {"no software part", "SSH-2.0\r\n", "SSH-2.0-2.0.12\n", true, "SSH-2.0"},
        {"greeting lines", "Welcome\r\nto the board\r\nSSH-2.0-x\r\n", "SSH-2.0-2.0.12\n", true, "SSH-2.0-x"},
    };
    for (const auto& c : cases) {
        Harness h;
        // One byte at a time, as a slow link might deliver it.
        for (char ch : c.serverLines)
            h.FeedClient(std::string_view(&ch, 1));
        EXPECT_EQ(h.toServer.substr(0, c.clientLine.size()), c.clientLine) << c.name;
        EXPECT_EQ(h.engine.IsSsh2(), c.ssh2) << c.name;
        EXPECT_EQ(h.engine.ServerIdentification(), c.serverIdent) << c.name;
    }
}

TEST(SshEngine, EndOfStreamBeforeIdentificationCloses)
{
    Harness h;
    h.FeedClient("no ssh here\r\n");
    h.engine.ConnectionLost();
    EXPECT_EQ(h.closed, 1);
    EXPECT_TRUE(h.toServer.empty());
}

TEST(SshEngine, AbortSilencesTheSession)
{
    Harness h;
    h.Start();
    h.engine.Abort();
    h.server.SendChannelData("late");
    h.Pump();
    EXPECT_TRUE(h.received.empty());
    EXPECT_EQ(h.closed, 0);
}

} // namespace
} // namespace zelto::ssh::test
