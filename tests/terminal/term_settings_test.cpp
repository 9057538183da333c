#include "terminal/term_settings.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/big5.h"
#include "platform/data_protection.h"
#include "platform/registry.h"
#include "platform/registry_key.h"
#include "tests/support/registry_peek.h"
#include "tests/support/temp_home.h"

using namespace platform;

namespace {

constexpr const char* kTermix = "Software\\Zelto\\Termix";

using zelto::test::StoredValue;

StoredValue Stored(std::string_view name) { return zelto::test::ReadStoredValue(kTermix, name); }

uint32_t StoredDword(std::string_view name)
{
    StoredValue v = Stored(name);
    EXPECT_EQ(v.status, ERROR_SUCCESS) << name;
    EXPECT_EQ(v.type, uint32_t(REG_DWORD)) << name;
    uint32_t value = 0xDEADBEEF;
    if (v.data.size() == 4)
        std::memcpy(&value, v.data.data(), 4);
    return value;
}

std::string StoredString(std::string_view name)
{
    StoredValue v = Stored(name);
    EXPECT_EQ(v.status, ERROR_SUCCESS) << name;
    EXPECT_EQ(v.type, uint32_t(REG_SZ)) << name;
    EXPECT_FALSE(v.data.empty()) << name;
    EXPECT_EQ(v.data.empty() ? 1 : v.data.back(), 0) << name << " lacks its NUL";
    return std::string(reinterpret_cast<const char*>(v.data.data()), v.data.empty() ? 0 : v.data.size() - 1);
}

void Store(std::string_view name, uint32_t type, const std::vector<uint8_t>& data)
{
    zelto::test::StoreValue(kTermix, name, type, data);
}

void StoreString(std::string_view name, std::string_view text)
{
    std::vector<uint8_t> data(text.begin(), text.end());
    data.push_back(0);
    Store(name, REG_SZ, data);
}

void StoreDword(std::string_view name, uint32_t value)
{
    std::vector<uint8_t> data(4);
    std::memcpy(data.data(), &value, 4);
    Store(name, REG_DWORD, data);
}

bool Contains(const std::vector<uint8_t>& haystack, std::string_view needle)
{
    return std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end()) != haystack.end();
}

class TermSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_key.Create(HKEY_CURRENT_USER, kTermix)); }

    // A record loaded from the registry as it stands.
    void Load(CTermSettings& settings)
    {
        settings.SetRegistryKey(&m_key);
        settings.LoadAll();
    }

    zelto::test::TempHome m_home;
    CRegistryKey m_key;
};

TEST_F(TermSettingsTest, FirstStartWritesEveryDefault)
{
    CTermSettings settings;
    Load(settings);

    const std::pair<const char*, uint32_t> dwords[] = {
        {"URL detect Enable", 1},
        {"Enable URL underline", 1},
        {"HTTP underline color", 0x004080FF},
        {"FTP underline color", 0x0080FF80},
        {"EMAIL underline color", 0x00FF0080},
        {"Window Position", 0},
        {"Window Size", 0},
        {"Window Setting", 0},
        {"Sound type", 2},
        {"URL Highlight", 1},
        {"URL Selection", 1},
        {"Highlight URL color", 0x000000FF},
        {"SelectAutoCopy", 0},
        {"CopyDeselect", 1},
        {"ConnectionFailedMessage", 1},
        {"ConfirmDisconnect", 1},
        {"DisconnectClearScreen", 0},
        {"DisconnectCloseWindow", 0},
        {"CopyPaste DBCS detect", 1},
        {"Blink Timer", 1000},
        {"Transparency", 30},
        {"Cursor Type", 0},
        {"Text Select Mode", 0},
        {"Start Desktop Type", 0},
        {"DBCS Enable", 1},
        {"DBCS Flag", 23},
        {"Pronunciation Mark Enable", 1},
        {"Pronunciation Flag", 0x6FF},
        {"SocksV5 port", 1080},
        {"SocksV5 Auth type", 0},
        {"Retry Count", 0},
        {"Retry Delay", 2},
        {"Retry Interval", 10},
        {"Enable Socks", 0},
        {"SocksV5 Type", 5},
        {"Enable AntiIdle", 0},
        {"AntiIdle Time", 300},
        {"Dynamic Font", 1},
        {"Desktop Refresh Time", 100},
        {"HiColorMode", 0},
        {"HyperBBS", 0},
        {"PrintMode", 0},
        {"Term Width", 80},
        {"Term Height", 24},
        {"History Line Limit", 1000},
        {"Return Type", 1},
    };
    for (const auto& [name, value] : dwords)
        EXPECT_EQ(StoredDword(name), value) << name;

    const std::pair<const char*, std::string> strings[] = {
        {"Custom Sound", ""},
        {"Wallpaper filename", ""},
        {"Pronuncation String", Utf8ToBig5("，,。,；,－,＝,／,＼,〔,〕,‘,’,")},
        {"WWW browser", ""},
        {"FTP launcher", ""},
        {"E-MAIL launcher", ""},
        {"Editor launcher", ""},
        {"SocksV5 server address", ""},
        {"SocksV5 username", ""},
        {"AntiIdle String", "\\x00"},
    };
    for (const auto& [name, value] : strings)
        EXPECT_EQ(StoredString(name), value) << name;

    for (int n = 1; n <= 256; ++n) {
        std::string name = "HotKey " + std::to_string(n);
        std::string expected;
        switch (n - 1) {
        case 8: expected = "^H"; break;
        case 33: expected = "^[[5~"; break;
        case 34: expected = "^[[6~"; break;
        case 35: expected = "^[[4~"; break;
        case 36: expected = "^[[1~"; break;
        case 37: expected = "^[OD"; break;
        case 38: expected = "^[OA"; break;
        case 39: expected = "^[OC"; break;
        case 40: expected = "^[OB"; break;
        case 45: expected = "^[[2~"; break;
        case 46: expected = "\\x7F"; break;
        default: break;
        }
        EXPECT_EQ(StoredString(name), expected) << name;
    }

    StoredValue font = Stored("Font");
    EXPECT_EQ(font.type, uint32_t(REG_BINARY));
    auto expectedFont = CTermSettings::DefaultFont().ToBytes();
    EXPECT_EQ(font.data, std::vector<uint8_t>(expectedFont.begin(), expectedFont.end()));

    StoredValue password = Stored("SocksV5 password");
    EXPECT_EQ(password.status, ERROR_SUCCESS);
    EXPECT_TRUE(IsProtectedData(password.data));
}

TEST_F(TermSettingsTest, DefaultKeyTableIsDecoded)
{
    CTermSettings settings;
    EXPECT_TRUE(settings.m_KeyDef[38].empty()) << "empty until the key group is loaded";
    Load(settings);
    EXPECT_EQ(settings.m_KeyDef[8], "\x08");
    EXPECT_EQ(settings.m_KeyDef[33], "\x1B[5~");
    EXPECT_EQ(settings.m_KeyDef[34], "\x1B[6~");
    EXPECT_EQ(settings.m_KeyDef[36], "\x1B[1~");
    EXPECT_EQ(settings.m_KeyDef[38], "\x1B" "OA");
    EXPECT_EQ(settings.m_KeyDef[40], "\x1B" "OB");
    EXPECT_EQ(settings.m_KeyDef[46], "\x7F");
    EXPECT_TRUE(settings.m_KeyDef[65].empty());
}

// Every field changed from its default, so a value saved or loaded under
// the wrong name or not at all shows up.
void FillNonDefaults(CTermSettings& s)
{
    s.m_crHttpUnderline = 0x010203;
    s.m_crFtpUnderline = 0x040506;
    s.m_crEmailUnderline = 0x070809;
    s.m_crHighlightUrl = 0x0A0B0C;
    s.m_bUrlDetect = 0;
    s.m_bUrlUnderline = 0;
    s.m_bUrlHighlight = 0;
    s.m_bUrlSelection = 0;
    s.m_bSelectAutoCopy = 1;
    s.m_bCopyDeselect = 0;
    s.m_bConnectionFailedMessage = 0;
    s.m_bConfirmDisconnect = 0;
    s.m_bDisconnectClearScreen = 1;
    s.m_bDisconnectCloseWindow = 1;
    s.m_nWindowSetting = 2;
    s.m_bCopyPasteDbcsDetect = 0;
    s.m_font.lfHeight = -30;
    s.m_font.lfWeight = 700;
    s.m_font.lfItalic = 1;
    s.m_font.lfFaceName = "Noto Sans Mono CJK TC";
    // A window on a monitor left of and above the primary one.
    s.m_nWindowLeft = -1200;
    s.m_nWindowTop = -30;
    s.m_nWindowWidth = 1024;
    s.m_nWindowHeight = 768;
    s.m_nSoundType = 4;
    s.m_strCustomSound = "/usr/share/sounds/bell.wav";
    s.m_bDbcsEnable = 0;
    s.m_nDbcsFlag = 0x1F;
    s.m_bPunctuationEnable = 0;
    s.m_nPunctuationFlag = 0x7FF;
    for (size_t i = 0; i < CTermSettings::kPunctuationCount; ++i)
        s.m_strPunctuation[i] = "p" + std::to_string(i);
    s.m_strWwwBrowser = "browser %1";
    s.m_strFtpLauncher = "ftp-client %1";
    s.m_strEmailLauncher = "mailer %1";
    s.m_strEditorLauncher = "editor %1";
    s.m_strSocksServer = "proxy.example.org";
    s.m_nSocksPort = 1081;
    s.m_nSocksAuthType = 1;
    s.m_nSocksVersion = 4;
    s.m_bSocksEnable = 1;
    s.m_strSocksUser = "alice";
    s.m_strSocksPassword = "s3cret-pass";
    s.m_nRetryCount = 3;
    s.m_nRetryDelay = 5;
    s.m_nRetryInterval = 20;
    s.m_nBlinkTimer = 500;
    s.m_nTransparency = 60;
    s.m_nCursorType = 1;
    s.m_nTextSelectMode = 1;
    s.m_nBackgroundMode = 3;
    s.m_strWallpaper = "/home/a/wall.png";
    s.m_bAntiIdle = 1;
    s.m_nAntiIdleTime = 120;
    s.m_strAntiIdle = "ab\\x0D";
    s.m_bDynamicFont = 0;
    s.m_nDesktopRefreshTime = 250;
    s.m_nHiColorMode = 1;
    s.m_bHyperBbs = 1;
    s.m_nPrintMode = 1;
    s.m_nTermWidth = 132;
    s.m_nTermHeight = 50;
    s.m_nHistoryLineLimit = 5000;
    s.m_nReturnType = 0;
    for (size_t key = 0; key < kKeyDefCount; ++key)
        s.m_strKeyText[key] = "k" + std::to_string(key);
    s.m_strKeyText[240] = "^[[A\\x41";
}

TEST_F(TermSettingsTest, SaveAndLoadKeepEveryValue)
{
    CTermSettings saved;
    saved.SetRegistryKey(&m_key);
    FillNonDefaults(saved);
    saved.SaveAll();

    CTermSettings s;
    Load(s);
    EXPECT_EQ(s.m_crHttpUnderline, 0x010203u);
    EXPECT_EQ(s.m_crFtpUnderline, 0x040506u);
    EXPECT_EQ(s.m_crEmailUnderline, 0x070809u);
    EXPECT_EQ(s.m_crHighlightUrl, 0x0A0B0Cu);
    EXPECT_EQ(s.m_bUrlDetect, 0);
    EXPECT_EQ(s.m_bUrlUnderline, 0);
    EXPECT_EQ(s.m_bUrlHighlight, 0);
    EXPECT_EQ(s.m_bUrlSelection, 0);
    EXPECT_EQ(s.m_bSelectAutoCopy, 1);
    EXPECT_EQ(s.m_bCopyDeselect, 0);
    EXPECT_EQ(s.m_bConnectionFailedMessage, 0);
    EXPECT_EQ(s.m_bConfirmDisconnect, 0);
    EXPECT_EQ(s.m_bDisconnectClearScreen, 1);
    EXPECT_EQ(s.m_bDisconnectCloseWindow, 1);
    EXPECT_EQ(s.m_nWindowSetting, 2);
    EXPECT_EQ(s.m_bCopyPasteDbcsDetect, 0);
    EXPECT_EQ(s.m_font, saved.m_font);
    EXPECT_EQ(s.m_nWindowLeft, -1200);
    EXPECT_EQ(s.m_nWindowTop, -30);
    EXPECT_EQ(s.m_nWindowWidth, 1024);
    EXPECT_EQ(s.m_nWindowHeight, 768);
    EXPECT_EQ(s.m_nWindowPosition, saved.m_nWindowPosition);
    EXPECT_EQ(s.m_nWindowSize, (768 << 16) | 1024);
    EXPECT_EQ(s.m_nSoundType, 4);
    EXPECT_EQ(s.m_strCustomSound, "/usr/share/sounds/bell.wav");
    EXPECT_EQ(s.m_bDbcsEnable, 0);
    EXPECT_EQ(s.m_nDbcsFlag, 0x1F);
    EXPECT_EQ(s.m_bPunctuationEnable, 0);
    EXPECT_EQ(s.m_nPunctuationFlag, 0x7FF);
    EXPECT_EQ(s.m_strPunctuation, saved.m_strPunctuation);
    EXPECT_EQ(s.m_strWwwBrowser, "browser %1");
    EXPECT_EQ(s.m_strFtpLauncher, "ftp-client %1");
    EXPECT_EQ(s.m_strEmailLauncher, "mailer %1");
    EXPECT_EQ(s.m_strEditorLauncher, "editor %1");
    EXPECT_EQ(s.m_strSocksServer, "proxy.example.org");
    EXPECT_EQ(s.m_nSocksPort, 1081);
    EXPECT_EQ(s.m_nSocksAuthType, 1);
    EXPECT_EQ(s.m_nSocksVersion, 4);
    EXPECT_EQ(s.m_bSocksEnable, 1);
    EXPECT_EQ(s.m_strSocksUser, "alice");
    EXPECT_EQ(s.m_strSocksPassword, "s3cret-pass");
    EXPECT_EQ(s.m_nRetryCount, 3);
    EXPECT_EQ(s.m_nRetryDelay, 5);
    EXPECT_EQ(s.m_nRetryInterval, 20);
    EXPECT_EQ(s.m_nBlinkTimer, 500);
    EXPECT_EQ(s.m_nTransparency, 60);
    EXPECT_EQ(s.m_nCursorType, 1);
    EXPECT_EQ(s.m_nTextSelectMode, 1);
    EXPECT_EQ(s.m_nBackgroundMode, 3);
    EXPECT_EQ(s.m_strWallpaper, "/home/a/wall.png");
    EXPECT_EQ(s.m_bAntiIdle, 1);
    EXPECT_EQ(s.m_nAntiIdleTime, 120);
    EXPECT_EQ(s.m_strAntiIdle, "ab\\x0D");
    EXPECT_EQ(s.m_antiIdleBytes, "ab\r");
    EXPECT_EQ(s.m_bDynamicFont, 0);
    EXPECT_EQ(s.m_nDesktopRefreshTime, 250);
    EXPECT_EQ(s.m_nHiColorMode, 1);
    EXPECT_EQ(s.m_bHyperBbs, 1);
    EXPECT_EQ(s.m_nPrintMode, 1);
    EXPECT_EQ(s.m_nTermWidth, 132);
    EXPECT_EQ(s.m_nTermHeight, 50);
    EXPECT_EQ(s.m_nHistoryLineLimit, 5000);
    EXPECT_EQ(s.m_nReturnType, 0);
    EXPECT_EQ(s.m_strKeyText, saved.m_strKeyText);
    EXPECT_EQ(s.m_KeyDef[240], "\x1B[AA");
    EXPECT_EQ(s.m_KeyDef[7], "k7");
    // Saving decodes the key texts too.
    EXPECT_EQ(saved.m_KeyDef[240], "\x1B[AA");
}

TEST_F(TermSettingsTest, WindowHalvesAreSigned)
{
    struct Case {
        uint32_t position;
        uint32_t size;
        int left, top, width, height;
    };
    const Case cases[] = {
        {0x00640032, 0x03000400, 50, 100, 1024, 768},
        {0xFFE2FB50, 0x03000400, -1200, -30, 1024, 768},
        {0x7FFF8000, 0x00010002, -32768, 32767, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        StoreDword("Window Position", c.position);
        StoreDword("Window Size", c.size);
        CTermSettings s;
        s.SetRegistryKey(&m_key);
        s.LoadGeneral();
        EXPECT_EQ(s.m_nWindowLeft, c.left);
        EXPECT_EQ(s.m_nWindowTop, c.top);
        EXPECT_EQ(s.m_nWindowWidth, c.width);
        EXPECT_EQ(s.m_nWindowHeight, c.height);
        s.SaveGeneral();
        EXPECT_EQ(StoredDword("Window Position"), c.position);
        EXPECT_EQ(StoredDword("Window Size"), c.size);
    }
}

TEST_F(TermSettingsTest, DamagedTerminalSizeIsBounded)
{
    struct Case {
        uint32_t width, height, history;
        int columns, rows, lines;
    };
    const Case cases[] = {
        {80, 24, 1000, 80, 24, 1000},
        {132, 60, 20000, 132, 60, 20000},
        {0, 0, 0, 1, 1, 0},
        {100000, 70000, 5000000, 300, 200, 50000},
        {0xFFFFFFFF, 0x80000000, 0xFFFFFFFF, 1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        StoreDword("Term Width", c.width);
        StoreDword("Term Height", c.height);
        StoreDword("History Line Limit", c.history);
        CTermSettings s;
        s.SetRegistryKey(&m_key);
        s.LoadTermSize();
        EXPECT_EQ(s.m_nTermWidth, c.columns);
        EXPECT_EQ(s.m_nTermHeight, c.rows);
        EXPECT_EQ(s.m_nHistoryLineLimit, c.lines);
    }
}

TEST_F(TermSettingsTest, OnlyAWellFormedFontIsTaken)
{
    LogFont custom = CTermSettings::DefaultFont();
    custom.lfHeight = -16;
    custom.lfFaceName = "Mono";
    auto good = custom.ToBytes();
    std::vector<uint8_t> goodBytes(good.begin(), good.end());
    std::vector<uint8_t> unterminated = goodBytes;
    std::fill(unterminated.begin() + 28, unterminated.end(), 'A');
    std::vector<uint8_t> shortFont(goodBytes.begin(), goodBytes.end() - 1);
    std::vector<uint8_t> longFont = goodBytes;
    longFont.push_back(0);

    struct Case {
        const char* label;
        std::vector<uint8_t> stored;
        bool taken;
    };
    const Case cases[] = {
        {"60 bytes", goodBytes, true},
        {"face without NUL", unterminated, false},
        {"59 bytes", shortFont, false},
        {"61 bytes", longFont, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Store("Font", REG_BINARY, c.stored);
        CTermSettings s;
        s.SetRegistryKey(&m_key);
        s.LoadGeneral();
        LogFont expected = c.taken ? custom : CTermSettings::DefaultFont();
        EXPECT_EQ(s.m_font, expected);
        // A rejected font is replaced by the one in use.
        auto bytes = expected.ToBytes();
        EXPECT_EQ(Stored("Font").data, std::vector<uint8_t>(bytes.begin(), bytes.end()));
    }
}

TEST_F(TermSettingsTest, PasswordIsNeverStoredInTheClear)
{
    CTermSettings s;
    s.SetRegistryKey(&m_key);
    s.m_strSocksPassword = "hunter2-secret";
    s.SaveNetwork();

    StoredValue stored = Stored("SocksV5 password");
    ASSERT_EQ(stored.status, ERROR_SUCCESS);
    EXPECT_TRUE(IsProtectedData(stored.data));
    EXPECT_FALSE(Contains(stored.data, "hunter2-secret"));
    std::string complemented = "hunter2-secret";
    for (char& c : complemented)
        c = char(~c);
    EXPECT_FALSE(Contains(stored.data, complemented));

    CTermSettings loaded;
    loaded.SetRegistryKey(&m_key);
    loaded.LoadNetwork();
    EXPECT_EQ(loaded.m_strSocksPassword, "hunter2-secret");
}

TEST_F(TermSettingsTest, OlderComplementedPasswordIsReadAndRewrittenProtected)
{
    std::string complemented = "old-pass";
    for (char& c : complemented)
        c = char(~c);
    StoreString("SocksV5 password", complemented);

    CTermSettings s;
    s.SetRegistryKey(&m_key);
    s.LoadNetwork();
    EXPECT_EQ(s.m_strSocksPassword, "old-pass");

    s.SaveNetwork();
    StoredValue stored = Stored("SocksV5 password");
    EXPECT_TRUE(IsProtectedData(stored.data));
    EXPECT_FALSE(Contains(stored.data, complemented));
    EXPECT_EQ(UnprotectData(stored.data), std::optional<std::string>("old-pass"));
}

TEST_F(TermSettingsTest, PunctuationStringsAreCutAtCommas)
{
    struct Case {
        const char* label;
        std::string stored;
        std::vector<std::string> marks;  // the rest empty
    };
    const Case cases[] = {
        {"two marks", "a,b,", {"a", "b"}},
        {"mark without comma dropped", "a,b", {"a"}},
        {"empty marks", ",,c,", {"", "", "c"}},
        {"cut to 29 bytes", std::string(40, 'x') + ",", {std::string(29, 'x')}},
        {"twelve marks", "1,2,3,4,5,6,7,8,9,10,11,12,", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        StoreString("Pronuncation String", c.stored);
        CTermSettings s;
        s.SetRegistryKey(&m_key);
        s.LoadDbcs();
        for (size_t i = 0; i < CTermSettings::kPunctuationCount; ++i)
            EXPECT_EQ(s.m_strPunctuation[i], i < c.marks.size() ? c.marks[i] : "") << i;
    }
}

TEST_F(TermSettingsTest, DefaultPunctuationSurvivesSaveAndLoad)
{
    CTermSettings saved;
    saved.SetRegistryKey(&m_key);
    saved.SaveDbcs();
    EXPECT_EQ(saved.m_strPunctuation[0], "\xA1\x41");  // "，" in Big5

    CTermSettings loaded;
    loaded.SetRegistryKey(&m_key);
    loaded.LoadDbcs();
    EXPECT_EQ(loaded.m_strPunctuation, saved.m_strPunctuation);
}

TEST_F(TermSettingsTest, TextsKeepToTheirCapacity)
{
    StoreString("Custom Sound", std::string(300, 's'));
    StoreString("SocksV5 server address", std::string(300, 'h'));
    StoreString("HotKey 241", std::string(300, 'k'));
    CTermSettings s;
    Load(s);
    EXPECT_EQ(s.m_strCustomSound.size(), CTermSettings::kSoundFileSize - 1);
    EXPECT_EQ(s.m_strSocksServer.size(), CTermSettings::kSocksServerSize - 1);
    EXPECT_EQ(s.m_strKeyText[240].size(), CTermSettings::kKeyTextSize - 1);
    EXPECT_EQ(s.m_KeyDef[240], std::string(CTermSettings::kKeyTextSize - 1, 'k'));
}

TEST_F(TermSettingsTest, EmptyLauncherTakesTheShellCommand)
{
    HKEY command = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CLASSES_ROOT, "mailto\\shell\\open\\command", &command), ERROR_SUCCESS);
    const char line[] = "mailer --compose %1";
    ASSERT_EQ(RegSetValueEx(command, "", REG_SZ, reinterpret_cast<const uint8_t*>(line), sizeof line),
              ERROR_SUCCESS);
    RegCloseKey(command);
    StoreString("WWW browser", "my-browser %1");

    CTermSettings s;
    s.SetRegistryKey(&m_key);
    s.LoadLaunchers();
    EXPECT_EQ(s.m_strEmailLauncher, "mailer --compose %1");
    EXPECT_EQ(s.m_strWwwBrowser, "my-browser %1");
    // The shell's command fills the record only; the stored value stays empty.
    EXPECT_EQ(StoredString("E-MAIL launcher"), "");
}

TEST_F(TermSettingsTest, MissingValueIsWrittenBackFromTheField)
{
    CTermSettings s;
    Load(s);
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, kTermix, &key), ERROR_SUCCESS);
    ASSERT_EQ(RegDeleteValue(key, "Term Width"), ERROR_SUCCESS);
    ASSERT_EQ(RegDeleteValue(key, "HotKey 39"), ERROR_SUCCESS);
    RegCloseKey(key);

    s.LoadTermSize();
    s.LoadHotKeys();
    EXPECT_EQ(StoredDword("Term Width"), 80u);
    EXPECT_EQ(StoredString("HotKey 39"), "^[OA");
}

struct DecodeCase {
    const char* label;
    std::string raw;
    std::string decoded;
};

TEST(DecodeKeyText, FollowsTheEscapeRules)
{
    zelto::test::TempHome home;
    const DecodeCase cases[] = {
        {"escape", "^[OD", "\x1BOD"},
        {"escape bracket", "^[[1~", "\x1B[1~"},
        {"hex", "\\x7F", "\x7F"},
        {"lower-case control", "^h", "\x08"},
        {"upper-case control", "^Z", "\x1A"},
        {"caret before digit", "^1", "^1"},
        {"caret at end", "a^", "a^"},
        {"short escape at end", "ab\\xA", "abxA"},
        {"bare escape at end", "ab\\x", "abx"},
        {"one hex digit", "\\x4g", "\x04"},
        {"not hex ends the string", "ab\\xzzcd", "ab"},
        {"two blanks keep the backslash", "\\x  ", "\\x  "},
        {"plain", "hello", "hello"},
        // A trail byte that looks like a backslash or caret stays in its pair.
        {"big5 trail backslash", "\xB3\\x41", "\xB3\\x41"},
        {"big5 trail caret", "\xA4^[", "\xA4^["},
    };
    for (const DecodeCase& c : cases)
        EXPECT_EQ(CTermSettings::DecodeKeyText(c.raw), c.decoded) << c.label;
}

TEST(DecodeHexEscapes, KeepsNulBytesAndStopsAtTheEnd)
{
    zelto::test::TempHome home;
    const DecodeCase cases[] = {
        {"one nul", "\\x00", std::string(1, '\0')},
        {"text and cr", "ab\\x0D", "ab\r"},
        {"nul in the middle", "a\\x00b", std::string("a\0b", 3)},
        {"not hex", "\\xzz", std::string(1, '\0')},
        {"escape cut short", "ab\\x4", "ab\\x4"},
        {"backslash x at end", "ab\\x", "ab\\x"},
        {"backslash at end", "ab\\", "ab\\"},
        {"big5 trail backslash", "\xB3\\x41", "\xB3\\x41"},
        {"empty", "", ""},
    };
    CTermSettings s;
    for (const DecodeCase& c : cases) {
        s.DecodeHexEscapes(c.raw);
        EXPECT_EQ(s.m_antiIdleBytes, c.decoded) << c.label;
    }
    s.DecodeHexEscapes(std::string(500, 'a'));
    EXPECT_EQ(s.m_antiIdleBytes.size(), CTermSettings::kAntiIdleBytesSize);
}

} // namespace
