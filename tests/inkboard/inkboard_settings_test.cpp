// The editor's profile values: defaults on an empty profile, and what one
// run stores is what the next run reads.
#include "inkboard/inkboard_settings.h"

#include <gtest/gtest.h>

#include "tests/support/temp_home.h"

namespace {

TEST(InkboardSettings, EmptyProfileGivesTheDefaults)
{
    zelto::test::TempHome home;
    CInkboardSettings settings;
    settings.LoadSettings();
    EXPECT_EQ(settings.m_font.height, -19);
    EXPECT_EQ(settings.m_font.weight, 400);
    EXPECT_EQ(settings.m_font.charSet, 136);
    EXPECT_EQ(settings.m_font.pitchAndFamily, 49);
    EXPECT_EQ(settings.m_font.faceName, "\xb2\xd3\xa9\xfa\xc5\xe9");
    EXPECT_EQ(settings.m_nWrapHead, 0);
    EXPECT_EQ(settings.m_nWrapTail, 80);
    EXPECT_EQ(settings.m_strVersion, "1.0");
    EXPECT_TRUE(settings.RecentFiles().empty());
}

TEST(InkboardSettings, AChangedFontAndTheRecentFilesSurviveARestart)
{
    zelto::test::TempHome home;
    {
        CInkboardSettings settings;
        settings.LoadSettings();
        settings.m_font.height = -24;
        settings.m_font.weight = 700;
        settings.m_font.faceName = "Mono";
        settings.m_nWrapTail = 60;
        for (const char* path : {"/a", "/b", "/c", "/d", "/e", "/b"})
            settings.AddRecentFile(path);
        settings.SaveSettings();
    }
    CInkboardSettings next;
    next.LoadSettings();
    EXPECT_EQ(next.m_font.height, -24);
    EXPECT_EQ(next.m_font.weight, 700);
    EXPECT_EQ(next.m_font.faceName, "Mono");
    EXPECT_EQ(next.m_nWrapTail, 60);
    EXPECT_EQ(next.RecentFiles(), (std::vector<std::string>{"/b", "/e", "/d", "/c"}));
}

} // namespace
