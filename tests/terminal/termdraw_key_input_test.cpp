#include "terminal/term_key_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "terminal/term_screen.h"
#include "terminal/term_settings.h"
#include "tests/terminal/term_fakes.h"

namespace {

using zelto::test::Bytes;

// A terminal view as the keyboard sees it: a real screen on the default key
// table, and records of everything the keyboard asks for.
class FakeKeyHost : public CTermKeyInput::Host {
public:
    FakeKeyHost() : screen(&owner, 80, 24)
    {
        const CTermSettings defaults;
        for (size_t vk = 0; vk < kKeyDefCount; ++vk)
            owner.keys[vk] = CTermSettings::DecodeKeyText(defaults.m_strKeyText[vk]);
    }

    bool IsConnected() const override { return connected; }
    bool IsSshConnection() const override { return ssh; }
    CTermScreen& LiveScreen() override { return screen; }
    bool SendToHost(const std::string& bytes) override
    {
        sent.push_back(bytes);
        return sendWorks;
    }
    void FeedReceived(const std::string& bytes) override { echoed += bytes; }
    void MarkTyped() override { ++typed; }
    void ClearSelection() override { ++selectionClears; }
    void ClearLinkHover() override {}
    void LeaveScrollback() override { ++scrollbackLeaves; }
    void ReconnectWanted() override { ++reconnects; }

    // Writes Big5 or ASCII text at the cursor and marks the row's halves, as
    // the view does after received bytes.
    void Put(const std::string& text)
    {
        screen.PutChars(reinterpret_cast<const uint8_t*>(text.data()), text.size());
        screen.MarkDoubleByteHalves(screen.CursorRow(), screen.Columns());
    }

    zelto::test::FakeTermOwner owner;
    CTermScreen screen;
    bool connected = true;
    bool ssh = false;
    bool sendWorks = true;
    std::vector<std::string> sent;
    std::string echoed;
    int typed = 0;
    int selectionClears = 0;
    int scrollbackLeaves = 0;
    int reconnects = 0;
};

// Restores the keyboard settings a test changes.
class KeySettingsScope {
public:
    KeySettingsScope()
        : m_punctuation(g_TermSettings.m_bPunctuationEnable)
        , m_punctuationFlag(g_TermSettings.m_nPunctuationFlag)
        , m_returnType(g_TermSettings.m_nReturnType)
    {
    }
    ~KeySettingsScope()
    {
        g_TermSettings.m_bPunctuationEnable = m_punctuation;
        g_TermSettings.m_nPunctuationFlag = m_punctuationFlag;
        g_TermSettings.m_nReturnType = m_returnType;
    }

private:
    zelto::test::TermSettingsScope m_dbcs;
    int m_punctuation, m_punctuationFlag, m_returnType;
};

class TermKeyInputTest : public ::testing::Test {
protected:
    KeySettingsScope settings;
    FakeKeyHost host;
    CTermKeyInput input{host};
};

TEST_F(TermKeyInputTest, SpecialKeysSendTheirDefaultStrings)
{
    struct Case {
        int virtualKey;
        std::string bytes;
    };
    const Case cases[] = {
        {kVkUp, "\x1bOA"},    {kVkDown, "\x1bOB"},   {kVkLeft, "\x1bOD"},  {kVkRight, "\x1bOC"},
        {kVkPrior, "\x1b[5~"}, {kVkNext, "\x1b[6~"}, {kVkHome, "\x1b[1~"}, {kVkEnd, "\x1b[4~"},
        {kVkInsert, "\x1b[2~"}, {kVkDelete, "\x7f"}, {kVkBack, "\x08"},
    };
    for (const Case& c : cases) {
        host.sent.clear();
        EXPECT_FALSE(input.OnTermKeyDown(c.virtualKey, false));
        ASSERT_EQ(host.sent.size(), 1u) << c.virtualKey;
        EXPECT_EQ(host.sent[0], c.bytes) << c.virtualKey;
    }
    EXPECT_GT(host.selectionClears, 0);
    EXPECT_GT(host.scrollbackLeaves, 0);
}

TEST_F(TermKeyInputTest, KeysWithoutStringsSendNothing)
{
    input.OnTermKeyDown('A', false);
    input.OnTermKeyDown(kVkF1, false);
    EXPECT_TRUE(host.sent.empty());
    // Typing still counts for anti-idle.
    EXPECT_EQ(host.typed, 2);
}

TEST_F(TermKeyInputTest, DoubleByteKeysMoveOverWholeCharacters)
{
    struct Case {
        const char* name;
        int flag;
        int virtualKey;
        int column; // cursor column on row 1, where 中 fills columns 1 and 2
        std::string bytes;
    };
    const Case cases[] = {
        {"backspace with bit", 0x01, kVkBack, 3, "\b\b"},
        {"backspace without bit", 0x00, kVkBack, 3, "\b"},
        {"backspace after ascii", 0x01, kVkBack, 4, "\b"},
        {"delete on lead", 0x02, kVkDelete, 1, "\x7f\x7f"},
        {"delete without bit", 0x00, kVkDelete, 1, "\x7f"},
        {"right on lead", 0x04, kVkRight, 1, "\x1bOC\x1bOC"},
        {"left after trail", 0x04, kVkLeft, 3, "\x1bOD\x1bOD"},
    };
    for (const Case& c : cases) {
        host.screen.Reset();
        host.Put("\xA4\xA4x");
        g_TermSettings.m_bDbcsEnable = 1;
        g_TermSettings.m_nDbcsFlag = c.flag;
        host.screen.SetCursor(c.column, 1);
        host.sent.clear();
        input.OnTermKeyDown(c.virtualKey, false);
        ASSERT_EQ(host.sent.size(), 1u) << c.name;
        EXPECT_EQ(host.sent[0], c.bytes) << c.name;
    }
}

TEST_F(TermKeyInputTest, UpOverTrailHalfFollowsBitEight)
{
    host.Put("\xA4\xA4");
    host.screen.SetCursor(2, 2);
    g_TermSettings.m_bDbcsEnable = 1;
    g_TermSettings.m_nDbcsFlag = 23; // the default: bit 0x08 clear
    input.OnTermKeyDown(kVkUp, false);
    g_TermSettings.m_nDbcsFlag = 23 | 0x08;
    input.OnTermKeyDown(kVkUp, false);
    ASSERT_EQ(host.sent.size(), 2u);
    EXPECT_EQ(host.sent[0], "\x1bOA");
    EXPECT_EQ(host.sent[1], "\x1bOA\x1bOD");
}

TEST_F(TermKeyInputTest, CtrlPunctuationSendsFullWidthMarks)
{
    EXPECT_TRUE(input.OnTermKeyDown(188, true));
    ASSERT_EQ(host.sent.size(), 1u);
    EXPECT_EQ(host.sent[0], Bytes({0xA1, 0x41}));

    // Without Ctrl, or with the marks off, the key table's empty entry.
    host.sent.clear();
    EXPECT_FALSE(input.OnTermKeyDown(188, false));
    g_TermSettings.m_bPunctuationEnable = 0;
    EXPECT_FALSE(input.OnTermKeyDown(188, true));
    EXPECT_TRUE(host.sent.empty());

    // Bit 8 (the right bracket) is off by default.
    g_TermSettings.m_bPunctuationEnable = 1;
    EXPECT_FALSE(input.OnTermKeyDown(221, true));
    g_TermSettings.m_nPunctuationFlag |= 1 << 8;
    EXPECT_TRUE(input.OnTermKeyDown(221, true));
    ASSERT_EQ(host.sent.size(), 1u);
    EXPECT_EQ(host.sent[0], g_TermSettings.m_strPunctuation[8]);
}

TEST_F(TermKeyInputTest, Big5CharacterGoesInOneSend)
{
    input.OnTermChar(0xA4);
    EXPECT_TRUE(host.sent.empty());
    EXPECT_TRUE(input.HasPendingLead());
    input.OnTermChar(0xA4);
    ASSERT_EQ(host.sent.size(), 1u);
    EXPECT_EQ(host.sent[0], Bytes({0xA4, 0xA4}));
    EXPECT_FALSE(input.HasPendingLead());
    // A pair whose trail is ASCII-range still goes whole.
    input.OnTermChar(0xA1);
    input.OnTermChar(0x41);
    ASSERT_EQ(host.sent.size(), 2u);
    EXPECT_EQ(host.sent[1], Bytes({0xA1, 0x41}));
}

TEST_F(TermKeyInputTest, PendingLeadBelongsToOneView)
{
    FakeKeyHost otherHost;
    CTermKeyInput other(otherHost);
    input.OnTermChar(0xA4);
    other.OnTermChar('a');
    ASSERT_EQ(otherHost.sent.size(), 1u);
    EXPECT_EQ(otherHost.sent[0], "a");
    EXPECT_TRUE(input.HasPendingLead());
}

TEST_F(TermKeyInputTest, EnterFollowsConnectionAndReturnType)
{
    struct Case {
        bool ssh;
        int returnType;
        std::string bytes;
    };
    const Case cases[] = {
        {true, 0, "\r"}, {true, 2, "\r"},   {false, 0, "\r\n"},
        {false, 1, "\r"}, {false, 2, "\n"}, {false, 3, ""},
    };
    for (const Case& c : cases) {
        host.ssh = c.ssh;
        g_TermSettings.m_nReturnType = c.returnType;
        host.sent.clear();
        input.OnTermChar('\r');
        const std::string sent = host.sent.empty() ? std::string() : host.sent[0];
        EXPECT_EQ(sent, c.bytes) << "ssh " << c.ssh << " type " << c.returnType;
        EXPECT_LE(host.sent.size(), 1u);
    }
}

TEST_F(TermKeyInputTest, CharactersOtherThanEnterAndBackspace)
{
    input.OnTermChar('\b'); // the key-down path sent it
    input.OnTermChar('\t');
    input.OnTermChar('q');
    ASSERT_EQ(host.sent.size(), 2u);
    EXPECT_EQ(host.sent[0], "\t");
    EXPECT_EQ(host.sent[1], "q");
}

TEST_F(TermKeyInputTest, CtrlDDeletesWholeCharacterWithBitSixteen)
{
    host.Put("\xA4\xA4");
    host.screen.SetCursor(1, 1);
    g_TermSettings.m_bDbcsEnable = 1;
    g_TermSettings.m_nDbcsFlag = 0x10;
    input.OnTermChar(4);
    g_TermSettings.m_nDbcsFlag = 0;
    input.OnTermChar(4);
    ASSERT_EQ(host.sent.size(), 2u);
    EXPECT_EQ(host.sent[0], "\x04\x04");
    EXPECT_EQ(host.sent[1], "\x04");
}

TEST_F(TermKeyInputTest, EnterOnIdleViewReconnects)
{
    host.connected = false;
    input.OnTermChar('x');
    EXPECT_EQ(host.reconnects, 0);
    input.OnTermChar('\r');
    EXPECT_EQ(host.reconnects, 1);
    EXPECT_FALSE(input.OnTermKeyDown(kVkUp, false));
    EXPECT_TRUE(host.sent.empty());
    EXPECT_EQ(host.typed, 0);
}

TEST_F(TermKeyInputTest, LocalEchoOnlyWhileTheHostDoesNotEcho)
{
    host.screen.SetRemoteEcho(false);
    input.OnTermChar('a');
    input.OnTermKeyDown(kVkUp, false);
    EXPECT_EQ(host.echoed, "a\x1bOA");

    host.echoed.clear();
    host.screen.SetRemoteEcho(true);
    input.OnTermChar('b');
    EXPECT_EQ(host.echoed, "");

    // A failed send shows nothing.
    host.screen.SetRemoteEcho(false);
    host.sendWorks = false;
    input.OnTermChar('c');
    EXPECT_EQ(host.echoed, "");
}

TEST_F(TermKeyInputTest, ControlCommandsAndHotKeysSendWithoutEcho)
{
    host.screen.SetRemoteEcho(false);
    const std::pair<int, uint8_t> commands[] = {
        {kCmdLineStart, 0x01}, {kCmdLineEnd, 0x05}, {kCmdKillToLineEnd, 0x0B}, {kCmdDeleteChar, 0x04}};
    for (const auto& [command, byte] : commands) {
        host.sent.clear();
        EXPECT_TRUE(input.IsCommandEnabled(command));
        EXPECT_TRUE(input.OnControlCommand(command));
        ASSERT_EQ(host.sent.size(), 1u);
        EXPECT_EQ(host.sent[0], std::string(1, static_cast<char>(byte)));
    }
    EXPECT_FALSE(input.OnControlCommand(32940));

    host.owner.keys[kHotKeyStringFirst + 2] = "hello\r";
    host.sent.clear();
    input.OnHotkeyString(kCmdHotKeyFirst + 2);
    input.OnHotkeyString(kCmdHotKeyFirst + 3); // empty entry: nothing
    ASSERT_EQ(host.sent.size(), 1u);
    EXPECT_EQ(host.sent[0], "hello\r");
    EXPECT_EQ(host.echoed, "");

    host.connected = false;
    host.sent.clear();
    EXPECT_FALSE(input.IsCommandEnabled(kCmdLineStart));
    EXPECT_TRUE(input.OnControlCommand(kCmdLineStart));
    input.OnHotkeyString(kCmdHotKeyFirst + 2);
    EXPECT_TRUE(host.sent.empty());
}

} // namespace
