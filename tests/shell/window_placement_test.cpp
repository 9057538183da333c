#include "shell/window_placement.h"

#include <gtest/gtest.h>

namespace {

struct ParseCase {
    const char* name;
    const char* text;
    std::optional<WindowPlacement> expected;
};

WindowPlacement Placement(unsigned flags, unsigned show, int left, int top, int right, int bottom)
{
    WindowPlacement p;
    p.flags = flags;
    p.showCommand = show;
    p.left = left;
    p.top = top;
    p.right = right;
    p.bottom = bottom;
    return p;
}

TEST(WindowPlacementTest, ParsesTheStoredText)
{
    const ParseCase cases[] = {
        {"kept as it is", "0,1,-1,-1,-1,-1,10,20,1034,788", Placement(0, 1, 10, 20, 1034, 788)},
        {"300 x 200 grows to 640 x 480", "0,1,-1,-1,-1,-1,50,60,350,260", Placement(0, 1, 50, 60, 690, 540)},
        {"minimised comes back shown (2)", "0,2,-1,-1,-1,-1,0,0,800,600", Placement(0, 5, 0, 0, 800, 600)},
        {"minimised comes back shown (6)", "0,6,-1,-1,-1,-1,0,0,800,600", Placement(0, 5, 0, 0, 800, 600)},
        {"minimised comes back shown (7)", "0,7,-1,-1,-1,-1,0,0,800,600", Placement(0, 5, 0, 0, 800, 600)},
        {"maximised kept", "2,3,-1,-1,-8,-8,0,0,800,600", [] {
             WindowPlacement p = Placement(2, 3, 0, 0, 800, 600);
             p.maxX = -8;
             p.maxY = -8;
             return p;
         }()},
        {"nine numbers", "0,1,-1,-1,-1,-1,10,20,1034", std::nullopt},
        {"text after the numbers", "0,1,-1,-1,-1,-1,10,20,1034,788,5", std::nullopt},
        {"not numbers", "left,top", std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WindowPlacement::Parse(c.text), c.expected);
    }
}

TEST(WindowPlacementTest, ALeftAtTheEdgeOfTheRangeDoesNotWrap)
{
    const auto p = WindowPlacement::Parse("0,1,-1,-1,-1,-1,2147483000,0,2147483000,0");
    ASSERT_TRUE(p);
    EXPECT_GE(p->right, p->left);
}

TEST(WindowPlacementTest, FormatReadsBack)
{
    WindowPlacement p = Placement(2, 3, 40, 30, 940, 670);
    p.maxX = -4;
    EXPECT_EQ(p.Format(), "2,3,-1,-1,-4,-1,40,30,940,670");
    EXPECT_EQ(WindowPlacement::Parse(p.Format()), p);
}

} // namespace
