#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/tab_activation_order.h"
#include "shell/tab_keys.h"
#include "shell/tab_reorder.h"

namespace {

std::string Apply(const std::string& tabs, const std::vector<int>& order)
{
    if (order.empty())
        return tabs;
    std::string out;
    for (int i : order)
        out += tabs[size_t(i)];
    return out;
}

TEST(MoveTabOrder, DropPositions)
{
    struct Case { int from, to; const char* expected; };
    const Case cases[] = {
        {0, 1, "BACD"},  // onto the right-hand neighbour: swap
        {0, 3, "BCAD"},  // further right: just before the target
        {3, 1, "ADBC"},  // leftwards: just before the target
        {1, -1, "ACDB"}, // behind the last tab
        {2, 2, "ABCD"},  // onto itself
        {4, 0, "ABCD"},  // no such tab
        {0, 4, "ABCD"},
        {-1, 2, "ABCD"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Apply("ABCD", MoveTabOrder(4, c.from, c.to)), c.expected) << c.from << "->" << c.to;
}

TEST(SortTabOrder, TerminalsFirstThenTextWithoutCase)
{
    const std::vector<TabSortKey> tabs = {{false, "b"}, {false, "A"}, {true, "z"}};
    EXPECT_EQ(SortTabOrder(tabs), (std::vector<int>{2, 1, 0}));
}

TEST(SortTabOrder, EqualTabsKeepTheirOrderAndEmptyTextsSortFirst)
{
    const std::vector<TabSortKey> tabs = {
        {false, "Same"}, {true, "x"}, {false, "same"}, {false, ""}, {true, "X"}, {false, "SAME"},
    };
    EXPECT_EQ(SortTabOrder(tabs), (std::vector<int>{1, 4, 3, 0, 2, 5}));
}

TEST(TabActivationOrder, CtrlTabWalksFromMostToLeastRecent)
{
    int a, b, c;
    CTabActivationOrder order;
    order.Activate(&a);
    order.Activate(&b);
    order.Activate(&c);
    EXPECT_EQ(order.Cycle(), &b);
    EXPECT_EQ(order.CycleStart(), &c);
    EXPECT_EQ(order.Cycle(), &a);
    EXPECT_EQ(order.Cycle(), &c); // wraps to the head
    // Releasing Ctrl on the walk's tab activates it.
    order.Cycle();
    order.Activate(order.Cursor());
    EXPECT_EQ(order.Head(), &b);
    EXPECT_EQ(order.Previous(), &c);
}

TEST(TabActivationOrder, BackgroundTabIsReachedNext)
{
    int a, b, background;
    CTabActivationOrder order;
    order.Activate(&a);
    order.Activate(&b);
    order.InsertBehindHead(&background);
    EXPECT_EQ(order.Head(), &b);
    EXPECT_EQ(order.Previous(), &background);
    EXPECT_EQ(order.Cycle(), &background);
}

TEST(TabActivationOrder, SinglePageAndRemoval)
{
    int a, b, c;
    CTabActivationOrder order;
    order.InsertBehindHead(&a); // into an empty list
    order.Activate(&a);
    EXPECT_EQ(order.Cycle(), &a); // one tab: nothing moves
    order.Activate(&b);
    order.Activate(&c);
    order.Cycle();
    order.Remove(&c);
    EXPECT_FALSE(order.Contains(&c));
    EXPECT_EQ(order.Head(), &b);
    EXPECT_EQ(order.Cursor(), &b);
    EXPECT_EQ(order.Pages().size(), 2u);
}

TEST(TabKeyTarget, KeyTable)
{
    struct Case { TabKey key; int digit, current, count, expected; };
    const Case cases[] = {
        {TabKey::Digit, 9, 0, 4, -1}, // beyond the last tab: swallowed
        {TabKey::Digit, 4, 0, 4, 3},
        {TabKey::Digit, 1, 3, 4, 0},
        {TabKey::Left, 0, 0, 4, 3},   // wraps to the last
        {TabKey::Right, 0, 3, 4, 0},  // wraps to the first
        {TabKey::Left, 0, 2, 4, 1},
        {TabKey::PageUp, 0, 5, 20, 0},
        {TabKey::PageUp, 0, 15, 20, 5},
        {TabKey::PageDown, 0, 5, 12, 11},
        {TabKey::PageDown, 0, 1, 20, 11},
        {TabKey::Home, 0, 3, 4, 0},
        {TabKey::End, 0, 0, 4, 3},
        {TabKey::Right, 0, 0, 0, -1}, // no tabs
    };
    for (const Case& c : cases)
        EXPECT_EQ(TabKeyTarget(c.key, c.digit, c.current, c.count), c.expected)
            << int(c.key) << " digit " << c.digit << " at " << c.current << " of " << c.count;
}

} // namespace
