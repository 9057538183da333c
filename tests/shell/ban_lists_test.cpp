// The blocking lists: adding masks, matching, and their storage in
// "Zelto.ini" and the profile.
#include "shell/ban_lists.h"

#include <gtest/gtest.h>

#include "platform/big5.h"
#include "platform/ini_file.h"
#include "platform/profile.h"
#include "tests/support/temp_home.h"

namespace {

using Masks = std::vector<std::string>;

TEST(BanListsTest, AddMaskKeepsTheShortestCoveringMasks)
{
    struct Case {
        const char* name;
        Masks before;
        std::string text;
        Masks after;
    };
    const Case cases[] = {
        {"empty list", {}, "ad.example", {"ad.example"}},
        {"covered by a shorter mask", {"ad."}, "ad.example/x", {"ad."}},
        {"covers longer masks", {"zz", "ad.example/1", "ad.example/2"}, "ad.example", {"zz", "ad.example"}},
        {"common beginning replaces both", {"abc1", "abc2"}, "abc", {"abc"}},
        {"equal mask stays once", {"abc"}, "abc", {"abc"}},
        {"unrelated is appended", {"abc"}, "xyz", {"abc", "xyz"}},
        {"case matters", {"ABC"}, "abc", {"ABC", "abc"}},
        {"empty text adds nothing", {"abc"}, "", {"abc"}},
        {"empty text on an empty list", {}, "", {}},
    };
    for (const Case& c : cases) {
        Masks masks = c.before;
        CBanLists::AddMask(masks, c.text);
        EXPECT_EQ(masks, c.after) << c.name;
    }
}

TEST(BanListsTest, BanningACoveredAddressStillAddsItsTitle)
{
    CBanLists lists;
    lists.m_astrAddressMasks = {"ads.example"};
    lists.m_astrTitleMasks = {"Other"};
    lists.AddBanMasks("http://ads.example/banner", "Banner");
    EXPECT_EQ(lists.m_astrAddressMasks, Masks{"ads.example"});
    EXPECT_EQ(lists.m_astrTitleMasks, (Masks{"Other", "Banner"}));
}

TEST(BanListsTest, BlocksOnlyWithItsSwitchOn)
{
    CBanLists lists;
    lists.m_astrAddressMasks = {"ads."};
    lists.m_astrTitleMasks = {platform::Utf8ToBig5("廣告")};
    const std::string title = platform::Utf8ToBig5("免費廣告視窗");
    EXPECT_FALSE(lists.Blocks("http://ads.example/", false));
    EXPECT_FALSE(lists.Blocks(title, true));
    lists.m_bBanAddressString = 1;
    EXPECT_TRUE(lists.Blocks("http://ads.example/", false));
    EXPECT_FALSE(lists.Blocks("http://news.example/", false));
    // The title list answers only for titles.
    EXPECT_FALSE(lists.Blocks(title, true));
    lists.m_bBanTitleString = 1;
    EXPECT_TRUE(lists.Blocks(title, true));
    EXPECT_FALSE(lists.Blocks("http://ads.example/", true));
    // A mask never matches across the halves of two double-byte characters.
    lists.m_astrTitleMasks = {"\xA7\x41"};
    EXPECT_FALSE(lists.Blocks("\xA1\xA7\x41", true));
}

class BanListsStoreTest : public ::testing::Test {
protected:
    zelto::test::TempHome home;
    platform::Profile profile{"Orvane Interactive Group", "Zelto"};
    std::string ini = (home.Root() / "Zelto.ini").string();
};

TEST_F(BanListsStoreTest, SaveAndLoadRoundTripBig5)
{
    CBanLists saved;
    saved.m_astrAddressMasks = {"ads.example", "/banner"};
    saved.m_astrTitleMasks = {platform::Utf8ToBig5("廣告"), platform::Utf8ToBig5("許功蓋")};
    saved.m_bBanPopup = 1;
    saved.m_bBanTitleString = 1;
    ASSERT_TRUE(saved.Save(profile, ini));
    EXPECT_EQ(platform::GetPrivateProfileString("Zelto", "BannerAddress", "", ini), "ads.example#Zelto#/banner#Zelto#");
    EXPECT_EQ(profile.GetProfileInt("Settings", "nBannerAddressStringSize", 0),
              int(std::string("ads.example#Zelto#/banner#Zelto#").size() + 1));

    CBanLists loaded;
    loaded.Load(profile, ini);
    EXPECT_EQ(loaded.m_astrAddressMasks, saved.m_astrAddressMasks);
    EXPECT_EQ(loaded.m_astrTitleMasks, saved.m_astrTitleMasks);
    EXPECT_EQ(loaded.m_bBanPopup, 1);
    EXPECT_EQ(loaded.m_bBanNew, 0);
    EXPECT_EQ(loaded.m_bBanAddressString, 0);
    EXPECT_EQ(loaded.m_bBanTitleString, 1);
}

TEST_F(BanListsStoreTest, ValuesAreReadWithTheirStoredSize)
{
    // Lengthened by hand past its size: the read stops at size - 1 bytes, and
    // the piece cut there is taken as a last mask.
    ASSERT_TRUE(platform::WritePrivateProfileString("Zelto", "BannerTitle", "abc#Zelto#defgh#Zelto#", ini));
    profile.WriteProfileInt("Settings", "nBannerTitleStringSize", 14);
    // Empty pieces are never masks.
    ASSERT_TRUE(platform::WritePrivateProfileString("Zelto", "BannerAddress", "#Zelto##Zelto#ads#Zelto#", ini));
    profile.WriteProfileInt("Settings", "nBannerAddressStringSize", 25);
    CBanLists lists;
    lists.Load(profile, ini);
    EXPECT_EQ(lists.m_astrTitleMasks, (Masks{"abc", "def"}));
    EXPECT_EQ(lists.m_astrAddressMasks, Masks{"ads"});

    // Without a stored size nothing is read.
    profile.WriteProfileInt("Settings", "nBannerTitleStringSize", 1);
    CBanLists none;
    none.Load(profile, ini);
    EXPECT_TRUE(none.m_astrTitleMasks.empty());
}

} // namespace
