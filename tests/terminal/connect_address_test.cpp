#include "terminal/connect_address.h"

#include <gtest/gtest.h>

#include "tests/support/temp_home.h"

namespace {

struct AddressCase {
    const char* address;
    bool ok;
    const char* host;
    int port;
    int ssh;
};

class ParseConnectAddressTest : public ::testing::TestWithParam<AddressCase> {
protected:
    zelto::test::TempHome m_home;
};

TEST_P(ParseConnectAddressTest, SplitsHostPortAndKind)
{
    const AddressCase& c = GetParam();
    std::string host = "stale";
    int port = -1;
    int ssh = -1;
    EXPECT_EQ(ParseConnectAddress(c.address, host, port, ssh), c.ok);
    EXPECT_EQ(host, c.host);
    EXPECT_EQ(port, c.port);
    EXPECT_EQ(ssh, c.ssh);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, ParseConnectAddressTest,
    ::testing::Values(
        AddressCase{"bbs://host:3000", true, "host", 3000, 0},
        AddressCase{"telnet://bbs.example.org:23", true, "bbs.example.org", 23, 0},
        AddressCase{"ssh://host", true, "host", 23, 1},
        AddressCase{"ssh://host:2222", true, "host", 2222, 1},
        AddressCase{"host 3000", true, "host", 3000, 0},
        AddressCase{"bbs://host  3000", true, "host", 3000, 0},
        AddressCase{"bbs://host:", true, "host:", 23, 0},
        AddressCase{"bbs://host   ", true, "host", 23, 0},
        AddressCase{"bbs://host:3000/", true, "host", 3000, 0},
        AddressCase{"bbs://host:65535", true, "host", 65535, 0},
        // The classifier keeps text after the port; only the digits count.
        AddressCase{"telnet://host:3000\\x", true, "host", 3000, 0},
        AddressCase{"bbs://host:30x", true, "host", 30, 0},
        // The prefix counts only at the start.
        AddressCase{"xbbs://host", false, "xbbs", 23, 0},
        AddressCase{"", false, "", 23, 0},
        AddressCase{"bbs://", false, "", 23, 0},
        AddressCase{"ssh://   ", false, "", 23, 1},
        AddressCase{"bbs://:3000", false, "", 23, 0},
        // A bad port keeps 23 and fails.
        AddressCase{"bbs://host:abc", false, "host", 23, 0},
        AddressCase{"bbs://host:0", false, "host", 23, 0},
        AddressCase{"bbs://host:65536", false, "host", 23, 0},
        AddressCase{"bbs://host:99999999999999999999", false, "host", 23, 0},
        AddressCase{"bbs://host:-5", false, "host", 23, 0},
        AddressCase{"host name", false, "host", 23, 0}));

} // namespace
