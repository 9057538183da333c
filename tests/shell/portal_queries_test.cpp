#include "shell/portal_queries.h"
#include "shell/tab_list_layout.h"
#include "shell/web_services.h"

#include <gtest/gtest.h>

namespace {

TEST(PortalQueriesTest, EveryByteIsEncodedIntoTheKindsFormat)
{
    EXPECT_EQ(BuildPortalQuery(SearchKinds(), 0, "ab c"),
              "http://dir.tarnex.example/bin/search?key=%61%62%20%63&option=chinese");
    EXPECT_EQ(BuildPortalQuery(StockKinds(), 0, "2330"),
              "http://stock.tarnex.example/stock/index.xtml?fuid=&stock_no=%32%33%33%30&map=1");
    EXPECT_EQ(BuildPortalQuery(StockKinds(), 8, "\xA4\xA4"),
              "http://stock.tarnex.example/findb/index.xtml?fuid=&item=8&company=%A4%A4");
    EXPECT_EQ(BuildPortalQuery(SearchKinds(), 0, ""), "");
    EXPECT_EQ(BuildPortalQuery(SearchKinds(), 8, "x"), "");
    EXPECT_EQ(SearchKinds().size(), 8u);
    EXPECT_EQ(StockKinds().size(), 9u);
    for (const auto* kinds : {&SearchKinds(), &StockKinds()}) {
        for (const auto& kind : *kinds)
            EXPECT_EQ(kind.format.rfind("http://", 0), 0u) << kind.label;
    }
}

TEST(TabListLayoutTest, OneRowIsCentredAndMoreRowsStartAtTheLeft)
{
    struct Case {
        int tabs, height, firstX, lastX, lastY;
    } cases[] = {
        {3, 124, 126, 218, 10},
        {7, 124, 34, 310, 10},
        {8, 174, 34, 34, 56},
        {15, 224, 34, 34, 102},
    };
    for (const auto& c : cases) {
        const auto layout = LayOutTabList(c.tabs);
        EXPECT_EQ(layout.width, 400);
        EXPECT_EQ(layout.height, c.height) << c.tabs;
        ASSERT_EQ(layout.cells.size(), static_cast<size_t>(c.tabs));
        EXPECT_EQ(layout.cells.front().x, c.firstX) << c.tabs;
        EXPECT_EQ(layout.cells.back().x, c.lastX) << c.tabs;
        EXPECT_EQ(layout.cells.back().y, c.lastY) << c.tabs;
        EXPECT_EQ(layout.edit.y, c.height - 64) << c.tabs;
    }
}

TEST(EmailRuleTest, AtWithTwoCharactersBeforeAndADotAfter)
{
    struct Case {
        const char* address;
        bool ok;
    } cases[] = {
        {"ab@c.d", true},   {"a@c.d", false}, {"ab@cd", false},
        {"ab.c@d", false},  {"ab@.", true},   {"", false},
        {"abc", false},     {"\xA4\xA4@x.tw", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsAcceptableEmail(c.address), c.ok) << c.address;
}

} // namespace
