#include "shell/tab_panel_state.h"

#include <gtest/gtest.h>

namespace {

// Applies what the panel posts, the way the tab view lays it out.
void Apply(CTabPanelState& panel, const CTabPanelState::Posts& posts)
{
    for (int width : posts.widths)
        panel.SetWidth(width);
}

TEST(TabPanelStateTest, LoadingAndSaving)
{
    struct Case {
        int tabWidth, oldWidth;
        bool expanded;
        int remembered;
    } cases[] = {
        {220, 150, true, 220},
        {6, 220, false, 220},
        {120, 150, true, 150},  // narrower than 150 is remembered as 150
        {6, 40, false, 150},
    };
    for (const auto& c : cases) {
        CTabPanelState panel;
        panel.Load(c.tabWidth, c.oldWidth);
        EXPECT_EQ(panel.Expanded(), c.expanded) << c.tabWidth;
        EXPECT_EQ(panel.OldWidth(), c.remembered) << c.tabWidth;
    }
}

TEST(TabPanelStateTest, CollapseSurvivesARestart)
{
    CTabPanelState panel;
    panel.Load(220, 150);
    Apply(panel, panel.Collapse());
    EXPECT_EQ(panel.Width(), 6);
    const auto [tabWidth, oldWidth] = panel.Save();
    EXPECT_EQ(tabWidth, 6);

    CTabPanelState next;
    next.Load(tabWidth, oldWidth);
    EXPECT_FALSE(next.Expanded());
    const auto posts = next.Expand();
    EXPECT_EQ(posts.widths, std::vector<int>{220});
}

TEST(TabPanelStateTest, HiddenAtExitKeepsTheRememberedWidth)
{
    CTabPanelState panel;
    panel.Load(220, 150);
    Apply(panel, panel.ToggleShown());
    EXPECT_EQ(panel.Width(), 0);
    EXPECT_EQ(panel.Save(), (std::pair<int, int>{0, 220}));
    CTabPanelState next;
    next.Load(0, 220);
    EXPECT_EQ(next.ToggleShown().widths, std::vector<int>{220});
}

TEST(TabPanelStateTest, DraggingTheSplitter)
{
    // The panel spans screen x 100..250; the tab view 100..900.
    CTabPanelState panel;
    panel.Load(150, 150);
    panel.Press(248, true, 250);
    EXPECT_TRUE(panel.Dragging());
    EXPECT_TRUE(panel.Move(251, 100, 900).widths.empty()) << "steps of 4 pixels or less post nothing";
    EXPECT_EQ(panel.Move(198, 100, 900).widths, std::vector<int>{100});
    Apply(panel, panel.Move(140, 100, 900));
    EXPECT_EQ(panel.Width(), 42);
    // Released narrower than 56 away from the button: collapsed.
    const auto posts = panel.Release(false);
    EXPECT_EQ(posts.widths, std::vector<int>{6});
    EXPECT_TRUE(posts.relayout);
    EXPECT_FALSE(panel.Dragging());

    // Past the right edge stops at the edge; past the left at the grip.
    CTabPanelState wide;
    wide.Load(150, 150);
    wide.Press(248, true, 250);
    EXPECT_EQ(wide.Move(2000, 100, 900).widths, std::vector<int>{800});
    EXPECT_EQ(wide.Move(0, 100, 900).widths, std::vector<int>{6});
    // A press off the column starts no drag.
    CTabPanelState off;
    off.Load(150, 150);
    off.Press(120, false, 250);
    EXPECT_TRUE(off.Move(400, 100, 900).widths.empty());
    EXPECT_TRUE(off.Release(false).widths.empty());
}

TEST(TabPanelStateTest, ButtonAndDoubleClickToggle)
{
    CTabPanelState panel;
    panel.Load(220, 150);
    panel.Press(318, true, 320);
    Apply(panel, panel.Release(true));
    EXPECT_EQ(panel.Width(), 6);
    Apply(panel, panel.DoubleClick());
    EXPECT_EQ(panel.Width(), 220);
    Apply(panel, panel.DoubleClick());
    EXPECT_EQ(panel.Width(), 6);
}

} // namespace
