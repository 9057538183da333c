// The SOCKS exchange without a socket: what goes to the proxy for each
// answer it gives, fed whole and split at every byte.
#include "terminal/socks_connector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Result = CSocksConnector::Result;
using Failure = CSocksConnector::Failure;

std::string Bytes(std::initializer_list<int> values)
{
    std::string out;
    for (int v : values)
        out += static_cast<char>(v);
    return out;
}

CSocksConnector::Target MakeTarget(int type, int auth, uint16_t port = 23)
{
    CSocksConnector::Target t;
    t.socksType = type;
    t.authType = auth;
    t.address = {10, 1, 2, 3};
    t.port = port;
    t.user = "bbsguest";
    t.password = "pw";
    return t;
}

struct Exchange {
    std::string sent;    // everything sent to the proxy
    Result result = Result::NeedMore;
    Failure failure = Failure::None;
    std::string leftover;
    std::string unread; // what came after the reply but was not fed
};

// Feeds the proxy's answers in pieces of `piece` bytes (0: each answer whole).
Exchange Negotiate(const CSocksConnector::Target& target, const std::vector<std::string>& answers, size_t piece = 0)
{
    CSocksConnector connector(target);
    Exchange e;
    e.result = connector.Start(e.sent);
    for (const std::string& answer : answers) {
        const size_t step = piece ? piece : answer.size();
        for (size_t at = 0; at < answer.size(); at += step) {
            const size_t n = std::min(step, answer.size() - at);
            if (e.result == Result::Connected)
                e.unread.append(answer, at, n);
            if (e.result != Result::NeedMore)
                continue;
            e.result = connector.Feed(reinterpret_cast<const uint8_t*>(answer.data()) + at, n, e.sent);
        }
    }
    e.failure = connector.GetFailure();
    e.leftover = connector.Leftover();
    return e;
}

const std::string kGranted4 = Bytes({0, 90, 0, 0, 0, 0, 0, 0});
const std::string kConnect5 = Bytes({5, 1, 0, 1, 10, 1, 2, 3, 0, 23});
const std::string kReplyIPv4 = Bytes({5, 0, 0, 1, 127, 0, 0, 1, 0x04, 0x38});
const std::string kTelnet = Bytes({255, 253, 24});

struct Case {
    const char* name;
    CSocksConnector::Target target;
    std::vector<std::string> answers;
    std::string sent;
    Result result;
    Failure failure;
    std::string leftover;
};

std::vector<Case> Cases()
{
    std::string login = Bytes({1, 8}) + "bbsguest" + Bytes({2}) + "pw";
    std::string reply3 = Bytes({5, 0, 0, 3, 9}) + "proxy.lan" + Bytes({0, 80});
    std::string reply4 = Bytes({5, 0, 0, 4}) + std::string(16, '\x01') + Bytes({0, 80});
    CSocksConnector::Target twentyUser = MakeTarget(5, 1);
    twentyUser.user = std::string(20, 'u');
    twentyUser.password.clear();
    return {
        {"4 granted", MakeTarget(4, 0), {kGranted4}, Bytes({4, 1, 0, 23, 10, 1, 2, 3, 0}), Result::Connected,
         Failure::None, ""},
        {"4 rejected", MakeTarget(4, 0), {Bytes({0, 91, 0, 0, 0, 0, 0, 0})}, Bytes({4, 1, 0, 23, 10, 1, 2, 3, 0}),
         Result::Failed, Failure::Refused, ""},
        {"4 port 1080", MakeTarget(4, 0, 1080), {kGranted4}, Bytes({4, 1, 4, 56, 10, 1, 2, 3, 0}),
         Result::Connected, Failure::None, ""},
        {"5 method 0", MakeTarget(5, 0), {Bytes({5, 0}), kReplyIPv4}, Bytes({5, 1, 0}) + kConnect5,
         Result::Connected, Failure::None, ""},
        {"5 login accepted", MakeTarget(5, 1), {Bytes({5, 2}), Bytes({1, 0}), kReplyIPv4},
         Bytes({5, 1, 2}) + login + kConnect5, Result::Connected, Failure::None, ""},
        {"5 login refused", MakeTarget(5, 1), {Bytes({5, 2}), Bytes({1, 1})}, Bytes({5, 1, 2}) + login,
         Result::Failed, Failure::BadLogin, ""},
        {"5 no method", MakeTarget(5, 0), {Bytes({5, 0xFF})}, Bytes({5, 1, 0}), Result::Failed, Failure::NoMethod,
         ""},
        {"5 method not offered", MakeTarget(5, 0), {Bytes({5, 2})}, Bytes({5, 1, 0}), Result::Failed,
         Failure::MethodNotOffered, ""},
        {"5 connect refused", MakeTarget(5, 0), {Bytes({5, 0}), Bytes({5, 5, 0, 1, 0, 0, 0, 0, 0, 0})},
         Bytes({5, 1, 0}) + kConnect5, Result::Failed, Failure::Refused, ""},
        {"5 name reply then telnet", MakeTarget(5, 0), {Bytes({5, 0}), reply3 + kTelnet},
         Bytes({5, 1, 0}) + kConnect5, Result::Connected, Failure::None, kTelnet},
        {"5 IPv6 reply then telnet", MakeTarget(5, 0), {Bytes({5, 0}), reply4 + kTelnet},
         Bytes({5, 1, 0}) + kConnect5, Result::Connected, Failure::None, kTelnet},
        {"5 unknown address type", MakeTarget(5, 0), {Bytes({5, 0}), Bytes({5, 0, 0, 7, 0, 0, 0, 0, 0, 0})},
         Bytes({5, 1, 0}) + kConnect5, Result::Failed, Failure::BadReply, ""},
        {"5 not a SOCKS 5 answer", MakeTarget(5, 0), {Bytes({4, 0})}, Bytes({5, 1, 0}), Result::Failed,
         Failure::BadReply, ""},
        {"20-byte user, empty password", twentyUser, {Bytes({5, 2}), Bytes({1, 0}), kReplyIPv4},
         Bytes({5, 1, 2, 1, 20}) + std::string(20, 'u') + Bytes({0}) + kConnect5, Result::Connected,
         Failure::None, ""},
    };
}

TEST(SocksConnector, ExchangesWholeAndSplitAtEveryByte)
{
    for (const Case& c : Cases()) {
        for (size_t piece : {size_t(0), size_t(1)}) {
            SCOPED_TRACE(std::string(c.name) + (piece ? ", byte by byte" : ""));
            Exchange e = Negotiate(c.target, c.answers, piece);
            EXPECT_EQ(e.sent, c.sent);
            EXPECT_EQ(e.result, c.result);
            EXPECT_EQ(e.failure, c.failure);
            // The host's bytes, and only they, reach the telnet layer:
            // with the reply, or read after it.
            EXPECT_EQ(e.leftover + e.unread, c.leftover);
            if (!piece) {
                EXPECT_EQ(e.leftover, c.leftover);
            }
        }
    }
}

TEST(SocksConnector, OverlongLoginIsRefusedBeforeAnythingIsSent)
{
    for (bool longUser : {true, false}) {
        CSocksConnector::Target t = MakeTarget(5, 1);
        (longUser ? t.user : t.password) = std::string(256, 'x');
        CSocksConnector connector(t);
        std::string sent;
        EXPECT_EQ(connector.Start(sent), Result::Failed);
        EXPECT_TRUE(sent.empty());
        EXPECT_EQ(connector.GetFailure(), Failure::CredentialsTooLong);
        EXPECT_STRNE(CSocksConnector::FailureMessage(connector.GetFailure()), "");
    }
    // 255 bytes still fit the one-byte length.
    CSocksConnector::Target t = MakeTarget(5, 1);
    t.user = std::string(255, 'x');
    Exchange e = Negotiate(t, {Bytes({5, 2}), Bytes({1, 0}), kReplyIPv4});
    EXPECT_EQ(e.result, Result::Connected);
}

TEST(SocksConnector, OnlyTheTwoQuotedFailuresHaveTexts)
{
    EXPECT_STREQ(CSocksConnector::FailureMessage(Failure::NoMethod), "none method selected");
    EXPECT_STREQ(CSocksConnector::FailureMessage(Failure::BadLogin), "error username or password");
    for (Failure f : {Failure::None, Failure::Refused, Failure::BadReply, Failure::MethodNotOffered})
        EXPECT_STREQ(CSocksConnector::FailureMessage(f), "");
}

} // namespace
