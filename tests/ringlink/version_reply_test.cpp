#include "ringlink/version_check.h"

#include "ringlink/dialup_settings.h"
#include "tests/support/http_test_server.h"
#include "tests/support/registry_peek.h"
#include "tests/support/temp_home.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>

namespace {

using namespace ringlink;

std::string Entry(int i, const std::string& number, const std::string& desc, bool withSmtp = true)
{
    const std::string d = std::to_string(i);
    std::string text = "<PhoneNumber" + d + ">" + number + "</PhoneNumber" + d + ">\n"
                     + "<PhoneDesc" + d + ">" + desc + "</PhoneDesc" + d + ">\n"
                     + "<UserName" + d + ">u" + d + "</UserName" + d + ">\n"
                     + "<Password" + d + ">p" + d + "</Password" + d + ">\n"
                     + "<EntryName" + d + ">Entry " + d + "</EntryName" + d + ">\n";
    if (withSmtp)
        text += "<SMTPserver" + d + ">smtp" + d + ".example</SMTPserver" + d + ">\n";
    return text;
}

TEST(VersionReply, Tags)
{
    const VersionReply reply = ParseVersionReply("junk\n<MajorVer>31</MajorVer> <MinorVer>9</MinorVer>\n"
                                                 "<MinorVer>2</MinorVer>\r\n"
                                                 "<UpdateInfo>x</UpdateInfo>\n"
                                                 "<ForceUpdate>true</ForceUpdate>\n"
                                                 "<PhoneNumber12>55</PhoneNumber12>\n"
                                                 "<UserName3>closing first</x></UserName3\n"
                                                 "<Password4></Password4><Password4>b</Password4>\n"
                                                 "<EntryName5>no end");
    EXPECT_EQ(reply.MajorVer, "31");
    EXPECT_EQ(reply.MinorVer, "2");
    EXPECT_EQ(reply.UpdateInfo, "x");
    EXPECT_TRUE(IsNewVersion(reply));
    EXPECT_EQ(NewestVersion(reply), "3.1.2");
    EXPECT_FALSE(IsForcedUpdate(reply));   // only "TRUE" forces
    for (const auto& entry : reply.isps)
        EXPECT_TRUE(entry.PhoneNumber.empty());
    EXPECT_EQ(reply.isps[3].UserName, "");
    EXPECT_EQ(reply.isps[4].Password, "");
    EXPECT_EQ(reply.isps[5].EntryName, "");

    EXPECT_FALSE(IsNewVersion(ParseVersionReply("<MajorVer>30</MajorVer>\n<MinorVer>1</MinorVer>\n")));
    // A one-character major version reads no further than itself.
    EXPECT_EQ(NewestVersion(ParseVersionReply("<MajorVer>4</MajorVer>\n<MinorVer>1</MinorVer>\n")), "4.0.1");
    EXPECT_TRUE(IsForcedUpdate(ParseVersionReply("<ForceUpdate>TRUE</ForceUpdate>")));
    EXPECT_FALSE(HasVersion(ParseVersionReply("<MajorVer>31</MajorVer>\n")));
}

TEST(VersionReply, LongLinesAreReadInPiecesOf1023Bytes)
{
    // The tag's closing half falls into the second piece, so the value is empty.
    const std::string line = "<UpdateInfo>" + std::string(1500, 'a') + "</UpdateInfo>\n";
    EXPECT_EQ(ParseVersionReply(line).UpdateInfo, "");
    const std::string tagInSecond = std::string(1023, 'x') + "<MinorVer>7</MinorVer>\n";
    EXPECT_EQ(ParseVersionReply(tagInSecond).MinorVer, "7");
    CReplyLineReader reader;
    const auto lines = reader.Feed(std::string(2100, 'z'));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].size(), 1023u);
    EXPECT_EQ(reader.Finish()->size(), 54u);
}

TEST(VersionReply, TheTableIsTakenWholeOrNotAtAll)
{
    struct Case {
        const char* name;
        std::string reply;
        std::optional<int> count;
    };
    const std::vector<Case> cases = {
        {"two complete entries", "<NumISP>2</NumISP>\n" + Entry(0, "40501111", "4050-1111") + Entry(1, "0,99#", "0-99"), 2},
        {"one SMTPserver missing", "<NumISP>2</NumISP>\n" + Entry(0, "1", "1") + Entry(1, "2", "2", false), std::nullopt},
        {"a number that is no dial string",
         "<NumISP>1</NumISP>\n" + Entry(0, "1234;rm -rf", "1234"), std::nullopt},
        {"a description with other digits", "<NumISP>1</NumISP>\n" + Entry(0, "40501111", "4050-2222"), std::nullopt},
        {"an entry name with a path in it",
         "<NumISP>1</NumISP>\n<PhoneNumber0>1</PhoneNumber0>\n<PhoneDesc0>1</PhoneDesc0>\n<UserName0>u</UserName0>\n"
         "<Password0>p</Password0>\n<EntryName0>../x</EntryName0>\n<SMTPserver0>s</SMTPserver0>\n",
         std::nullopt},
        {"more than ten", "<NumISP>11</NumISP>\n", std::nullopt},
        {"zero stores only the count", "<NumISP>0</NumISP>\n", 0},
        {"no NumISP", Entry(0, "1", "1"), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto update = ReplyIspTable(ParseVersionReply(c.reply));
        ASSERT_EQ(update.has_value(), c.count.has_value());
        if (update) {
            EXPECT_EQ(update->count, *c.count);
            EXPECT_EQ(update->entries.size(), size_t(std::max(0, *c.count)));
        }
    }
}

TEST(VersionReply, RequestBytes)
{
    EXPECT_EQ(VersionRequestLine("5F5E1000", 7, 0, 3),
              "GET /ver3.php?key=5F5E1000&count=7&oem=0&coem=0&ver=30&isp=3 HTTP/1.1\r\n");
    // A key changed by hand cannot add lines or parameters.
    EXPECT_EQ(VersionRequestLine("a b\r\n&x=1", 0, 0, 0),
              "GET /ver3.php?key=a%20b%0D%0A%26x%3D1&count=0&oem=0&coem=0&ver=30&isp=0 HTTP/1.1\r\n");
    EXPECT_EQ(VersionHostLine("127.0.0.1:8080"), "Host:127.0.0.1:8080\r\n\r\n");
}

class VersionCheckTest : public ::testing::Test {
protected:
    zelto::test::TempHome home;
    zelto::test::HttpTestServer server;
};

TEST_F(VersionCheckTest, AReplyStoresTheNextCheckAndTheTable)
{
    zelto::test::SetServerSetting(kVersionServerSetting, server.Address());
    server.SetRoutes({{"/ver3.php",
                       {200, "<MajorVer>31</MajorVer>\n<MinorVer>2</MinorVer>\n<NumISP>2</NumISP>\n"
                                 + Entry(0, "40501111", "4050-1111") + Entry(1, "40502222", "4050-2222")}}});
    CDialupSettings settings;
    settings.Open(1000);
    settings.IsFirstRun();   // a start that found a modem
    const auto request = MakeVersionCheckRequest(settings.UniqueKey(), 7, 0, 1);
    EXPECT_EQ(request.port, server.Port());

    CVersionCheck check;
    check.SetPause([](std::chrono::milliseconds wait) { return wait == kVersionCheckPause; });
    check.SetClock([] { return std::time_t(5000); });
    std::atomic<bool> done{false};
    VersionReply seen;
    ASSERT_TRUE(check.Start(request, [&](const VersionReply& reply) {
        seen = reply;
        done = true;
    }));
    EXPECT_FALSE(check.Start(request, nullptr));   // once per run
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    check.Stop();
    ASSERT_TRUE(done);
    EXPECT_EQ(seen.MajorVer, "31");
    EXPECT_EQ(server.Requests()[0].path, "/ver3.php?key=3E8&count=7&oem=0&coem=0&ver=30&isp=1");

    CRegistryKey key;
    ASSERT_TRUE(key.Open(platform::HKEY_CURRENT_USER, kDialupKey));
    uint32_t next = 0;
    EXPECT_TRUE(key.ReadDword("NextCheckTime", &next));
    EXPECT_EQ(next, 5000u + kCheckInterval);
    EXPECT_FALSE(IsVersionCheckDue(key, 5000));
    EXPECT_TRUE(IsVersionCheckDue(key, 5000 + kCheckInterval));
    CDialupSettings next_start;
    next_start.Open(6000);
    EXPECT_EQ(next_start.NumIsp(), 2);
    EXPECT_EQ(next_start.Isp(1).PhoneNumber, "40502222");
}

TEST_F(VersionCheckTest, AServiceThatNeverAnswersDoesNotHoldTheExit)
{
    zelto::test::SetServerSetting(kVersionServerSetting, server.Address());
    server.SetRoutes({{"/ver3.php", {200, "", true}}});
    CVersionCheck check;
    check.SetPause([](std::chrono::milliseconds) { return true; });
    bool done = false;
    check.Start(MakeVersionCheckRequest("K", 0, 0, 0), [&](const VersionReply&) { done = true; });
    ASSERT_TRUE(server.WaitForRequests(1));
    const auto started = std::chrono::steady_clock::now();
    check.Stop();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
    EXPECT_FALSE(done);
    CRegistryKey key;
    uint32_t next = 0;
    EXPECT_FALSE(key.Open(platform::HKEY_CURRENT_USER, kDialupKey) && key.ReadDword("NextCheckTime", &next));
}

} // namespace
