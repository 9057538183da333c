#include "ringlink/dialup_settings.h"

#include "platform/big5.h"
#include "tests/support/registry_peek.h"
#include "tests/support/temp_home.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace ringlink;
using zelto::test::ReadStoredValue;
using zelto::test::StoreValue;

constexpr std::time_t kNow = 0x5F5E1000;

std::vector<uint8_t> Dword(uint32_t value)
{
    std::vector<uint8_t> data(4);
    std::memcpy(data.data(), &value, 4);
    return data;
}

std::vector<uint8_t> Text(const std::string& text)
{
    std::vector<uint8_t> data(text.begin(), text.end());
    data.push_back(0);
    return data;
}

void StoreDword(const char* name, uint32_t value) { StoreValue(kDialupKey, name, platform::REG_DWORD, Dword(value)); }

bool Stored(const std::string& name) { return ReadStoredValue(kDialupKey, name).status == platform::ERROR_SUCCESS; }

uint32_t StoredDword(const std::string& name)
{
    const auto value = ReadStoredValue(kDialupKey, name);
    uint32_t n = 0xFFFFFFFF;
    if (value.data.size() == 4)
        std::memcpy(&n, value.data.data(), 4);
    return n;
}

void StoreEntry(int index, const std::string& tag, bool withPassword = true)
{
    const auto names = IspValueNames(index);
    const std::string values[] = {"1234" + tag, "12-34" + tag, "user" + tag, "pw" + tag, "Entry " + tag,
                                  "smtp.example"};
    for (size_t i = 0; i < names.size(); ++i) {
        if (i != 3 || withPassword)
            StoreValue(kDialupKey, names[i], platform::REG_SZ, Text(values[i]));
    }
}

class DialupSettingsTest : public ::testing::Test {
protected:
    zelto::test::TempHome home;
};

TEST_F(DialupSettingsTest, FirstStartCreatesTheKeyWithEveryOption)
{
    CDialupSettings settings;
    settings.Open(kNow);
    EXPECT_EQ(settings.UniqueKey(), "5F5E1000");
    const auto key = ReadStoredValue(kDialupKey, "UniqueKey");
    EXPECT_EQ(std::string(key.data.begin(), key.data.end()), std::string("5F5E1000\0", 9));
    EXPECT_EQ(StoredDword("OEMID"), 0u);
    for (const char* name : {"AutoMinimize", "IdleTimeout", "ConnCounter", "UsePrefix", "PrefixNum", "AutoLaunch",
                             "CurrVer", "ISPindex", "AutoRedial", "AutoSwitchISP", "RedialMax", "RedialInterval",
                             "NoPromptSMTP"})
        EXPECT_TRUE(Stored(name)) << name;
    EXPECT_EQ(StoredDword("RedialMax"), 20u);
    // Runned only once a start found a modem and asked.
    EXPECT_FALSE(Stored("Runned"));
    EXPECT_TRUE(settings.IsFirstRun());
    EXPECT_EQ(StoredDword("Runned"), 1u);
    EXPECT_FALSE(settings.IsFirstRun());
    EXPECT_EQ(settings.NumIsp(), kBuiltInIspCount);
    EXPECT_EQ(settings.Selected(), BuiltInIspTable()[0]);
}

TEST_F(DialupSettingsTest, StoredTables)
{
    struct Case {
        const char* name;
        std::function<void()> store;
        int numIsp;
        std::vector<std::string> fromRegistry;   // tags of entries read from the registry
        bool numIspKept;
    };
    const std::vector<Case> cases = {
        {"NumISP 0 is deleted", [] { StoreDword("NumISP", 0); }, 5, {}, false},
        {"NumISP 11 is deleted", [] { StoreDword("NumISP", 11); StoreEntry(0, "a"); }, 5, {}, false},
        {"a missing Password2 keeps entries 2 and 3 built in",
         [] {
             StoreDword("NumISP", 4);
             StoreEntry(0, "a");
             StoreEntry(1, "b");
             StoreEntry(2, "c", false);
             StoreEntry(3, "d");
         },
         4, {"a", "b"}, true},
        {"beyond the built-in five only complete entries count",
         [] {
             StoreDword("NumISP", 8);
             for (int i = 0; i < 6; ++i)
                 StoreEntry(i, std::to_string(i));
             StoreEntry(6, "6", false);
         },
         6, {"0", "1", "2", "3", "4", "5"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        zelto::test::TempHome own;
        StoreDword("Runned", 1);
        c.store();
        CDialupSettings settings;
        settings.Open(kNow);
        EXPECT_EQ(settings.NumIsp(), c.numIsp);
        for (int i = 0; i < settings.NumIsp(); ++i) {
            if (static_cast<size_t>(i) < c.fromRegistry.size())
                EXPECT_EQ(settings.Isp(i).UserName, "user" + c.fromRegistry[static_cast<size_t>(i)]);
            else
                EXPECT_EQ(settings.Isp(i), BuiltInIspTable()[static_cast<size_t>(i)]);
        }
        EXPECT_EQ(Stored("NumISP"), c.numIspKept);
    }
}

TEST_F(DialupSettingsTest, OptionsAreReadHeldToTheirRangesAndNeverWrittenBack)
{
    StoreDword("Runned", 1);
    StoreDword("AutoMinimize", 7);
    StoreDword("RedialMax", 0);
    StoreDword("RedialInterval", 99);
    StoreDword("UsePrefix", 1);
    StoreValue(kDialupKey, "PrefixNum", platform::REG_SZ, Text("0"));
    StoreDword("ISPindex", 3);
    CDialupSettings settings;
    settings.Open(kNow);
    EXPECT_EQ(settings.Options().AutoMinimize, 1);
    EXPECT_EQ(settings.Options().RedialMax, kRedialMaxLow);
    EXPECT_EQ(settings.Options().RedialInterval, kRedialIntervalHigh);
    // Without a stored table the selection starts at entry 0.
    EXPECT_EQ(settings.IspIndex(), 0);
    EXPECT_EQ(settings.BuildDialString(0), "0," + BuiltInIspTable()[0].PhoneNumber);
    // Reading wrote no defaults (only the identifier, which is made when missing).
    EXPECT_FALSE(Stored("AutoRedial"));
    EXPECT_FALSE(Stored("IdleTimeout"));
    EXPECT_TRUE(Stored("UniqueKey"));
    settings.SaveSettings();
    EXPECT_EQ(StoredDword("ISPindex"), 0u);
    EXPECT_EQ(StoredDword("RedialMax"), 1u);
}

TEST_F(DialupSettingsTest, FirstRunClearsLegacyValues)
{
    StoreValue(kDialupKey, "Password2", platform::REG_SZ, Text("old"));
    StoreDword("NoPromptSMTP", 1);
    StoreDword("NumISP", 2);
    StoreEntry(0, "a");
    CDialupSettings settings;
    settings.Open(kNow);
    EXPECT_FALSE(Stored("Password2"));
    EXPECT_FALSE(Stored("NoPromptSMTP"));
    EXPECT_FALSE(Stored("PhoneNumber0"));
    EXPECT_FALSE(Stored("NumISP"));
    EXPECT_EQ(settings.NumIsp(), kBuiltInIspCount);
}

TEST_F(DialupSettingsTest, DefaultConnectionAndMainProgram)
{
    CDialupSettings settings;
    settings.Open(kNow);
    // Neither key exists: nothing is made.
    EXPECT_FALSE(settings.SetDefaultConnection());
    EXPECT_EQ(ReadStoredValue("RemoteAccess", "InternetProfile").status, platform::ERROR_FILE_NOT_FOUND);
    StoreValue("RemoteAccess", "Other", platform::REG_DWORD, Dword(1));
    EXPECT_TRUE(settings.SetDefaultConnection());
    const auto profile = ReadStoredValue("RemoteAccess", "InternetProfile");
    EXPECT_EQ(std::string(profile.data.begin(), profile.data.end() - 1), BuiltInIspTable()[0].EntryName);

    EXPECT_TRUE(settings.MainProgramCommand().empty());   // no install folder known
    platform::HKEY zelto = nullptr;
    ASSERT_EQ(platform::RegCreateKeyEx(platform::HKEY_LOCAL_MACHINE, "SOFTWARE\\Zelto", &zelto), 0);
    const auto path = Text("/opt/zelto");
    platform::RegSetValueEx(zelto, "Path", platform::REG_SZ, path.data(), uint32_t(path.size()));
    platform::RegCloseKey(zelto);
    EXPECT_EQ(settings.MainProgramCommand(), std::vector<std::string>{"/opt/zelto/zelto"});
    settings.Options().AutoLaunch = 0;
    EXPECT_TRUE(settings.MainProgramCommand().empty());
}

} // namespace
