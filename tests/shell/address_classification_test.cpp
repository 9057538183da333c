#include "shell/address_classification.h"

#include <gtest/gtest.h>

namespace {

struct ClassifyCase {
    const char* input;
    int defaultToWeb;
    const char* expected;
    int kind;
};

const ClassifyCase kClassifyCases[] = {
    {"bbs://host", 1, "telnet://host", kAddressTelnet},
    {"BBS:\\\\host:23/x", 1, "telnet://host:23", kAddressTelnet},
    {"bbs://host:23\\x", 1, "telnet://host:23\\x", kAddressTelnet},
    {"telnet:host", 1, "telnet://host", kAddressTelnet},
    {"telnet://host:3000/path", 1, "telnet://host:3000", kAddressTelnet},
    {"ssh:///host//", 1, "ssh://host", kAddressSsh},
    {"http:\\\\host\\a", 1, "http://host\\a", kAddressHttp},
    {"https:/host/p", 1, "https://host/p", kAddressHttps},
    {"file:c:/x", 1, "file:///c:/x", kAddressFile},
    {"\\\\server\\share", 1, "file://\\\\server\\share", kAddressFile},
    {"\\dir\\file", 1, "file:///dir\\file", kAddressFile},
    {"/", 1, "file:///", kAddressFile},
    {"c:\\dir\\page.htm", 1, "file:///c:/dir\\page.htm", kAddressFile},
    {"www.host", 1, "http://www.host", kAddressHttp},
    {"www.host", 0, "http://www.host", kAddressHttp},
    {"host.name/page", 0, "http://host.name/page", kAddressHttp},
    {"bbs.host.name", 1, "telnet://bbs.host.name", kAddressTelnet},
    {"ftp://ftp.host/pub", 1, "http://ftp.host/pub", kAddressHttp},
    {"host.name", 1, "http://host.name", kAddressHttp},
    {"host.name", 0, "telnet://host.name", kAddressTelnet},
    {"localhost", 1, "http://localhost", kAddressHttp},
    {"localhost", 0, "telnet://localhost", kAddressTelnet},
    {"bbs:", 1, "telnet:", kAddressTelnet},
    {"about:blank", 1, "http://about:blank", kAddressHttp},
    {"view-source:http://host/index.html", 0, "view-source:http://host/index.html", kAddressHttp},
    {"VIEW-SOURCE:https:/host/a", 0, "view-source:https://host/a", kAddressHttps},
    {"view-source:www.host/a", 0, "view-source:http://www.host/a", kAddressHttp},
    {"view-source:", 1, "http://view-source:", kAddressHttp},
    {"about:blank", 0, "telnet://about:blank", kAddressTelnet},
    {"", 1, "http://", kAddressHttp},
    {"", 0, "telnet://", kAddressTelnet},
    {"bb", 0, "telnet://bb", kAddressTelnet},
    // A colon at the very start of the head is kept.
    {":x.y/z", 1, "http://:x.y/z", kAddressHttp},
    // Big5 host names; 0x5C ("\") as the second byte of 許 and 功 is part of the character.
    {"bbs://\xB3\x5C\xA5\x5C:23/x", 1, "telnet://\xB3\x5C\xA5\x5C:23", kAddressTelnet},
    {"http:\xB3\x5C", 1, "http://\xB3\x5C", kAddressHttp},
    {"c:/\xB3\x5C\\x", 1, "file:///c:/\xB3\x5C\\x", kAddressFile},
};

TEST(ClassifyAddressTest, AddressTable)
{
    for (const auto& c : kClassifyCases) {
        std::string address = c.input;
        int kind = ClassifyAddress(address, c.defaultToWeb);
        EXPECT_EQ(address, c.expected) << "input \"" << c.input << "\", default-to-web " << c.defaultToWeb;
        EXPECT_EQ(kind, c.kind) << "input \"" << c.input << "\", default-to-web " << c.defaultToWeb;
    }
}

TEST(NormalizeSlashesTest, SeparatorTable)
{
    struct Case {
        const char* input;
        size_t start;
        size_t count;
        const char* expected;
    };
    const Case cases[] = {
        {"ab", 0, 2, "//ab"},
        {"a\\/\\b", 1, 1, "a/b"},
        {"x:\\\\\\y", 2, 2, "x://y"},
        {"x:/", 2, 3, "x:/"},         // stops at the end, adds nothing past it
        {"x:", 2, 2, "x:"},           // the text ends at start
        {"x", 5, 2, "x"},             // start beyond the end
        {"//\\//", 0, 0, ""},
        {"a\xB3\x5C", 1, 1, "a/\xB3\x5C"}, // a lead byte gets a separator before it
    };
    for (const auto& c : cases) {
        std::string text = c.input;
        NormalizeSlashes(text, c.start, c.count);
        EXPECT_EQ(text, c.expected) << "input \"" << c.input << "\" start " << c.start << " count " << c.count;
    }
}

} // namespace
