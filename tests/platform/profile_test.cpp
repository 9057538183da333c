#include "platform/profile.h"

#include "platform/registry.h"
#include "tests/support/temp_home.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::Profile;

class ProfileTest : public ::testing::Test {
protected:
    zelto::test::TempHome home;
    Profile profile{"Orvane Interactive Group", "Zelto"};
};

TEST_F(ProfileTest, MissingValuesGiveTheDefault)
{
    EXPECT_EQ(profile.GetProfileInt("Settings", "nTabWidth", 120), 120);
    EXPECT_EQ(profile.GetProfileString("Settings", "strVireo", "0"), "0");
    EXPECT_EQ(profile.GetProfileString("Settings", "strVireo"), "");
    EXPECT_FALSE(profile.GetProfileBinary("Settings", "WindowPos"));
    // Reading makes no key.
    platform::HKEY key = nullptr;
    EXPECT_EQ(platform::RegOpenKeyEx(platform::HKEY_CURRENT_USER, profile.KeyPath(), &key),
              platform::ERROR_FILE_NOT_FOUND);
}

TEST_F(ProfileTest, ValuesRoundTripWithoutLetterCase)
{
    const std::vector<uint8_t> placement = {1, 0, 0, 0, 0xFF, 0x80};
    const std::string big5 = "\xB3\x5C\xA4\x40 mail@example.org";
    ASSERT_TRUE(profile.WriteProfileInt("Settings", "dwAppExecutionTime", -5));
    ASSERT_TRUE(profile.WriteProfileString("Settings", "strVireo", big5));
    ASSERT_TRUE(profile.WriteProfileBinary("Settings", "WindowPos", placement.data(), placement.size()));
    ASSERT_TRUE(profile.WriteProfileBinary("Settings", "Empty", nullptr, 0));

    EXPECT_EQ(profile.GetProfileInt("SETTINGS", "DWAPPEXECUTIONTIME", 0), -5);
    EXPECT_EQ(profile.GetProfileString("settings", "strvireo"), big5);
    EXPECT_EQ(profile.GetProfileBinary("Settings", "windowpos"), placement);
    EXPECT_EQ(profile.GetProfileBinary("Settings", "Empty"), std::vector<uint8_t>{});
    // Another program's profile is apart.
    EXPECT_EQ(Profile("Orvane Interactive Group", "Inkboard").GetProfileInt("Settings", "dwAppExecutionTime", 7), 7);
}

TEST_F(ProfileTest, LivesUnderTheMakersKey)
{
    ASSERT_TRUE(profile.WriteProfileString("Register", "ver", "401"));
    EXPECT_EQ(profile.KeyPath(), "Software\\Orvane Interactive Group\\Zelto");
    platform::HKEY key = nullptr;
    ASSERT_EQ(platform::RegOpenKeyEx(platform::HKEY_CURRENT_USER,
                                     "Software\\Orvane Interactive Group\\Zelto\\Register", &key),
              platform::ERROR_SUCCESS);
    uint32_t type = 0;
    uint8_t data[8] = {};
    uint32_t size = sizeof data;
    EXPECT_EQ(platform::RegQueryValueEx(key, "ver", &type, data, &size), platform::ERROR_SUCCESS);
    EXPECT_EQ(type, uint32_t(platform::REG_SZ));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(data), size), std::string("401\0", 4));
    platform::RegCloseKey(key);
}

TEST_F(ProfileTest, ValueOfAnotherTypeGivesTheDefault)
{
    ASSERT_TRUE(profile.WriteProfileString("Settings", "n", "12"));
    ASSERT_TRUE(profile.WriteProfileInt("Settings", "s", 3));
    EXPECT_EQ(profile.GetProfileInt("Settings", "n", 9), 9);
    EXPECT_EQ(profile.GetProfileString("Settings", "s", "d"), "d");
    EXPECT_FALSE(profile.GetProfileBinary("Settings", "s"));
}

} // namespace
