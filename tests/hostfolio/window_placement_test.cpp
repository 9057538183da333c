#include <gtest/gtest.h>

#include "hostfolio/window_placement.h"

namespace {

TEST(WindowPlacementTest, SavedRectTable)
{
    const struct {
        const char* text;
        SavedRect rect;
    } cases[] = {
        {"0100 0100 0900 0700", {100, 100, 900, 700}},
        {"9999 0100 0900 0700", {50, 100, 900, 700}},
        {"0100 -001 9999 2000", {100, 50, 600, 500}},
        {"12", {}},
        {"", {}},
        {"0100 0100 0900 07x0", {}},
        {"0100 0100 0900 0700 0800", {}},
        {"  100   100 900 700  ", {100, 100, 900, 700}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseSavedRect(c.text, 1280, 1024), c.rect) << c.text;
    EXPECT_EQ(FormatSavedRect({100, 5, 900, 700}), "0100 0005 0900 0700");
}

TEST(WindowPlacementTest, TreeColumnWidthStaysInTheWindow)
{
    EXPECT_EQ(TreeColumnWidth(-1, 800), 390);
    EXPECT_EQ(TreeColumnWidth(250, 800), 240);
    EXPECT_EQ(TreeColumnWidth(5000, 800), 790);
    EXPECT_EQ(TreeColumnWidth(-77, 800), 0);
}

} // namespace
