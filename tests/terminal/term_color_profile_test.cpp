#include "terminal/term_color_profile.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/big5.h"
#include "platform/profile.h"
#include "tests/support/temp_home.h"

namespace {

class TermColorProfileTest : public ::testing::Test {
protected:
    zelto::test::TempHome m_home;
    platform::Profile m_profile{"Zelto", "Zelto"};
};

TEST_F(TermColorProfileTest, EmptyProfileWritesDefaults)
{
    CTermColorProfile profile(m_profile);
    CTermColorProfile::ColorTable colors{};
    profile.GetColors(colors);
    EXPECT_EQ(colors, CTermColorProfile::DefaultColors());
    EXPECT_EQ(profile.Font(), CTermColorProfile::DefaultFont());

    const std::pair<int, const char*> stored[] = {
        {0, "0,0,0"}, {1, "128,0,0"}, {3, "128,128,0"}, {4, "0,0,128"}, {7, "192,192,192"},
        {8, "128,0,0"}, {10, "128,128,128"}, {11, "255,0,0"}, {14, "0,0,255"}, {17, "255,255,255"},
    };
    for (const auto& [index, text] : stored)
        EXPECT_EQ(m_profile.GetProfileString("Default", "strCOLOR" + std::to_string(index)), text) << index;
    for (int i = 0; i < 18; ++i)
        EXPECT_FALSE(m_profile.GetProfileString("Default", "strCOLOR" + std::to_string(i)).empty()) << i;
    EXPECT_EQ(m_profile.GetProfileString("Default", "strFont"),
              "18,9,0,0,400,0,0,0,136,3,2,1,49," + platform::Utf8ToBig5("細明體"));
}

TEST_F(TermColorProfileTest, ColorTextsAreReadAsRedGreenBlue)
{
    const std::pair<const char*, COLORREF> cases[] = {
        {"255,0,0", 0x0000FF},
        {"1,2,3", 0x030201},
        {"0,0,255", 0xFF0000},
        // Only the low byte of each component counts.
        {"300,0,0", 0x00002C},
        {"7", 0x000007},
        {"x,y,z", 0x000000},
    };
    for (const auto& [text, expected] : cases) {
        m_profile.WriteProfileString("Default", "strCOLOR3", text);
        CTermColorProfile profile(m_profile);
        CTermColorProfile::ColorTable colors{};
        profile.GetColors(colors);
        EXPECT_EQ(colors[3], expected) << text;
    }
}

TEST_F(TermColorProfileTest, SaveAndLoadKeepColorsAndMultiWordFaces)
{
    const char* faces[] = {"DejaVu Sans Mono Book", "Noto Sans Mono CJK TC", "Two  Blanks", "Mono"};
    for (const char* face : faces) {
        SCOPED_TRACE(face);
        CTermColorProfile::ColorTable colors{};
        for (size_t i = 0; i < colors.size(); ++i)
            colors[i] = COLORREF(0x010203 * (i + 1)) & 0xFFFFFF;
        LogFont font = CTermColorProfile::DefaultFont();
        font.lfHeight = -20;
        font.lfWidth = 10;
        font.lfWeight = 700;
        font.lfUnderline = 1;
        font.lfFaceName = face;
        {
            CTermColorProfile profile(m_profile);
            profile.SetColors(colors);
            profile.SetFont(font);
            profile.Save();
        }
        CTermColorProfile loaded(m_profile);
        CTermColorProfile::ColorTable read{};
        loaded.GetColors(read);
        EXPECT_EQ(read, colors);
        EXPECT_EQ(loaded.Font(), font);
    }
}

TEST_F(TermColorProfileTest, FontTextParsing)
{
    CTermColorProfile profile(m_profile);
    EXPECT_TRUE(profile.SetFontFromText("-16,8,0,0,400,0,0,0,136,3,2,1,49,Noto Sans Mono CJK TC"));
    EXPECT_EQ(profile.Font().lfHeight, -16);
    EXPECT_EQ(profile.Font().lfPitchAndFamily, 49);
    EXPECT_EQ(profile.Font().lfFaceName, "Noto Sans Mono CJK TC");
    EXPECT_EQ(profile.FontToText(), "-16,8,0,0,400,0,0,0,136,3,2,1,49,Noto Sans Mono CJK TC");

    // Too few fields leave the font alone.
    EXPECT_FALSE(profile.SetFontFromText("18,9,0,0,400,Mono"));
    EXPECT_EQ(profile.Font().lfFaceName, "Noto Sans Mono CJK TC");

    // A face longer than the stored form holds is cut at a whole character.
    std::string longFace = std::string(30, 'a') + "\xB2\xD3";
    EXPECT_TRUE(profile.SetFontFromText("18,9,0,0,400,0,0,0,136,3,2,1,49," + longFace));
    EXPECT_EQ(profile.Font().lfFaceName, std::string(30, 'a'));
}

TEST_F(TermColorProfileTest, MalformedStoredFontFallsBackToDefault)
{
    m_profile.WriteProfileString("Default", "strFont", "garbage");
    CTermColorProfile profile(m_profile);
    EXPECT_EQ(profile.Font(), CTermColorProfile::DefaultFont());
}

TEST(LogFont, KeepsTheSixtyByteLayout)
{
    zelto::test::TempHome home;
    LogFont font;
    font.lfHeight = -24;
    font.lfWidth = 0x01020304;
    font.lfEscapement = 5;
    font.lfOrientation = 6;
    font.lfWeight = 400;
    font.lfItalic = 1;
    font.lfUnderline = 2;
    font.lfStrikeOut = 3;
    font.lfCharSet = 136;
    font.lfOutPrecision = 3;
    font.lfClipPrecision = 2;
    font.lfQuality = 1;
    font.lfPitchAndFamily = 0x31;
    font.lfFaceName = "Mono";
    auto bytes = font.ToBytes();
    const std::vector<uint8_t> expected = {
        0xE8, 0xFF, 0xFF, 0xFF, 0x04, 0x03, 0x02, 0x01, 5, 0, 0, 0, 6, 0, 0, 0, 0x90, 0x01, 0, 0,
        1, 2, 3, 136, 3, 2, 1, 0x31, 'M', 'o', 'n', 'o',
    };
    ASSERT_EQ(bytes.size(), 60u);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 32), expected);
    for (size_t i = 32; i < 60; ++i)
        EXPECT_EQ(bytes[i], 0) << i;

    EXPECT_EQ(LogFont::FromBytes(bytes.data(), bytes.size()), font);
    EXPECT_EQ(LogFont::FromBytes(bytes.data(), 59), std::nullopt);
    bytes[59] = 'x';
    std::fill(bytes.begin() + 28, bytes.end(), 'x');
    EXPECT_EQ(LogFont::FromBytes(bytes.data(), bytes.size()), std::nullopt);
}

} // namespace
