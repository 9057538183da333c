#include "platform/window_class.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_home.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using platform::WindowClass;
using platform::WindowClassOp;
using platform::WindowClassReply;
using platform::WindowClassRequest;

using zelto::test::ScopedEnv;

int BindSocket(const std::string& path)
{
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// A socket file that nobody listens on any more, as a server that died leaves.
void LeaveStaleSocket(const std::string& path)
{
    int fd = BindSocket(path);
    ASSERT_GE(fd, 0);
    ::close(fd);
    ASSERT_TRUE(fs::exists(path));
}

TEST(WindowClassWire, RequestsSurviveEncodeAndParse)
{
    const std::vector<WindowClassRequest> requests = {
        {WindowClassOp::PostMessage, 11023, 1, 1},
        {WindowClassOp::PostMessage, 8801, 0, 0},
        {WindowClassOp::PostMessage, 0xFFFFFFFFu, 0xFFFFFFFFFFFFFFFFull, -1},
        {WindowClassOp::ShowWindow, 0, platform::SW_SHOWNORMAL, 0},
        {WindowClassOp::ShowWindow, 0, platform::SW_MAXIMIZE, 0},
        {WindowClassOp::BringToFront, 0, 0, 0},
        {WindowClassOp::GetWindowRect, 0, 0, 0},
    };
    for (const auto& request : requests) {
        auto bytes = platform::EncodeWindowClassRequest(request);
        auto parsed = platform::ParseWindowClassRequest(bytes.data(), bytes.size());
        ASSERT_TRUE(parsed) << static_cast<int>(request.op) << " " << request.message;
        EXPECT_EQ(*parsed, request);
    }
}

TEST(WindowClassWire, MalformedRequestsAreRefused)
{
    const auto good = platform::EncodeWindowClassRequest({WindowClassOp::PostMessage, 11023, 1, 1});
    struct Case {
        const char* what;
        size_t offset;
        uint8_t value;
    };
    const Case cases[] = {
        {"magic", 0, 'X'},
        {"version", 3, 2},
        {"unknown op", 4, 9},
        {"op zero", 4, 0},
        {"reserved byte", 6, 1},
    };
    for (const auto& c : cases) {
        auto bytes = good;
        bytes[c.offset] = c.value;
        EXPECT_FALSE(platform::ParseWindowClassRequest(bytes.data(), bytes.size())) << c.what;
    }
    EXPECT_FALSE(platform::ParseWindowClassRequest(good.data(), good.size() - 1));
    std::vector<uint8_t> longer(good.begin(), good.end());
    longer.push_back(0);
    EXPECT_FALSE(platform::ParseWindowClassRequest(longer.data(), longer.size()));
    EXPECT_FALSE(platform::ParseWindowClassRequest(nullptr, 0));

    const std::vector<WindowClassRequest> badArguments = {
        {WindowClassOp::ShowWindow, 0, 0, 0},
        {WindowClassOp::ShowWindow, 0, 2, 0},
        {WindowClassOp::ShowWindow, 5, platform::SW_MAXIMIZE, 0},
        {WindowClassOp::BringToFront, 1, 0, 0},
        {WindowClassOp::GetWindowRect, 0, 0, 7},
    };
    for (const auto& request : badArguments) {
        auto bytes = platform::EncodeWindowClassRequest(request);
        EXPECT_FALSE(platform::ParseWindowClassRequest(bytes.data(), bytes.size()))
            << static_cast<int>(request.op) << " " << request.wParam;
    }
}

TEST(WindowClassWire, RepliesSurviveEncodeAndParse)
{
    const std::vector<WindowClassReply> replies = {
        {true, {-32000, -32000, -31840, -31973}},
        {true, {0, 0, 0, 0}},
        {false, {}},
    };
    for (const auto& reply : replies) {
        auto bytes = platform::EncodeWindowClassReply(reply);
        auto parsed = platform::ParseWindowClassReply(bytes.data(), bytes.size());
        ASSERT_TRUE(parsed);
        EXPECT_EQ(*parsed, reply);
    }
    auto bytes = platform::EncodeWindowClassReply({true, {1, 2, 3, 4}});
    bytes[4] = 2;
    EXPECT_FALSE(platform::ParseWindowClassReply(bytes.data(), bytes.size()));
    EXPECT_FALSE(platform::ParseWindowClassReply(bytes.data(), bytes.size() - 1));
}

TEST(UserRuntimeFolder, IsAPrivateFolderUnderTheRuntimeDir)
{
    zelto::test::TempHome home;
    std::string error;
    auto folder = platform::UserRuntimeFolder(&error);
    ASSERT_TRUE(folder) << error;
    EXPECT_EQ(*folder, (home.RuntimeDir() / "zelto").string() + "/");
    struct stat st {};
    ASSERT_EQ(::stat(folder->c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST(UserRuntimeFolder, FallsBackToAUidFolderInTheTemporaryFolder)
{
    zelto::test::TempHome home;
    std::string tmp = home.Root().string();
    ScopedEnv noRuntime("XDG_RUNTIME_DIR", nullptr);
    ScopedEnv tmpdir("TMPDIR", tmp.c_str());
    auto folder = platform::UserRuntimeFolder();
    ASSERT_TRUE(folder);
    EXPECT_EQ(*folder, tmp + "/zelto-" + std::to_string(::geteuid()) + "/");

    // A relative runtime dir is not trusted either.
    ScopedEnv relative("XDG_RUNTIME_DIR", "runtime");
    EXPECT_EQ(platform::UserRuntimeFolder(), folder);
}

TEST(UserRuntimeFolder, RefusesAFolderOthersCanReachOrDoNotOwn)
{
    zelto::test::TempHome home;
    fs::path folder = home.RuntimeDir() / "zelto";

    fs::create_directory(folder);
    ::chmod(folder.c_str(), 0755);
    std::string error;
    EXPECT_FALSE(platform::UserRuntimeFolder(&error));
    EXPECT_NE(error.find("open to other users"), std::string::npos) << error;
    fs::remove(folder);

    fs::create_directory(home.Root() / "elsewhere");
    ::chmod((home.Root() / "elsewhere").c_str(), 0700);
    fs::create_directory_symlink(home.Root() / "elsewhere", folder);
    EXPECT_FALSE(platform::UserRuntimeFolder(&error));
    fs::remove(folder);

    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a folder to another user needs root";
    fs::create_directory(folder);
    ::chmod(folder.c_str(), 0700);
    ASSERT_EQ(::chown(folder.c_str(), 4242, 4242), 0);
    EXPECT_FALSE(platform::UserRuntimeFolder(&error));
    EXPECT_NE(error.find("another user"), std::string::npos) << error;
    EXPECT_EQ(platform::WindowClassSocketPath("ZELTOCLASS"), "");
}

TEST(WindowClassPaths, NamesFoldCaseAndStayInsideTheFolder)
{
    zelto::test::TempHome home;
    std::string folder = *platform::UserRuntimeFolder();
    std::string path = platform::WindowClassSocketPath("ZELTOCLASS");
    EXPECT_EQ(path, folder + "class-zeltoclass.sock");
    EXPECT_EQ(platform::WindowClassSocketPath("ZeltoClass"), path);
    EXPECT_EQ(platform::WindowClassLockPath("ZELTOCLASS"), folder + "class-zeltoclass.lock");

    for (const char* name : {"../../etc/x", "a/b", "ZE\xBC\xB7\xB1\xB5"}) {
        std::string other = platform::WindowClassSocketPath(name);
        ASSERT_FALSE(other.empty()) << name;
        EXPECT_EQ(fs::path(other).parent_path().string() + "/", folder) << name;
        EXPECT_EQ(other.find('/', folder.size()), std::string::npos) << name;
    }
    EXPECT_EQ(platform::WindowClassSocketPath(""), "");
    EXPECT_EQ(platform::WindowClassSocketPath(std::string(200, 'x')), "");
}

TEST(PeerCheck, OnlyPeersOfOurOwnUserAreTrusted)
{
    struct Case {
        uid_t uid;
        bool trusted;
    };
    const uid_t self = ::geteuid();
    const Case cases[] = {
        {self, true},
        {self + 1, false},
        {self == 0 ? 1000u : 0u, false},
        {static_cast<uid_t>(-1), false},
    };
    for (const auto& c : cases) {
        ucred peer{::getpid(), c.uid, ::getegid()};
        EXPECT_EQ(platform::IsTrustedPeer(peer), c.trusted) << c.uid;
    }

    int pair[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    auto cred = platform::PeerCredentials(pair[0]);
    ASSERT_TRUE(cred);
    EXPECT_EQ(cred->uid, self);
    EXPECT_EQ(cred->pid, ::getpid());
    EXPECT_TRUE(platform::IsTrustedPeer(*cred));
    ::close(pair[0]);
    ::close(pair[1]);
    EXPECT_FALSE(platform::PeerCredentials(-1));
}

TEST(WindowClassFind, AClassNobodyServesIsNone)
{
    zelto::test::TempHome home;
    EXPECT_FALSE(WindowClass::Find("ZELTOCLASS"));
    EXPECT_FALSE(fs::exists(platform::WindowClassSocketPath("ZELTOCLASS")));
}

TEST(WindowClassFind, AStaleSocketIsNoneAndIsRemoved)
{
    zelto::test::TempHome home;
    std::string path = platform::WindowClassSocketPath("ZELTOCLASS");
    LeaveStaleSocket(path);
    EXPECT_FALSE(WindowClass::Find("zeltoclass"));
    EXPECT_FALSE(fs::exists(path));
}

TEST(WindowClassFind, ASocketOfAClaimedClassIsKept)
{
    zelto::test::TempHome home;
    int claim = platform::ClaimWindowClass("ZELTOCLASS");
    ASSERT_GE(claim, 0);
    // Claimed but not listening yet: the file must survive a search.
    std::string path = platform::WindowClassSocketPath("ZELTOCLASS");
    LeaveStaleSocket(path);
    EXPECT_FALSE(WindowClass::Find("ZELTOCLASS"));
    EXPECT_TRUE(fs::exists(path));
    ::close(claim);
}

TEST(WindowClassClaim, OneProcessAtATimeAndStaleSocketsGo)
{
    zelto::test::TempHome home;
    std::string path = platform::WindowClassSocketPath("INKBOARDCLASS");
    LeaveStaleSocket(path);

    std::string error;
    int first = platform::ClaimWindowClass("INKBOARDCLASS", &error);
    ASSERT_GE(first, 0) << error;
    EXPECT_FALSE(fs::exists(path));

    EXPECT_EQ(platform::ClaimWindowClass("inkboardclass", &error), -1);
    EXPECT_NE(error.find("another process"), std::string::npos) << error;
    int other = platform::ClaimWindowClass("ZEdialup");
    EXPECT_GE(other, 0);

    ::close(first);
    int again = platform::ClaimWindowClass("INKBOARDCLASS");
    EXPECT_GE(again, 0);
    ::close(again);
    ::close(other);
}

TEST(WindowClassCalls, AWindowThatNeverAnswersGivesUpAfterTheTimeout)
{
    zelto::test::TempHome home;
    int claim = platform::ClaimWindowClass("ZELTOCLASS");
    ASSERT_GE(claim, 0);
    int listener = BindSocket(platform::WindowClassSocketPath("ZELTOCLASS"));
    ASSERT_GE(listener, 0);
    ASSERT_EQ(::listen(listener, 4), 0);

    // A hung window is still found, as on Windows; its calls fail.
    auto window = WindowClass::Find("ZELTOCLASS");
    ASSERT_TRUE(window);
    EXPECT_FALSE(window->PostMessage(11023, 1, 1));
    ::close(listener);
    ::close(claim);
}

TEST(WindowClassCalls, AMalformedAnswerIsAFailure)
{
    zelto::test::TempHome home;
    int claim = platform::ClaimWindowClass("ZELTOCLASS");
    int listener = BindSocket(platform::WindowClassSocketPath("ZELTOCLASS"));
    ASSERT_GE(listener, 0);
    ASSERT_EQ(::listen(listener, 4), 0);

    std::vector<uint8_t> received;
    std::thread server([&] {
        // The search's own connection carries nothing.
        ::close(::accept(listener, nullptr, nullptr));
        int peer = ::accept(listener, nullptr, nullptr);
        std::array<uint8_t, platform::kWindowClassRequestSize> request{};
        ssize_t n = ::recv(peer, request.data(), request.size(), MSG_WAITALL);
        received.assign(request.begin(), request.begin() + std::max<ssize_t>(n, 0));
        const char junk[] = "HTTP/1.0 200 OK\r\n\r\n!!!!!";
        static_assert(sizeof junk - 1 == platform::kWindowClassReplySize);
        ::send(peer, junk, sizeof junk - 1, 0);
        ::close(peer);
    });
    auto window = WindowClass::Find("ZELTOCLASS");
    ASSERT_TRUE(window);
    EXPECT_FALSE(window->GetWindowRect());
    server.join();
    auto request = platform::ParseWindowClassRequest(received.data(), received.size());
    ASSERT_TRUE(request);
    EXPECT_EQ(request->op, WindowClassOp::GetWindowRect);
    ::close(listener);
    ::close(claim);
}

} // namespace
