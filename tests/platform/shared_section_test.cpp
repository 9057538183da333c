#include "platform/shared_section.h"

#include "platform/lock_wait.h"
#include "tests/platform/fake_lock_clock.h"
#include "tests/support/temp_home.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using platform::SharedSection;

constexpr size_t kSize = 13008;

// Each test gets its own session (TempHome's runtime folder) and so its own
// object.
class SharedSectionTest : public testing::Test {
protected:
    bool ObjectExists()
    {
        int fd = ::shm_open(SharedSection::ObjectName("Shared").c_str(), O_RDONLY, 0);
        if (fd >= 0)
            ::close(fd);
        return fd >= 0;
    }

    std::unique_ptr<SharedSection> Open()
    {
        std::string error;
        auto section = SharedSection::Open("Shared", kSize, &error);
        EXPECT_TRUE(section) << error;
        return section;
    }

    int WaitChild(pid_t pid)
    {
        int status = 0;
        ::waitpid(pid, &status, 0);
        return status;
    }

    zelto::test::TempHome m_home;
};

TEST_F(SharedSectionTest, FirstOpenerZeroFillsAndLaterOnesShareTheBytes)
{
    auto first = Open();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->ZeroFilled());
    EXPECT_EQ(first->Size(), kSize);
    auto* bytes = static_cast<uint8_t*>(first->Data());
    for (size_t i = 0; i < kSize; ++i)
        ASSERT_EQ(bytes[i], 0) << i;
    std::memcpy(bytes + 8, "bbs://host", 11);

    auto second = Open();
    ASSERT_TRUE(second);
    EXPECT_FALSE(second->ZeroFilled());
    EXPECT_STREQ(static_cast<char*>(second->Data()) + 8, "bbs://host");
    static_cast<char*>(second->Data())[kSize - 1] = 'x';
    EXPECT_EQ(bytes[kSize - 1], 'x');
}

TEST_F(SharedSectionTest, AnotherProcessSeesTheSameBytesAndDoesNotZeroThem)
{
    auto section = Open();
    ASSERT_TRUE(section);
    std::strcpy(static_cast<char*>(section->Data()) + 8, "from parent");
    pid_t pid = ::fork();
    if (pid == 0) {
        auto child = SharedSection::Open("Shared", kSize);
        bool ok = child && !child->ZeroFilled() &&
                  std::strcmp(static_cast<char*>(child->Data()) + 8, "from parent") == 0;
        if (child)
            std::strcpy(static_cast<char*>(child->Data()) + 300, "from child");
        ::_exit(ok ? 0 : 1);
    }
    int status = WaitChild(pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_STREQ(static_cast<char*>(section->Data()) + 300, "from child");
}

TEST_F(SharedSectionTest, TheLastHolderRemovesTheObject)
{
    auto first = Open();
    auto second = Open();
    ASSERT_TRUE(first && second);
    first.reset();
    EXPECT_TRUE(ObjectExists());
    second.reset();
    EXPECT_FALSE(ObjectExists());
}

TEST_F(SharedSectionTest, AHolderThatDiedLeavesTheObjectToBeZeroedByTheNextOpener)
{
    pid_t pid = ::fork();
    if (pid == 0) {
        auto own = SharedSection::Open("Shared", kSize);
        if (own)
            std::memset(own->Data(), 0x5A, kSize);
        ::_exit(own ? 0 : 1);
    }
    int status = WaitChild(pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(ObjectExists());
    auto again = Open();
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->ZeroFilled());
    EXPECT_EQ(static_cast<uint8_t*>(again->Data())[0], 0);
    EXPECT_EQ(static_cast<uint8_t*>(again->Data())[kSize - 1], 0);
}

TEST_F(SharedSectionTest, ProcessesOpeningAndClosingTogetherNeverSplitTheSection)
{
    // Each child opens the section twice and checks both openings share their
    // bytes, while the others keep removing and making the object.
    int start[2];
    ASSERT_EQ(::pipe(start), 0);
    pid_t children[3];
    for (pid_t& pid : children) {
        pid = ::fork();
        if (pid == 0) {
            ::alarm(60);
            ::close(start[1]);
            char go;
            if (::read(start[0], &go, 1) != 0)
                ::_exit(2);
            for (uint32_t i = 0; i < 300; ++i) {
                auto a = SharedSection::Open("Shared", kSize);
                auto b = SharedSection::Open("Shared", kSize);
                if (!a || !b)
                    ::_exit(3);
                uint32_t token = (static_cast<uint32_t>(::getpid()) << 12) ^ i;
                auto* slot = static_cast<uint32_t*>(a->Data()) + (::getpid() % 1000);
                *slot = token;
                if (static_cast<uint32_t*>(b->Data())[::getpid() % 1000] != token)
                    ::_exit(1);
            }
            ::_exit(0);
        }
        ASSERT_GT(pid, 0);
    }
    ::close(start[0]);
    ::close(start[1]);
    for (pid_t pid : children) {
        int status = WaitChild(pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    EXPECT_FALSE(ObjectExists());
}

TEST_F(SharedSectionTest, ObjectNameHoldsTheUidAndDependsOnTheSession)
{
    std::string name = SharedSection::ObjectName("Shared");
    EXPECT_EQ(name.rfind("/zelto-" + std::to_string(::geteuid()) + "-Shared-", 0), 0u) << name;
    EXPECT_EQ(name.find('/', 1), std::string::npos);
    EXPECT_EQ(SharedSection::ObjectName("../x").find('/', 1), std::string::npos);
    {
        zelto::test::TempHome otherSession;
        EXPECT_NE(SharedSection::ObjectName("Shared"), name);
    }
    EXPECT_EQ(SharedSection::ObjectName("Shared"), name);
}

TEST_F(SharedSectionTest, AnObjectOthersCanReachIsRefused)
{
    std::string object = SharedSection::ObjectName("Shared");
    int fd = ::shm_open(object.c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::fchmod(fd, 0666), 0);
    std::string error;
    EXPECT_FALSE(SharedSection::Open("Shared", kSize, &error));
    EXPECT_NE(error.find("not private"), std::string::npos) << error;

    if (::geteuid() == 0) {
        ASSERT_EQ(::fchmod(fd, 0600), 0);
        ASSERT_EQ(::fchown(fd, 4242, 4242), 0);
        EXPECT_FALSE(SharedSection::Open("Shared", kSize, &error));
    }
    ::close(fd);
    ::shm_unlink(object.c_str());
}

// Lock waits that never run out: on a busy machine a holder may be kept off
// the processor past the real bound, and a lost increment would then be the
// bound, not the lock.
struct EndlessLockWaits {
    EndlessLockWaits()
    {
        platform::SetLockWaitClock({[] { return std::chrono::steady_clock::time_point{}; },
                                    [](std::chrono::milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(1)); }});
    }
    ~EndlessLockWaits() { platform::SetLockWaitClock({}); }
};

TEST_F(SharedSectionTest, TheLockKeepsThreadsFromLosingUpdates)
{
    EndlessLockWaits endless;
    auto section = Open();
    ASSERT_TRUE(section);
    auto* counter = static_cast<volatile uint32_t*>(section->Data());
    auto work = [&] {
        for (int i = 0; i < 20000; ++i) {
            std::unique_lock guard(*section, std::try_to_lock);
            if (!guard.owns_lock())
                continue;
            uint32_t value = *counter;
            std::this_thread::yield();
            *counter = value + 1;
        }
    };
    std::thread a(work);
    std::thread b(work);
    a.join();
    b.join();
    EXPECT_EQ(*counter, 40000u);
}

TEST_F(SharedSectionTest, TheLockKeepsProcessesFromLosingUpdates)
{
    // The children inherit the endless waits.
    EndlessLockWaits endless;
    auto section = Open();
    ASSERT_TRUE(section);
    auto increment = [](SharedSection& s) {
        auto* counter = static_cast<volatile uint32_t*>(s.Data());
        for (int i = 0; i < 5000; ++i) {
            std::unique_lock guard(s, std::try_to_lock);
            if (!guard.owns_lock())
                continue;
            uint32_t value = *counter;
            sched_yield();
            *counter = value + 1;
        }
    };
    pid_t children[2];
    for (pid_t& pid : children) {
        pid = ::fork();
        if (pid == 0) {
            auto own = SharedSection::Open("Shared", kSize);
            if (!own)
                ::_exit(1);
            increment(*own);
            ::_exit(0);
        }
    }
    increment(*section);
    for (pid_t pid : children) {
        int status = WaitChild(pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(*static_cast<uint32_t*>(section->Data()), 15000u);
}

TEST_F(SharedSectionTest, AHolderThatDiesWithTheLockDoesNotBlockOthers)
{
    auto section = Open();
    ASSERT_TRUE(section);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t holder = ::fork();
    if (holder == 0) {
        auto own = SharedSection::Open("Shared", kSize);
        char c = own && own->try_lock() ? 'y' : 'n';
        (void)::write(ready[1], &c, 1);
        ::pause();
        ::_exit(0);
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, 'y');
    ::kill(holder, SIGKILL);
    WaitChild(holder);

    // A second child takes the lock, with an alarm that ends it if it hangs.
    pid_t taker = ::fork();
    if (taker == 0) {
        ::alarm(20);
        auto own = SharedSection::Open("Shared", kSize);
        if (!own)
            ::_exit(1);
        if (!own->try_lock())
            ::_exit(2);
        own->unlock();
        ::_exit(0);
    }
    int status = WaitChild(taker);
    ASSERT_TRUE(WIFEXITED(status)) << "the taker hung";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    ::close(ready[0]);
    ::close(ready[1]);
}

TEST_F(SharedSectionTest, AStoppedHolderMakesOthersGiveUpWithinTheBound)
{
    auto section = Open();
    ASSERT_TRUE(section);
    pid_t holder = ::fork();
    if (holder == 0) {
        auto own = SharedSection::Open("Shared", kSize);
        if (!own || !own->try_lock())
            ::_exit(1);
        ::raise(SIGSTOP);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(holder, &status, WUNTRACED), holder);
    ASSERT_TRUE(WIFSTOPPED(status));
    {
        zelto::test::FakeLockClock clock;
        EXPECT_FALSE(section->try_lock());
        EXPECT_GE(clock.Slept(), platform::kLockWaitLimit);
    }
    ::kill(holder, SIGKILL);
    WaitChild(holder);
    ASSERT_TRUE(section->try_lock());
    section->unlock();
}

} // namespace
