#include "shell/link_tree_order.h"

#include <gtest/gtest.h>

namespace {

TEST(LinkTreeOrderTest, KindOfUrl)
{
    struct Case {
        const char* url;
        int kind;
    } cases[] = {
        {"http://a.example/", 3}, {"https://a.example/", 3}, {"ssh://host:22", 1},  {"telnet://host:23", 2},
        {"bbs://host", 2},        {"", 2},                   {"HTTP://a.example/", 2}, {"file:///tmp/x", 2},
        {"x http://a", 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LinkKindOfUrl(c.url), c.kind) << c.url;
}

TEST(LinkTreeOrderTest, NewChildGoesToItsSortedPlace)
{
    const std::vector<LinkChildKey> children = {{0, "A"}, {0, "m"}, {1, "d"}, {2, "c"}, {3, "b"}, {3, "x"}};
    struct Case {
        int kind;
        const char* name;
        int position;
    } cases[] = {
        {0, "a0", 1}, {0, "Z", 2}, {0, "0", 0}, {1, "a", 2}, {1, "D", 3}, {2, "zz", 4},
        {3, "B", 5},  {3, "c", 5}, {3, "y", 6},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SortedChildPosition(children, c.kind, c.name), c.position) << c.kind << c.name;
    EXPECT_EQ(SortedChildPosition({}, 2, "x"), 0);
}

} // namespace
