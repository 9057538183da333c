#include "shell/address_queue.h"

#include "platform/shared_section.h"
#include "tests/support/temp_home.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using testing::ElementsAre;

// Every test has its own session, so its own shared ring; a second opening of
// the section plays the part of another process looking at the bytes.
class AddressQueueTest : public testing::Test {
protected:
    // A queue whose waits are recorded instead of slept.
    CAddressQueue& Queue()
    {
        if (!m_queue)
            m_queue = std::make_unique<CAddressQueue>(kAddressQueueSection,
                                                      [this](milliseconds wait) { m_sleeps.push_back(wait); });
        return *m_queue;
    }

    AddressQueueRing& Ring()
    {
        if (!m_view)
            m_view = platform::SharedSection::Open(kAddressQueueSection, sizeof(AddressQueueRing));
        return *static_cast<AddressQueueRing*>(m_view->Data());
    }

    std::vector<std::string> DrainAll(CAddressQueue& queue)
    {
        std::vector<std::string> opened;
        queue.Drain([&](const std::string& address) { opened.push_back(address); });
        return opened;
    }

    static std::string Address(int i) { return "http://www.example.org/" + std::to_string(i); }

    zelto::test::TempHome m_home;
    std::vector<milliseconds> m_sleeps;
    std::unique_ptr<platform::SharedSection> m_view;
    std::unique_ptr<CAddressQueue> m_queue;
};

TEST_F(AddressQueueTest, AFreshRingIsEmpty)
{
    EXPECT_FALSE(Queue().Pop());
    EXPECT_EQ(Ring().writeIndex, 0);
    EXPECT_EQ(Ring().readIndex, 0);
    EXPECT_TRUE(DrainAll(Queue()).empty());
}

TEST_F(AddressQueueTest, PushesFillTheSharedSlotsInOrder)
{
    ASSERT_TRUE(Queue().Push("bbs://ptt.example.org:23"));
    ASSERT_TRUE(Queue().Push("http://www.example.org/"));
    EXPECT_EQ(Ring().writeIndex, 2);
    EXPECT_EQ(Ring().readIndex, 0);
    EXPECT_STREQ(Ring().addresses[0], "bbs://ptt.example.org:23");
    EXPECT_STREQ(Ring().addresses[1], "http://www.example.org/");
    EXPECT_EQ(reinterpret_cast<char*>(&Ring()) + 8 + 260, Ring().addresses[1]);

    EXPECT_EQ(Queue().Pop(), "bbs://ptt.example.org:23");
    EXPECT_EQ(Ring().readIndex, 1);
    EXPECT_EQ(Queue().Pop(), "http://www.example.org/");
    EXPECT_FALSE(Queue().Pop());
}

TEST_F(AddressQueueTest, FullRingMakesAnotherThreadWaitThreeTimesAndDropTheAddress)
{
    for (int i = 0; i < 49; ++i)
        ASSERT_TRUE(Queue().Push(Address(i))) << i;
    EXPECT_TRUE(m_sleeps.empty());
    EXPECT_EQ(Ring().writeIndex, 49);

    bool queued = true;
    std::thread producer([&] { queued = Queue().Push("http://dropped.example.org/"); });
    producer.join();
    EXPECT_FALSE(queued);
    EXPECT_THAT(m_sleeps, ElementsAre(milliseconds(3000), milliseconds(3000), milliseconds(3000)));

    for (int i = 0; i < 49; ++i)
        ASSERT_EQ(Queue().Pop(), Address(i)) << i;
    EXPECT_FALSE(Queue().Pop());
}

TEST_F(AddressQueueTest, RoomMadeDuringTheWaitIsTaken)
{
    CAddressQueue queue(kAddressQueueSection, [&](milliseconds) { queue.Pop(); });
    for (int i = 0; i < 49; ++i)
        ASSERT_TRUE(queue.Push(Address(i)));
    std::thread producer([&] { EXPECT_TRUE(queue.Push("http://late.example.org/")); });
    producer.join();
    std::vector<std::string> opened = DrainAll(queue);
    ASSERT_EQ(opened.size(), 49u);
    EXPECT_EQ(opened.front(), Address(1));
    EXPECT_EQ(opened.back(), "http://late.example.org/");
}

TEST_F(AddressQueueTest, IndexesWrapAtFifty)
{
    for (int i = 0; i < 60; ++i) {
        ASSERT_TRUE(Queue().Push(Address(i)));
        ASSERT_EQ(Queue().Pop(), Address(i));
    }
    EXPECT_EQ(Ring().writeIndex, 10);
    EXPECT_EQ(Ring().readIndex, 10);
    EXPECT_FALSE(Queue().Pop());
}

TEST_F(AddressQueueTest, AnAddressMustFitItsSlot)
{
    const std::string longest(259, 'a');
    ASSERT_TRUE(Queue().Push(longest));
    EXPECT_FALSE(Queue().Push(std::string(260, 'b')));
    EXPECT_EQ(Ring().writeIndex, 1);
    EXPECT_EQ(Queue().Pop(), longest);
    EXPECT_FALSE(Queue().Pop());
}

TEST_F(AddressQueueTest, BadSharedBytesNeitherCrashNorStickAround)
{
    Ring().writeIndex = 77;
    Ring().readIndex = -3;
    EXPECT_FALSE(Queue().Pop());
    ASSERT_TRUE(Queue().Push("http://a.example.org/"));

    // A slot without its NUL gives at most 259 bytes.
    Ring().writeIndex = 1;
    Ring().readIndex = 0;
    std::memset(Ring().addresses[0], 'x', kAddressSlotSize);
    std::memset(Ring().addresses[1], 'y', kAddressSlotSize);
    EXPECT_EQ(Queue().Pop(), std::string(259, 'x'));
}

TEST_F(AddressQueueTest, TheConsumersOwnPushesNeverWaitAndAllOpenInOrder)
{
    Queue().SetConsumerThread(std::this_thread::get_id());
    for (int i = 0; i < 60; ++i)
        ASSERT_TRUE(Queue().Push(Address(i))) << i;
    EXPECT_TRUE(m_sleeps.empty());

    // Another copy of the program queues after them.
    CAddressQueue other(kAddressQueueSection, [](milliseconds) {});
    ASSERT_TRUE(other.Push("telnet://second.example.org:23"));

    std::vector<std::string> opened = DrainAll(Queue());
    ASSERT_EQ(opened.size(), 61u);
    for (int i = 0; i < 60; ++i)
        EXPECT_EQ(opened[i], Address(i));
    EXPECT_EQ(opened[60], "telnet://second.example.org:23");
    EXPECT_TRUE(m_sleeps.empty());
}

TEST_F(AddressQueueTest, TheDrainMakesItsThreadTheConsumer)
{
    EXPECT_TRUE(DrainAll(Queue()).empty());
    for (int i = 0; i < 55; ++i)
        ASSERT_TRUE(Queue().Push(Address(i)));
    EXPECT_TRUE(m_sleeps.empty());
    EXPECT_EQ(DrainAll(Queue()).size(), 55u);
}

TEST_F(AddressQueueTest, WithoutTheSharedRingOnlyAProcessWithAConsumerKeepsAddresses)
{
    // A runtime folder others can reach is refused, and the section with it.
    fs::path folder = m_home.RuntimeDir() / "zelto";
    fs::create_directories(folder);
    fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);

    CAddressQueue secondStart(kAddressQueueSection, [](milliseconds) {});
    EXPECT_FALSE(secondStart.Push("http://lost.example.org/"));
    EXPECT_FALSE(secondStart.Pop());

    CAddressQueue frame(kAddressQueueSection, [](milliseconds) {});
    frame.SetConsumerThread(std::this_thread::get_id());
    EXPECT_TRUE(frame.Push("http://kept.example.org/"));
    EXPECT_THAT(DrainAll(frame), ElementsAre("http://kept.example.org/"));
}

TEST_F(AddressQueueTest, TwoProcessesPushingIntoADrainingConsumerDeliverEachAddressOnce)
{
    constexpr int kPerProducer = 500;
    CAddressQueue consumer(kAddressQueueSection);
    consumer.SetConsumerThread(std::this_thread::get_id());
    ASSERT_FALSE(consumer.Pop());

    // Both producers start together, so their pushes overlap.
    int start[2];
    ASSERT_EQ(::pipe(start), 0);
    pid_t producers[2];
    for (int p = 0; p < 2; ++p) {
        producers[p] = ::fork();
        if (producers[p] == 0) {
            ::alarm(120);
            ::close(start[1]);
            char go;
            if (::read(start[0], &go, 1) != 0)
                ::_exit(2);
            // Short real waits: the consumer drains all the time, and an
            // address given up is pushed again.
            CAddressQueue queue(kAddressQueueSection, [](milliseconds) { std::this_thread::sleep_for(milliseconds(1)); });
            for (int i = 0; i < kPerProducer; ++i)
                while (!queue.Push("p" + std::to_string(p) + "-" + std::to_string(i))) {
                }
            ::_exit(0);
        }
        ASSERT_GT(producers[p], 0);
    }
    ::close(start[0]);
    ::close(start[1]);

    std::vector<std::string> opened;
    auto open = [&](const std::string& address) { opened.push_back(address); };
    // Drain until both producers are done (they end themselves by an alarm if
    // they hang), then once more for what they queued last.
    int statuses[2] = {0, 0};
    bool ended[2] = {false, false};
    while (!ended[0] || !ended[1]) {
        consumer.Drain(open);
        for (int p = 0; p < 2; ++p)
            if (!ended[p] && ::waitpid(producers[p], &statuses[p], WNOHANG) == producers[p])
                ended[p] = true;
    }
    consumer.Drain(open);
    for (int status : statuses)
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

    ASSERT_EQ(opened.size(), 2u * kPerProducer);
    EXPECT_EQ(std::set<std::string>(opened.begin(), opened.end()).size(), 2u * kPerProducer);
    // Each producer's addresses come out in the order it queued them.
    int next[2] = {0, 0};
    for (const std::string& address : opened) {
        int p = address[1] - '0';
        ASSERT_EQ(address, "p" + std::to_string(p) + "-" + std::to_string(next[p]));
        ++next[p];
    }
}

TEST_F(AddressQueueTest, TheProgramsQueueGoesThroughTheSharedNames)
{
    ASSERT_TRUE(PushAddressRequest("預設網頁"));
    ASSERT_TRUE(PushAddressRequest(" telnet://bbs.example.org:23 "));
    EXPECT_EQ(PopAddressRequest(), "預設網頁");
    std::vector<std::string> opened;
    DrainAddressQueue([&](const std::string& address) { opened.push_back(address); });
    EXPECT_THAT(opened, ElementsAre("telnet://bbs.example.org:23"));
    EXPECT_FALSE(PopAddressRequest());
}

class ResolveQueuedAddressTest : public testing::Test {
protected:
    std::string Shortcut(const std::string& name, const std::string& url)
    {
        fs::path path = m_home.DataHome() / name;
        std::ofstream(path, std::ios::binary) << "[InternetShortcut]\r\nURL=" << url << "\r\n";
        return path.string();
    }

    zelto::test::TempHome m_home;
};

TEST_F(ResolveQueuedAddressTest, ShortcutsOpenTheirTargetAndOtherEntriesStay)
{
    const std::string site = Shortcut("Site.url", "  telnet://bbs.example.org:23  ");
    const std::string upper = Shortcut("SITE.URL", "http://upper.example.org/");
    const std::string page = Shortcut("page.html", "http://not-a-shortcut.example.org/");
    const std::string empty = Shortcut("empty.url", "");
    const std::string longUrl = Shortcut("long.url", "http://x/" + std::string(3000, 'a'));
    const std::string missing = (m_home.DataHome() / "missing.url").string();
    struct Case {
        std::string entry;
        std::string opened;
    };
    const Case cases[] = {
        {"  http://www.example.org/  ", "http://www.example.org/"},
        {"bbs://bbs.example.org:23", "bbs://bbs.example.org:23"},
        {"預設連線", "預設連線"},
        {"file://" + site, "telnet://bbs.example.org:23"},
        {" file://" + site + " ", "telnet://bbs.example.org:23"},
        {"file://" + upper, "http://upper.example.org/"},
        {"FILE://" + site, "telnet://bbs.example.org:23"},
        {"file://" + page, "file://" + page},
        {"file://" + empty, ""},
        {"file://" + missing, ""},
        {"file://" + longUrl, ("http://x/" + std::string(3000, 'a')).substr(0, 2047)},
        {"file://", "file://"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResolveQueuedAddress(c.entry), c.opened) << c.entry;
}

} // namespace
