#include "platform/http_request.h"
#include "platform/server_address.h"

#include "tests/support/child_process.h"
#include "tests/support/http_test_server.h"
#include "tests/support/temp_home.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using platform::HttpRequest;
using platform::HttpRequestOptions;
using zelto::test::HttpTestServer;

class HttpRequestTest : public ::testing::Test {
protected:
    zelto::test::TempHome home;
    HttpTestServer server;
};

TEST_F(HttpRequestTest, RepliesByStatus)
{
    server.SetRoutes({{"/ok", {200, std::string("\xA4\xA4\x00x", 4)}}, {"/bad", {500, "oops"}}});
    struct Case {
        const char* path;
        bool ok;
        long status;
        std::string body;
    } cases[] = {
        {"/ok", true, 200, std::string("\xA4\xA4\x00x", 4)},
        {"/bad", false, 500, "oops"},
        {"/missing", false, 404, ""},
    };
    for (const auto& c : cases) {
        HttpRequestOptions options;
        options.url = server.Url(c.path);
        const auto reply = HttpRequest(options);
        EXPECT_EQ(reply.Ok(), c.ok) << c.path;
        EXPECT_EQ(reply.status, c.status) << c.path;
        if (c.ok) {
            EXPECT_EQ(reply.body, c.body) << c.path;
        }
    }
}

TEST_F(HttpRequestTest, PostCarriesBodyHeaderAndAgent)
{
    server.SetRoutes({{"/form", {200, "done"}}});
    HttpRequestOptions options;
    options.method = "POST";
    options.url = server.Url("/form");
    options.body = "email=a%26b";
    options.userAgent = "Zelto";
    options.headers = {"Content-type: application/x-www-form-urlencoded"};
    ASSERT_TRUE(HttpRequest(options).Ok());
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].body, "email=a%26b");
    EXPECT_EQ(requests[0].userAgent, "Zelto");
    EXPECT_EQ(requests[0].contentType, "application/x-www-form-urlencoded");
}

TEST_F(HttpRequestTest, FailuresAreBounded)
{
    server.SetRoutes({{"/hang", {200, "", true}}, {"/big", {200, std::string(5000, 'x')}}});
    HttpRequestOptions hang;
    hang.url = server.Url("/hang");
    hang.totalTimeoutMs = 300;
    EXPECT_FALSE(HttpRequest(hang).transferred);

    HttpRequestOptions closed;
    closed.url = "http://127.0.0.1:" + std::to_string(zelto::test::FreePort()) + "/";
    EXPECT_FALSE(HttpRequest(closed).transferred);

    HttpRequestOptions big;
    big.url = server.Url("/big");
    big.maxReplyBytes = 4000;
    const auto reply = HttpRequest(big);
    EXPECT_FALSE(reply.Ok());
    EXPECT_EQ(reply.error, "reply too large");
}

TEST_F(HttpRequestTest, CancelStopsAWaitingRequest)
{
    server.SetRoutes({{"/hang", {200, "", true}}});
    std::atomic<bool> cancel{false};
    HttpRequestOptions options;
    options.url = server.Url("/hang");
    options.totalTimeoutMs = 600000;
    options.cancel = &cancel;
    std::thread worker([&] { EXPECT_FALSE(HttpRequest(options).transferred); });
    ASSERT_TRUE(server.WaitForRequests(1));
    cancel = true;
    worker.join();
}

TEST_F(HttpRequestTest, ServerSettingsFallBackToTheBuiltInHost)
{
    EXPECT_EQ(platform::ServerAddress("AdServer", "ad.example"), "ad.example");
    zelto::test::SetServerSetting("AdServer", server.Address());
    EXPECT_EQ(platform::ServerUrl("AdServer", "ad.example", "/ad2-2.php"), server.Url("/ad2-2.php"));
    // Anything beyond a host and a port is not an address.
    for (const char* junk : {"", "evil.example/path", "user@host", "host?q=1", "a b"}) {
        zelto::test::SetServerSetting("VersionServer", junk);
        EXPECT_EQ(platform::ServerAddress("VersionServer", "ver.example"), "ver.example") << junk;
    }
}

} // namespace
