#include "shell/web_services.h"

#include "platform/atomic_file.h"
#include "platform/profile.h"
#include "shell/address_queue.h"
#include "tests/support/child_process.h"
#include "tests/support/http_test_server.h"
#include "tests/support/temp_home.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

namespace {

using zelto::test::HttpRoute;
using zelto::test::HttpTestServer;

class WebServicesTest : public ::testing::Test {
protected:
    WebServicesTest()
    {
        zelto::test::SetServerSetting(kAdServerSetting, server.Address());
        zelto::test::SetServerSetting(kVersionServerSetting, server.Address());
        zelto::test::SetServerSetting(kSignupServerSetting, server.Address());
        zelto::test::SetServerSetting(kMakerSiteSetting, "maker.test");
        context.profile = &profile;
        context.dataFolder = home.Root().string() + "/";
        context.postOpenQueued = [this] { ++openQueuedPosts; };
        context.postNewVersion = [this](int n) { announced.push_back(n); };
    }

    std::string AdPage() const
    {
        std::string page;
        platform::ReadWholeFile(context.dataFolder + "AD.html", &page);
        return page;
    }

    zelto::test::TempHome home;
    HttpTestServer server;
    platform::Profile profile{"Orvane Interactive Group", "Zelto"};
    WebServiceContext context;
    int openQueuedPosts = 0;
    std::vector<int> announced;
};

TEST_F(WebServicesTest, AdvertisementPageOrItsFallback)
{
    server.SetRoutes({{"/ad2-2.php", {200, "<html>ad</html>"}}});
    AdAndVersionThread(context);
    EXPECT_EQ(AdPage(), "<html>ad</html>");

    for (const HttpRoute& route : {HttpRoute{500, "oops"}, HttpRoute{200, ""}}) {
        server.SetRoutes({{"/ad2-2.php", route}});
        AdAndVersionThread(context);
        EXPECT_EQ(AdPage(), BuiltInAdPage()) << route.status;
    }

    // Nobody listening at all: the built-in page, and the version check fails.
    zelto::test::SetServerSetting(kAdServerSetting, "127.0.0.1:" + std::to_string(zelto::test::FreePort()));
    zelto::test::SetServerSetting(kVersionServerSetting, "127.0.0.1:" + std::to_string(zelto::test::FreePort()));
    EXPECT_EQ(AdAndVersionThread(context), -1);
    EXPECT_EQ(AdPage(), BuiltInAdPage());
    const auto requests = server.Requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].path, "/ad2-2.php");
    EXPECT_EQ(requests[0].userAgent, "Zelto");
}

TEST_F(WebServicesTest, NewVersionIsAnnouncedOnce)
{
    struct Case {
        const char* reply;
        int storedBefore;
        bool announce;
        int storedAfter;
    } cases[] = {
        {"<Zelto>21402</Zelto>", 401, true, 402},
        {"<Zelto>21402</Zelto>", 402, false, 402},
        {"<Zelto>21401</Zelto>", 401, false, 401},
        {"<Zelto>22001</Zelto>", 402, true, 1001},
        {"<Zelto>22001</Zelto>", 1001, false, 1001},
        {"no tag", 401, false, 401},
        {"<Zelto>abc</Zelto>", 401, false, 401},
    };
    for (const auto& c : cases) {
        profile.WriteProfileInt("Register", "ver", c.storedBefore);
        announced.clear();
        openQueuedPosts = 0;
        server.SetRoutes({{"/ad2-2.php", {200, "ad"}}, {"/zelto2.0.html", {200, c.reply}}});
        EXPECT_EQ(AdAndVersionThread(context), 0) << c.reply;
        EXPECT_EQ(announced.size(), c.announce ? 1u : 0u) << c.reply << " after " << c.storedBefore;
        EXPECT_EQ(openQueuedPosts, c.announce ? 1 : 0) << c.reply;
        EXPECT_EQ(profile.GetProfileInt("Register", "ver", 401), c.storedAfter) << c.reply;
        if (c.announce) {
            EXPECT_EQ(PopAddressRequest().value_or(""), "http://maker.test/");
        }
    }
    EXPECT_FALSE(PopAddressRequest());
}

TEST_F(WebServicesTest, SignUpSendsTheAddressAsOneField)
{
    profile.WriteProfileString("Settings", "strVireo", "a&b=c@example.org");
    server.SetRoutes({{"/regemail.php", {200, "<Zelto>0</Zelto>"}}});
    EXPECT_EQ(RegistrationThread(context), -1);
    EXPECT_EQ(profile.GetProfileString("Settings", "strVireo"), "a&b=c@example.org");

    server.SetRoutes({{"/regemail.php", {200, "<Zelto>1</Zelto>"}}});
    EXPECT_EQ(RegistrationThread(context), 0);
    EXPECT_EQ(profile.GetProfileString("Settings", "strVireo"), "0");

    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].method, "POST");
    EXPECT_EQ(requests[1].contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(requests[1].body, "email=a%26b%3Dc%40example.org");
}

TEST_F(WebServicesTest, CancelEndsAWaitingRequestAtOnce)
{
    server.SetRoutes({{"/ad2-2.php", {200, "", true}}, {"/zelto2.0.html", {200, "", true}}});
    std::atomic<bool> cancel{false};
    context.cancel = &cancel;
    std::thread worker([this] { EXPECT_EQ(AdAndVersionThread(context), -1); });
    ASSERT_TRUE(server.WaitForRequests(1));
    cancel = true;
    worker.join();
    // The page still falls back, and the version request is not waited on.
    EXPECT_EQ(AdPage(), BuiltInAdPage());
}

} // namespace
