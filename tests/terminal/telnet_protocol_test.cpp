#include "terminal/telnet_protocol.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/recording_sound.h"
#include "tests/terminal/term_fakes.h"
#include "tests/terminal/term_screen_dump.h"

namespace {

using zelto::test::Bytes;
using zelto::test::HexBytes;
using zelto::test::TelnetRig;

struct ReplyCase {
    const char* name;
    std::string received;
    std::string sent;
    // Remote echo afterwards: -1 unchanged (off), 0 off, 1 on.
    int echo;
};

class TelnetReplies : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(TelnetReplies, AnswersByteForByte)
{
    const ReplyCase& c = GetParam();
    TelnetRig rig(100, 30);
    if (c.echo == 0)
        rig.telnet->Screen().SetRemoteEcho(true);
    rig.Feed(c.received);
    EXPECT_EQ(HexBytes(rig.TakeSent()), HexBytes(c.sent));
    if (c.echo >= 0) {
        EXPECT_EQ(rig.telnet->Screen().RemoteEcho(), c.echo == 1);
    }
    // Nothing of a command reaches the screen.
    EXPECT_EQ(rig.telnet->Screen().CursorColumn(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TelnetReplies,
    ::testing::Values(
        ReplyCase{"WindowSize", Bytes({255, 253, 31}),
                  Bytes({255, 251, 31, 255, 250, 31, 0, 80, 0, 24, 255, 240, 255, 250, 31, 0, 100, 0, 30, 255, 240}),
                  -1},
        ReplyCase{"TerminalType", Bytes({255, 250, 24, 1, 255, 240}),
                  Bytes({255, 250, 24, 0, 'v', 't', '1', '0', '0', 255, 240}), -1},
        ReplyCase{"TerminalTypeSeBare", Bytes({255, 250, 24, 1, 240}),
                  Bytes({255, 250, 24, 0, 'v', 't', '1', '0', '0', 255, 240}), -1},
        // The option byte is kept even with an escaped 255 inside.
        ReplyCase{"TerminalTypeWithEscapedIac", Bytes({255, 250, 24, 255, 255, 1, 255, 240}),
                  Bytes({255, 250, 24, 0, 'v', 't', '1', '0', '0', 255, 240}), -1},
        ReplyCase{"TerminalSpeed", Bytes({255, 250, 32, 1, 255, 240}),
                  Bytes({255, 250, 32, 0}) + "9600,9600" + Bytes({255, 240}), -1},
        ReplyCase{"OtherSubnegotiationUnanswered", Bytes({255, 250, 31, 1, 2, 255, 240}), "", -1},
        ReplyCase{"EmptySubnegotiationUnanswered", Bytes({255, 250, 255, 240}), "", -1},
        ReplyCase{"WillEcho", Bytes({255, 251, 1}), Bytes({255, 253, 1}), 1},
        ReplyCase{"WontEcho", Bytes({255, 252, 1}), Bytes({255, 254, 1}), 0},
        ReplyCase{"DoEchoRefused", Bytes({255, 253, 1}), Bytes({255, 252, 1}), -1},
        ReplyCase{"DoSgaRefused", Bytes({255, 253, 3}), Bytes({255, 252, 3}), -1},
        ReplyCase{"WillSgaAccepted", Bytes({255, 251, 3}), Bytes({255, 253, 3}), -1},
        ReplyCase{"DoTtype", Bytes({255, 253, 24}), Bytes({255, 251, 24}), -1},
        ReplyCase{"WillTtype", Bytes({255, 251, 24}), Bytes({255, 253, 24}), -1},
        ReplyCase{"WillNaws", Bytes({255, 251, 31}), Bytes({255, 253, 31}), -1},
        ReplyCase{"DoOther", Bytes({255, 253, 5}), Bytes({255, 252, 5}), -1},
        ReplyCase{"DontAny", Bytes({255, 254, 24}), Bytes({255, 252, 24}), -1},
        ReplyCase{"WillOther", Bytes({255, 251, 32}), Bytes({255, 254, 32}), -1},
        ReplyCase{"WontOther", Bytes({255, 252, 3}), Bytes({255, 254, 3}), -1},
        ReplyCase{"OtherCommandsIgnored", Bytes({255, 241, 255, 242, 255, 243, 255, 249}), "", -1},
        ReplyCase{"SeveralInARow", Bytes({255, 253, 1, 255, 251, 3}), Bytes({255, 252, 1, 255, 253, 3}), -1},
        // A new IAC abandons a command that waits for its option.
        ReplyCase{"IacRestartsPendingOption", Bytes({255, 253, 255, 251, 3}), Bytes({255, 253, 3}), -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TelnetWindowSize, SizesAreTwoBytesWithIacDoubled)
{
    struct Case {
        int columns;
        int rows;
        std::string size;
    };
    const Case cases[] = {
        {300, 24, Bytes({1, 44, 0, 24})},
        {255, 255, Bytes({0, 255, 255, 0, 255, 255})},
        {511, 40, Bytes({1, 255, 255, 0, 40})},
        {80, 24, Bytes({0, 80, 0, 24})},
    };
    for (const Case& c : cases) {
        TelnetRig rig(c.columns, c.rows);
        rig.Feed(Bytes({255, 253, 31}));
        const std::string expected = Bytes({255, 251, 31, 255, 250, 31, 0, 80, 0, 24, 255, 240, 255, 250, 31}) +
                                     c.size + Bytes({255, 240});
        EXPECT_EQ(HexBytes(rig.TakeSent()), HexBytes(expected)) << c.columns << "x" << c.rows;
    }
}

TEST(TelnetWindowSize, ViewResizesOnlyWhenTheScreenDiffers)
{
    TelnetRig rig(80, 24);
    rig.Feed(Bytes({255, 253, 31}));
    EXPECT_TRUE(rig.owner.resizes.empty());

    g_TermSettings.m_nTermWidth = 100;
    g_TermSettings.m_nTermHeight = 30;
    rig.Feed(Bytes({255, 253, 31}));
    ASSERT_EQ(rig.owner.resizes.size(), 1u);
    EXPECT_EQ(rig.owner.resizes[0], std::make_pair(100, 30));
}

// A new terminal size reaches the host only after it asked with DO NAWS,
// and no longer once it said DONT NAWS.
TEST(TelnetWindowSize, NewSizeIsSentWhileTheHostWantsIt)
{
    const std::string size100x30 = Bytes({255, 250, 31, 0, 100, 0, 30, 255, 240});
    TelnetRig rig(80, 24);
    rig.telnet->OnTermResized(100, 30);
    EXPECT_EQ(HexBytes(rig.TakeSent()), "");

    rig.Feed(Bytes({255, 253, 31}));
    rig.TakeSent();
    rig.telnet->OnTermResized(100, 30);
    EXPECT_EQ(HexBytes(rig.TakeSent()), HexBytes(size100x30));

    rig.Feed(Bytes({255, 254, 31}));
    rig.TakeSent();
    rig.telnet->OnTermResized(100, 30);
    EXPECT_EQ(HexBytes(rig.TakeSent()), "");

    // A new connection starts without the host's request.
    rig.Feed(Bytes({255, 253, 31}));
    rig.TakeSent();
    rig.telnet->Attach(rig.connection.get());
    rig.telnet->OnTermResized(100, 30);
    EXPECT_EQ(HexBytes(rig.TakeSent()), "");
}

TEST(TelnetCommands, SplitAcrossReadsCompletes)
{
    TelnetRig rig;
    const std::string stream = Bytes({255, 250, 24, 1, 255, 240, 255, 251, 1});
    for (char b : stream)
        rig.Feed(std::string(1, b));
    EXPECT_EQ(HexBytes(rig.TakeSent()),
              HexBytes(Bytes({255, 250, 24, 0, 'v', 't', '1', '0', '0', 255, 240, 255, 253, 1})));
    EXPECT_TRUE(rig.telnet->Screen().RemoteEcho());
}

TEST(TelnetCommands, DoubledIacIsOneDataByte)
{
    TelnetRig rig;
    rig.Feed(Bytes({'a', 255, 255, 'b'}));
    EXPECT_EQ(rig.telnet->Screen().Char(1, 1), 'a');
    EXPECT_EQ(rig.telnet->Screen().Char(2, 1), 255);
    EXPECT_EQ(rig.telnet->Screen().Char(3, 1), 'b');
    EXPECT_EQ(rig.TakeSent(), "");
}

TEST(TelnetCommands, OverlongSubnegotiationIsDroppedAndParsingGoesOn)
{
    TelnetRig rig;
    std::string stream = Bytes({255, 250, 24});
    stream += std::string(CTelnetProtocol::kBufferSize, 'x');
    stream += Bytes({255, 240});
    stream += "ok";
    rig.Feed(stream);
    EXPECT_EQ(rig.TakeSent(), "");
    EXPECT_EQ(rig.telnet->Screen().Char(1, 1), 'o');
    EXPECT_EQ(rig.telnet->Screen().Char(2, 1), 'k');

    // Just within the limit it is answered.
    stream = Bytes({255, 250, 24}) + std::string(CTelnetProtocol::kBufferSize - 3, 'x') + Bytes({255, 240});
    rig.Feed(stream);
    EXPECT_EQ(rig.TakeSent().size(), 11u);
}

TEST(TelnetCommands, CommandInsideEscapeSequenceLeavesTheSequence)
{
    TelnetRig rig;
    rig.Feed("\x1b[3" + Bytes({255, 251, 1}) + "1m");
    EXPECT_EQ(rig.telnet->Screen().Foreground(), 1);
    EXPECT_EQ(HexBytes(rig.TakeSent()), HexBytes(Bytes({255, 253, 1})));
}

TEST(TelnetCommands, SendersBuildTheirBytes)
{
    TelnetRig rig;
    rig.telnet->SendBreak();
    rig.telnet->SendCommand(241);
    rig.telnet->SendDo(1);
    rig.telnet->SendWill(2);
    rig.telnet->SendDont(3);
    rig.telnet->SendWont(4);
    EXPECT_EQ(HexBytes(rig.TakeSent()),
              HexBytes(Bytes({255, 243, 255, 241, 255, 253, 1, 255, 251, 2, 255, 254, 3, 255, 252, 4})));
}

TEST(TelnetCommands, RepliesWithoutConnectionAreDropped)
{
    TelnetRig rig;
    rig.telnet->Attach(nullptr);
    rig.Feed(Bytes({255, 253, 31, 255, 250, 24, 1, 255, 240}));
    EXPECT_EQ(rig.TakeSent(), "");
}

// The view destroys the connection when a write fails; the replies still
// due in the same read must not reach it.
TEST(TelnetCommands, SendFailureDuringRepliesDetachesSafely)
{
    TelnetRig rig;
    rig.link.fail = true;
    rig.link.onFailure = [&] {
        rig.telnet->Attach(nullptr);
        rig.connection.reset();
    };
    rig.Feed(Bytes({255, 253, 31, 255, 253, 24}) + "x");
    EXPECT_EQ(rig.link.failures, 1);
    EXPECT_EQ(rig.telnet->Screen().Char(1, 1), 'x');
}

struct SequenceCase {
    const char* name;
    std::vector<std::string> reads;
    // Expected text of row 1 (first 10 columns), cursor and foreground.
    const char* row;
    int column;
    int rowNumber;
    int fg;
};

class TelnetSequences : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(TelnetSequences, CollectsAndExecutes)
{
    const SequenceCase& c = GetParam();
    TelnetRig rig;
    for (const std::string& read : c.reads)
        rig.Feed(read);
    const CTermScreen& screen = rig.telnet->Screen();
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(screen.TextRow(1) + 1), 10), c.row);
    EXPECT_EQ(screen.CursorColumn(), c.column);
    EXPECT_EQ(screen.CursorRow(), c.rowNumber);
    EXPECT_EQ(screen.Foreground(), c.fg);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TelnetSequences,
    ::testing::Values(SequenceCase{"SplitSequence", {"\x1b[3", "1m"}, "          ", 1, 1, 1},
                      SequenceCase{"SplitAfterEsc", {"\x1b", "[5Cx"}, "     x    ", 7, 1, 7},
                      SequenceCase{"DesignationsHaveNoEffect", {"\x1b(0a\x1b)1b"}, "ab        ", 3, 1, 7},
                      SequenceCase{"DesignationBIsIgnoredFinal", {"\x1b(Bc"}, "c         ", 2, 1, 7},
                      SequenceCase{"EmptyFirstParameterReadsZero", {"\x1b[;7H"}, "          ", 7, 1, 7},
                      SequenceCase{"ImmediateSaveRestore", {"abc\x1b" "7de\x1b" "8X"}, "abcXe     ", 5, 1, 7},
                      SequenceCase{"KeypadModesIgnored", {"\x1b=\x1b>a"}, "a         ", 2, 1, 7},
                      SequenceCase{"EscRestartsSequence", {"\x1b[3\x1b[32m"}, "          ", 1, 1, 2},
                      SequenceCase{"ControlEndsSequence", {"\x1b[3\x0a" "a"}, "a         ", 2, 1, 7},
                      SequenceCase{"NulDropped", {std::string("a\0b", 3)}, "ab        ", 3, 1, 7},
                      SequenceCase{"NulInsideSequenceDropped", {std::string("\x1b[3\0" "2m", 6)}, "          ", 1, 1, 2},
                      SequenceCase{"ShiftOutWritten", {"\x0e"}, "\x0e         ", 2, 1, 7},
                      SequenceCase{"ShiftInIgnored", {"\x0f" "a"}, "a         ", 2, 1, 7},
                      SequenceCase{"BackspaceStopsAtColumnOne", {"ab\x08\x08\x08" "c"}, "cb        ", 2, 1, 7},
                      SequenceCase{"CarriageReturn", {"abc\rX"}, "Xbc       ", 2, 1, 7},
                      SequenceCase{"TabStops", {"a\tb\tc"}, "a       b ", 18, 1, 7},
                      SequenceCase{"LineFeedKeepsColumn", {"ab\ncd"}, "ab        ", 5, 2, 7}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TelnetSequences, TabInLastColumnMovesPastItThenWraps)
{
    TelnetRig rig;
    rig.Feed("\x1b[1;80H\t");
    EXPECT_EQ(rig.telnet->Screen().CursorColumn(), 81);
    rig.Feed("\tz");
    EXPECT_EQ(rig.telnet->Screen().Char(1, 2), 'z');
    EXPECT_EQ(rig.telnet->Screen().CursorRow(), 2);
}

TEST(TelnetSequences, OverlongSequenceIsDropped)
{
    TelnetRig rig;
    std::string stream = "\x1b[";
    stream += std::string(2 * CTelnetProtocol::kBufferSize, '1');
    stream += ";31mok";
    rig.Feed(stream);
    const CTermScreen& screen = rig.telnet->Screen();
    EXPECT_EQ(screen.Foreground(), 7);
    EXPECT_EQ(screen.Char(1, 1), 'o');
    EXPECT_EQ(screen.Char(2, 1), 'k');
}

TEST(TelnetLineFeed, EveryLineLeftIsKeptInHistory)
{
    TelnetRig rig(10, 3, 5);
    rig.Feed("one\r\ntwo\r\nthree\r\nfour");
    const CTermScreen& history = rig.telnet->History();
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(history.TextRow(1) + 1), 5), "one  ");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(history.TextRow(2) + 1), 5), "two  ");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(history.TextRow(3) + 1), 5), "three");
    EXPECT_EQ(history.CursorRow(), 4);
    const CTermScreen& screen = rig.telnet->Screen();
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(screen.TextRow(3) + 1), 4), "four");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(screen.TextRow(1) + 1), 3), "two");
}

TEST(TelnetLineFeed, NoHistoryRowsKeepsNothing)
{
    TelnetRig rig(10, 3, 0);
    rig.Feed("a\r\nb\r\nc\r\nd\r\n");
    EXPECT_EQ(rig.telnet->History().Rows(), 0);
    EXPECT_EQ(rig.telnet->Screen().Char(1, 2), 'd');
}

TEST(TelnetBell, SoundByTypeAndAlwaysNotifies)
{
    using platform::BeepKind;
    struct Case {
        int type;
        std::vector<BeepKind> beeps;
        std::vector<std::string> files;
    };
    const Case cases[] = {
        {0, {}, {}},
        {1, {BeepKind::Simple}, {}},
        {2, {BeepKind::Default}, {}},
        {3, {BeepKind::Exclamation}, {}},
        {4, {}, {"/tmp/ring.wav"}},
        {7, {}, {}},
    };
    for (const Case& c : cases) {
        zelto::test::RecordingSound sound;
        TelnetRig rig;
        g_TermSettings.m_nSoundType = c.type;
        g_TermSettings.m_strCustomSound = "/tmp/ring.wav";
        rig.Feed("a\x07" "b");
        EXPECT_EQ(sound.Beeps(), c.beeps) << c.type;
        EXPECT_EQ(sound.PlayedFiles(), c.files) << c.type;
        EXPECT_EQ(rig.owner.messages, 1) << c.type;
        EXPECT_EQ(rig.telnet->Screen().CursorColumn(), 3) << c.type;
    }
}

} // namespace

namespace {

// A window-size request with a height of 0 leaves a screen without rows;
// text, line feeds and sequences then change nothing.
TEST(TelnetWindowSize, ScreenWithoutRowsIgnoresData)
{
    TelnetRig rig(80, 0, 10);
    rig.Feed(Bytes({255, 253, 31}));
    ASSERT_EQ(rig.telnet->Screen().Rows(), 0);
    rig.Feed("ab\r\n\x1b[5;5Hcd\x1b[2J\x1b" "D\t\x08");
    EXPECT_EQ(rig.telnet->History().CursorRow(), 1);
    EXPECT_EQ(rig.telnet->Screen().CursorRow(), 1);
}

} // namespace
