#include "terminal/term_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "tests/terminal/term_fakes.h"

namespace {

using zelto::test::FakeTermOwner;
using zelto::test::TermSettingsScope;

// A screen on a fake view; sequences are executed as the telnet layer
// hands them over (the text ends with its final character).
struct ScreenRig {
    explicit ScreenRig(int columns = 80, int rows = 24) : screen(&owner, columns, rows) {}

    void Csi(std::string_view sequence) { screen.ExecuteCsi(sequence.back(), sequence); }
    void Put(std::string_view text)
    {
        screen.PutChars(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    }
    std::string RowText(int row) const
    {
        return std::string(reinterpret_cast<const char*>(screen.TextRow(row) + 1),
                           static_cast<size_t>(screen.Columns()));
    }
    // The first byte of every row, top to bottom.
    std::string FirstColumn() const
    {
        std::string out;
        for (int row = 1; row <= screen.Rows(); ++row)
            out += static_cast<char>(screen.Char(1, row));
        return out;
    }
    // Rows labelled A, B, C ... in column 1.
    void LabelRows()
    {
        for (int row = 1; row <= screen.Rows(); ++row)
            screen.WriteCell(1, row, static_cast<uint8_t>('A' + row - 1));
    }

    TermSettingsScope settings;
    FakeTermOwner owner;
    CTermScreen screen;
};

TEST(TermScreenWrap, LastColumnLeavesCursorPastItAndNextCharacterWraps)
{
    ScreenRig rig;
    rig.Put(std::string(80, 'x'));
    EXPECT_EQ(rig.screen.CursorColumn(), 81);
    EXPECT_EQ(rig.screen.CursorRow(), 1);
    rig.Put("y");
    EXPECT_EQ(rig.screen.Char(1, 2), 'y');
    EXPECT_EQ(rig.screen.CursorColumn(), 2);
    EXPECT_EQ(rig.screen.CursorRow(), 2);
}

TEST(TermScreenWrap, WrapOnRegionBottomScrollsTheRegion)
{
    ScreenRig rig(10, 5);
    rig.LabelRows();
    rig.screen.SetCursor(1, 5);
    rig.Put(std::string(10, 'x') + "y");
    EXPECT_EQ(rig.FirstColumn(), "BCDx" + std::string("y"));
    EXPECT_EQ(rig.screen.CursorRow(), 5);
    EXPECT_EQ(rig.screen.CursorColumn(), 2);
}

struct CursorCase {
    const char* name;
    int startColumn;
    int startRow;
    const char* sequence;
    int column;
    int row;
};

class TermScreenCursor : public ::testing::TestWithParam<CursorCase> {};

TEST_P(TermScreenCursor, MovesAndClamps)
{
    const CursorCase& c = GetParam();
    ScreenRig rig;
    rig.screen.SetCursor(c.startColumn, c.startRow);
    rig.Csi(c.sequence);
    EXPECT_EQ(rig.screen.CursorColumn(), c.column);
    EXPECT_EQ(rig.screen.CursorRow(), c.row);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TermScreenCursor,
    ::testing::Values(CursorCase{"RowOnly", 9, 9, "\x1b[5H", 1, 5},
                      // The telnet layer turns "ESC [ ; 5 H" into this text.
                      CursorCase{"EmptyFirstParameter", 9, 9, "\x1b" "0;5H", 5, 1},
                      CursorCase{"StopsAtLastRowAndColumn", 1, 1, "\x1b[99;99H", 80, 24},
                      CursorCase{"HugeNumbersSaturate", 1, 1, "\x1b[99999999999999;99999999999999f", 80, 24},
                      CursorCase{"HomeWithoutParameters", 9, 9, "\x1b[H", 1, 1},
                      CursorCase{"UpDefaultsToOne", 5, 5, "\x1b[A", 5, 4},
                      CursorCase{"UpStopsAtRowOne", 5, 5, "\x1b[9A", 5, 1},
                      CursorCase{"UpIgnoredAfterParenthesis", 5, 5, "\x1b(A", 5, 5},
                      CursorCase{"DownStopsAtLastRow", 5, 5, "\x1b[99999999B", 5, 24},
                      CursorCase{"DownIgnoredAfterParenthesis", 5, 5, "\x1b)B", 5, 5},
                      CursorCase{"RightStopsAtLastColumn", 5, 5, "\x1b[200C", 80, 5},
                      CursorCase{"RightFromPastTheEnd", 81, 5, "\x1b[C", 80, 5},
                      CursorCase{"LeftStopsAtColumnOne", 5, 5, "\x1b[9D", 1, 5},
                      CursorCase{"LeftByTwo", 5, 5, "\x1b[2D", 3, 5},
                      CursorCase{"UnknownFinalIgnored", 5, 5, "\x1b[3Z", 5, 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TermScreenCursor, SaveAndRestoreBothForms)
{
    for (const auto& [save, restore] : {std::pair{"\x1b" "7", "\x1b" "8"}, std::pair{"\x1b[s", "\x1b[u"}}) {
        ScreenRig rig;
        rig.screen.SetCursor(12, 7);
        rig.Csi(save);
        rig.screen.SetCursor(3, 3);
        rig.Csi(restore);
        EXPECT_EQ(rig.screen.CursorColumn(), 12) << save;
        EXPECT_EQ(rig.screen.CursorRow(), 7) << save;
    }
}

TEST(TermScreenCursor, RestoreAfterShrinkStaysOnTheScreen)
{
    ScreenRig rig;
    rig.screen.SetCursor(70, 20);
    rig.Csi("\x1b" "7");
    rig.screen.Resize(40, 10);
    rig.Csi("\x1b" "8");
    EXPECT_LE(rig.screen.CursorColumn(), 41);
    EXPECT_LE(rig.screen.CursorRow(), 10);
}

struct RenditionCase {
    const char* name;
    std::vector<const char*> sequences;
    int fg;
    int bg;
    int attr;
    bool bold;
};

class TermScreenRendition : public ::testing::TestWithParam<RenditionCase> {};

TEST_P(TermScreenRendition, SetsColoursAndAttributes)
{
    const RenditionCase& c = GetParam();
    ScreenRig rig;
    for (const char* sequence : c.sequences)
        rig.Csi(sequence);
    EXPECT_EQ(rig.screen.Foreground(), c.fg);
    EXPECT_EQ(rig.screen.Background(), c.bg);
    EXPECT_EQ(rig.screen.Attributes(), c.attr);
    EXPECT_EQ(rig.screen.IsBold(), c.bold);
    // What is written carries the rendition.
    rig.Put("x");
    const TermCell& cell = rig.screen.Cell(1, 1);
    EXPECT_EQ(cell.fg, c.fg);
    EXPECT_EQ(cell.bg, c.bg);
    EXPECT_EQ(cell.attr, c.attr);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TermScreenRendition,
    ::testing::Values(RenditionCase{"BoldThenRed", {"\x1b[1;31m"}, 11, 0, 0x01, true},
                      RenditionCase{"RedThenBold", {"\x1b[31;1m"}, 11, 0, 0x01, true},
                      RenditionCase{"SecondBoldAddsNothing", {"\x1b[1m", "\x1b[1m"}, 17, 0, 0x01, true},
                      RenditionCase{"Reverse", {"\x1b[7m"}, 0, 7, 0x08, false},
                      RenditionCase{"EmptyResets", {"\x1b[1;33;44;5m", "\x1b[m"}, 7, 0, 0, false},
                      RenditionCase{"ZeroResets", {"\x1b[1;33;44;5m", "\x1b[0m"}, 7, 0, 0, false},
                      RenditionCase{"UnderlineBlinkBackground", {"\x1b[44;5;4m"}, 7, 4, 0x06, false},
                      RenditionCase{"Concealed", {"\x1b[8m"}, 0, 0, 0x10, false},
                      RenditionCase{"BoldThenReverse", {"\x1b[1;7m"}, 0, 7, 0x09, true},
                      RenditionCase{"ColoursEightAndNine", {"\x1b[38;49m"}, 8, 9, 0, false},
                      // Bold would name 18 and 19, past the 18 palette entries.
                      RenditionCase{"BoldColourEight", {"\x1b[1;38m"}, 8, 0, 0x01, true},
                      RenditionCase{"ColourNineThenBold", {"\x1b[39;1m"}, 9, 0, 0x01, true},
                      RenditionCase{"OtherParametersIgnored", {"\x1b[2;3;6;9;22;25;50;90;107m"}, 7, 0, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TermScreenErase, ClearBelowIncludesTheWholeCursorRow)
{
    for (const char* sequence : {"\x1b[J", "\x1b[1J", "\x1b[0J"}) {
        ScreenRig rig(10, 5);
        rig.LabelRows();
        for (int row = 1; row <= 5; ++row)
            rig.screen.WriteCell(10, row, 'z');
        rig.screen.SetCursor(5, 3);
        rig.Csi(sequence);
        EXPECT_EQ(rig.RowText(2), "B        z") << sequence;
        EXPECT_EQ(rig.RowText(3), "          ") << sequence;
        EXPECT_EQ(rig.RowText(5), "          ") << sequence;
        EXPECT_EQ(rig.screen.CursorColumn(), 5) << sequence;
    }
}

TEST(TermScreenErase, ClearAllHomesAndResetsRendition)
{
    ScreenRig rig(10, 5);
    rig.LabelRows();
    rig.Csi("\x1b[1;31;44m");
    rig.screen.SetCursor(4, 4);
    rig.Csi("\x1b" "7");
    rig.Csi("\x1b[2J");
    EXPECT_EQ(rig.FirstColumn(), "     ");
    EXPECT_EQ(rig.screen.CursorColumn(), 1);
    EXPECT_EQ(rig.screen.CursorRow(), 1);
    EXPECT_EQ(rig.screen.Foreground(), 7);
    EXPECT_FALSE(rig.screen.IsBold());
    rig.Csi("\x1b" "8");
    EXPECT_EQ(rig.screen.CursorColumn(), 1);
    EXPECT_EQ(rig.screen.CursorRow(), 1);
}

TEST(TermScreenErase, LineEraseAlwaysClearsFromTheCursor)
{
    for (const char* sequence : {"\x1b[K", "\x1b[1K", "\x1b[2K"}) {
        ScreenRig rig(10, 3);
        rig.Csi("\x1b[44m");
        rig.Put("abcdefghij");
        rig.Csi("\x1b[m");
        rig.screen.ResetRowDirty();
        rig.screen.SetCursor(4, 1);
        rig.Csi(sequence);
        EXPECT_EQ(rig.RowText(1), "abc       ") << sequence;
        EXPECT_EQ(rig.screen.Cell(3, 1).bg, 4) << sequence;
        EXPECT_EQ(rig.screen.Cell(4, 1), kBlankCell) << sequence;
        EXPECT_EQ(rig.screen.Dirty(1).firstDirty, 4) << sequence;
        EXPECT_EQ(rig.screen.Dirty(1).lastDirty, 10) << sequence;
    }
}

TEST(TermScreenErase, LineErasePastTheLastColumnDoesNothing)
{
    ScreenRig rig(10, 3);
    rig.Put("abcdefghij");
    rig.screen.ResetRowDirty();
    rig.Csi("\x1b[K");
    EXPECT_EQ(rig.RowText(1), "abcdefghij");
    EXPECT_EQ(rig.screen.Dirty(1).dirty, 0);
}

struct RegionCase {
    const char* name;
    std::vector<const char*> sequences;
    int top;
    int bottom;
};

class TermScreenRegion : public ::testing::TestWithParam<RegionCase> {};

TEST_P(TermScreenRegion, SetsOrKeepsTheRegion)
{
    const RegionCase& c = GetParam();
    ScreenRig rig;
    rig.screen.SetCursor(7, 9);
    for (const char* sequence : c.sequences)
        rig.Csi(sequence);
    EXPECT_EQ(rig.screen.RegionTop(), c.top);
    EXPECT_EQ(rig.screen.RegionBottom(), c.bottom);
    EXPECT_EQ(rig.screen.CursorColumn(), 7);
    EXPECT_EQ(rig.screen.CursorRow(), 9);
}

INSTANTIATE_TEST_SUITE_P(Table, TermScreenRegion,
                         ::testing::Values(RegionCase{"Set", {"\x1b[3;20r"}, 3, 20},
                                           RegionCase{"Swapped", {"\x1b[20;5r"}, 5, 20},
                                           RegionCase{"NoParametersKeeps", {"\x1b[3;20r", "\x1b[r"}, 3, 20},
                                           RegionCase{"ZeroTopKeeps", {"\x1b" "0;5r"}, 1, 24},
                                           RegionCase{"BottomPastScreenKeeps", {"\x1b[2;25r"}, 1, 24},
                                           RegionCase{"OneRow", {"\x1b[24;24r"}, 24, 24}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ScrollCase {
    const char* name;
    int cursorRow;
    const char* sequence;
    // Column 1 of rows 1-10 afterwards; the region is rows 3-8.
    const char* rows;
};

class TermScreenScroll : public ::testing::TestWithParam<ScrollCase> {};

TEST_P(TermScreenScroll, MovesRowsInsideTheRegionOnly)
{
    const ScrollCase& c = GetParam();
    ScreenRig rig(10, 10);
    rig.LabelRows();
    rig.Csi("\x1b[3;8r");
    rig.screen.SetCursor(4, c.cursorRow);
    rig.Csi(c.sequence);
    EXPECT_EQ(rig.FirstColumn(), c.rows);
    EXPECT_EQ(rig.screen.CursorRow(), c.cursorRow);
    EXPECT_EQ(rig.screen.CursorColumn(), 4);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TermScreenScroll,
    ::testing::Values(ScrollCase{"IndexScrollsUp", 5, "\x1b" "D", "ABDEFGH IJ"},
                      ScrollCase{"IndexWithCount", 5, "\x1b" "2D", "ABEFGH  IJ"},
                      ScrollCase{"IndexHugeCountClearsRegion", 5, "\x1b" "99999999999D", "AB      IJ"},
                      ScrollCase{"IndexZeroDoesNothing", 5, "\x1b" "0D", "ABCDEFGHIJ"},
                      ScrollCase{"ReverseIndexScrollsDown", 5, "\x1bM", "AB CDEFGIJ"},
                      ScrollCase{"ReverseIndexIgnoresCount", 5, "\x1b" "3M", "AB CDEFGIJ"},
                      ScrollCase{"InsertOne", 5, "\x1b[L", "ABCD EFGIJ"},
                      ScrollCase{"InsertTwo", 4, "\x1b[2L", "ABC  DEFIJ"},
                      ScrollCase{"InsertHuge", 4, "\x1b[99999999L", "ABC     IJ"},
                      ScrollCase{"InsertOutsideRegion", 9, "\x1b[L", "ABCDEFGHIJ"},
                      ScrollCase{"InsertAtRegionBottom", 8, "\x1b[L", "ABCDEFG IJ"},
                      ScrollCase{"DeleteOne", 5, "\x1b[M", "ABCDFGH IJ"},
                      ScrollCase{"DeleteThree", 3, "\x1b[3M", "ABFGH   IJ"},
                      ScrollCase{"DeleteHuge", 6, "\x1b[99999999M", "ABCDE   IJ"},
                      ScrollCase{"DeleteOutsideRegion", 2, "\x1b[M", "ABCDEFGHIJ"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TermScreenScroll, ScrollMarksRegionDirtyAndMovesCellsWithText)
{
    ScreenRig rig(10, 6);
    rig.Csi("\x1b[2;5r");
    rig.screen.SetCursor(1, 3);
    rig.Csi("\x1b[41m");
    rig.Put("red");
    rig.Csi("\x1b[m");
    rig.screen.ResetRowDirty();
    rig.screen.SetChangedRect(10, 1, 7, 0);
    rig.screen.ScrollUp();
    EXPECT_EQ(rig.RowText(2), "red       ");
    EXPECT_EQ(rig.screen.Cell(1, 2).bg, 1);
    EXPECT_EQ(rig.screen.Cell(1, 3), kBlankCell);
    for (int row = 1; row <= 6; ++row) {
        const bool inRegion = row >= 2 && row <= 5;
        EXPECT_EQ(rig.screen.Dirty(row).dirty, inRegion ? 1 : 0) << row;
        if (inRegion) {
            EXPECT_EQ(rig.screen.Dirty(row).firstDirty, 1) << row;
            EXPECT_EQ(rig.screen.Dirty(row).lastDirty, 10) << row;
        }
    }
    EXPECT_EQ(rig.screen.ChangedFirstRow(), 2);
    EXPECT_EQ(rig.screen.ChangedLastRow(), 5);
    EXPECT_EQ(rig.screen.ChangedFirstColumn(), 1);
    EXPECT_EQ(rig.screen.ChangedLastColumn(), 10);
}

struct ScrollRecordCase {
    const char* name;
    std::vector<std::string> sequences; // executed after the record was taken once
    bool usable;
    int top;
    int bottom;
    int up;
};

class TermScreenScrollRecord : public ::testing::TestWithParam<ScrollRecordCase> {};

// The record tells a painter how far to move the rows it already drew.
TEST_P(TermScreenScrollRecord, SumsScrollsOfOneRegion)
{
    const ScrollRecordCase& c = GetParam();
    ScreenRig rig(10, 10);
    rig.Csi("\x1b[3;8r");
    rig.screen.SetCursor(1, 5);
    rig.screen.TakeScrollRecord();
    for (const std::string& sequence : c.sequences)
        rig.Csi(sequence);
    const CTermScreen::ScrollRecord record = rig.screen.TakeScrollRecord();
    EXPECT_EQ(record.Usable(), c.usable);
    if (c.usable) {
        EXPECT_EQ(record.top, c.top);
        EXPECT_EQ(record.bottom, c.bottom);
        EXPECT_EQ(record.up, c.up);
    }
    // Taken: the next record starts empty.
    EXPECT_FALSE(rig.screen.TakeScrollRecord().Usable());
}

INSTANTIATE_TEST_SUITE_P(
    Table, TermScreenScrollRecord,
    ::testing::Values(ScrollRecordCase{"NoScroll", {}, false, 0, 0, 0},
                      ScrollRecordCase{"UpTwice", {"\x1b" "D", "\x1b" "2D"}, true, 3, 8, 3},
                      ScrollRecordCase{"UpThenDown", {"\x1b" "2D", "\x1bM"}, true, 3, 8, 1},
                      ScrollRecordCase{"DownOnly", {"\x1bM", "\x1bM"}, true, 3, 8, -2},
                      ScrollRecordCase{"BackToWhereItWas", {"\x1b" "D", "\x1bM"}, false, 0, 0, 0},
                      ScrollRecordCase{"WholeRegionLeavesNothing", {"\x1b" "6D"}, false, 0, 0, 0},
                      ScrollRecordCase{"PastTheRegionSaturates", {"\x1b" "9D", "\x1bM"}, true, 3, 8, 5},
                      ScrollRecordCase{"InsertedLinesAreAnotherRegion", {"\x1b" "D", "\x1b[L"}, false, 0, 0, 0},
                      ScrollRecordCase{"InsertAloneIsItsOwnRegion", {"\x1b[2L"}, true, 5, 8, -2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TermScreenScrollRecord, ResizeLeavesNothingToMove)
{
    ScreenRig rig(10, 10);
    rig.screen.TakeScrollRecord();
    rig.Csi("\x1b" "D");
    rig.screen.Resize(12, 10);
    EXPECT_FALSE(rig.screen.TakeScrollRecord().Usable());
}

// Hosts keep a status line below the scroll region; writing there must not
// scroll the region or pull the cursor into it.
TEST(TermScreenScroll, CursorBelowTheRegion)
{
    struct Case {
        const char* name;
        int row;
        bool lineFeed;
        int rowAfter;
        const char* rows;
    };
    const Case cases[] = {
        {"LineFeedMovesDown", 8, true, 9, "ABCDEFGHIJ"},
        {"LineFeedStopsAtLastRow", 10, true, 10, "ABCDEFGHIJ"},
        {"LineFeedOnRegionBottomScrolls", 6, true, 6, "ACDEF GHIJ"},
        {"CharacterOnLastRowDoesNotScroll", 10, false, 10, "ABCDEFGHIx"},
        {"WrapOnLastRowStaysOnIt", 10, false, 10, "ABCDEFGHIy"},
    };
    for (const Case& c : cases) {
        ScreenRig rig(10, 10);
        rig.LabelRows();
        rig.Csi("\x1b[2;6r");
        rig.screen.SetCursor(1, c.row);
        if (c.lineFeed)
            rig.screen.LineDown();
        else if (std::string_view(c.name).starts_with("Wrap"))
            rig.Put(std::string(10, 'x') + "y");
        else
            rig.Put("x");
        EXPECT_EQ(rig.screen.CursorRow(), c.rowAfter) << c.name;
        EXPECT_EQ(rig.FirstColumn(), c.rows) << c.name;
    }
}

TEST(TermScreenChanges, WriteWidensTheRowRecordAndChangedRows)
{
    ScreenRig rig(20, 5);
    rig.screen.ResetRowDirty();
    rig.screen.SetChangedRect(20, 1, 6, 0);
    EXPECT_EQ(rig.screen.Dirty(2).firstDirty, 20);
    EXPECT_EQ(rig.screen.Dirty(2).lastDirty, 1);
    rig.screen.WriteCell(7, 2, 'a');
    rig.screen.WriteCell(4, 2, 'b');
    rig.screen.WriteCell(9, 4, 'c');
    EXPECT_EQ(rig.screen.Dirty(2).dirty, 1);
    EXPECT_EQ(rig.screen.Dirty(2).firstDirty, 4);
    EXPECT_EQ(rig.screen.Dirty(2).lastDirty, 7);
    EXPECT_EQ(rig.screen.Dirty(3).dirty, 0);
    EXPECT_EQ(rig.screen.ChangedFirstRow(), 2);
    EXPECT_EQ(rig.screen.ChangedLastRow(), 4);
}

TEST(TermScreenChanges, BlinkingTextWidensTheBlinkRange)
{
    ScreenRig rig(20, 5);
    rig.screen.SetCursor(3, 2);
    rig.Put("ab");
    EXPECT_EQ(rig.screen.Dirty(2).firstBlink, kNoBlink);
    rig.Csi("\x1b[5m");
    rig.Put("cd");
    rig.Csi("\x1b[m");
    rig.Put("e");
    EXPECT_EQ(rig.screen.Dirty(2).firstBlink, 5);
    EXPECT_EQ(rig.screen.Dirty(2).lastBlink, 6);
}

// Each screen resets its records with its own column count, even when
// screens of several widths live side by side.
TEST(TermScreenChanges, CleanRecordUsesTheScreensOwnWidth)
{
    TermSettingsScope settings;
    FakeTermOwner owner;
    CTermScreen narrow(&owner, 40, 3);
    CTermScreen wide(&owner, 132, 3);
    narrow.ResetRowDirty();
    EXPECT_EQ(narrow.Dirty(1).firstDirty, 40);
    wide.ResetRowDirty();
    EXPECT_EQ(wide.Dirty(1).firstDirty, 132);
    narrow.Resize(50, 3);
    wide.ResetRowDirty();
    EXPECT_EQ(wide.Dirty(2).firstDirty, 132);
    EXPECT_EQ(narrow.Dirty(2).firstDirty, 50);
}

// A 6 x 4 screen whose rows read "abcdef", "ghijkl", "mnopqr", "stuvwx",
// the cursor on (5, 4), resized.
struct ResizeCase {
    const char* name;
    int columns;
    int rows;
    std::vector<std::string> text; // every row after the resize
    int cursorColumn;
    int cursorRow;
};

class TermScreenResize : public ::testing::TestWithParam<ResizeCase> {};

TEST_P(TermScreenResize, KeepsTheCellsThatStillFit)
{
    const ResizeCase& c = GetParam();
    ScreenRig rig(6, 4);
    rig.Csi("\x1b[1;32m");
    rig.Put("abcdefghijklmnopqrstuvwx");
    rig.screen.SetCursor(5, 4);
    rig.Csi("\x1b[2;3r");
    rig.screen.Resize(c.columns, c.rows);
    EXPECT_EQ(rig.screen.Columns(), c.columns);
    EXPECT_EQ(rig.screen.Rows(), c.rows);
    EXPECT_EQ(rig.screen.PreviousColumns(), 6);
    EXPECT_EQ(rig.screen.PreviousRows(), 4);
    ASSERT_EQ(static_cast<int>(c.text.size()), c.rows);
    for (int row = 1; row <= c.rows; ++row) {
        EXPECT_EQ(rig.RowText(row), c.text[size_t(row - 1)]) << "row " << row;
        EXPECT_EQ(rig.screen.TextRow(row)[c.columns + 1], 0) << "row " << row;
    }
    EXPECT_EQ(rig.screen.CursorColumn(), c.cursorColumn);
    EXPECT_EQ(rig.screen.CursorRow(), c.cursorRow);
    EXPECT_EQ(rig.screen.RegionTop(), 1);
    EXPECT_EQ(rig.screen.RegionBottom(), c.rows);
    EXPECT_EQ(rig.screen.Foreground(), 12);
    // The cell colours travel with the text; new cells are blank.
    EXPECT_EQ(rig.screen.Cell(1, 1).fg, 12);
    if (c.columns > 6) {
        EXPECT_EQ(rig.screen.Cell(c.columns, 1).fg, kBlankCell.fg);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, TermScreenResize,
    ::testing::Values(
        ResizeCase{"Same", 6, 4, {"abcdef", "ghijkl", "mnopqr", "stuvwx"}, 5, 4},
        ResizeCase{"MoreRows", 6, 6, {"abcdef", "ghijkl", "mnopqr", "stuvwx", "      ", "      "}, 5, 4},
        ResizeCase{"Wider", 8, 4, {"abcdef  ", "ghijkl  ", "mnopqr  ", "stuvwx  "}, 5, 4},
        ResizeCase{"FewerRows", 6, 2, {"abcdef", "ghijkl"}, 5, 2},
        ResizeCase{"Narrower", 3, 4, {"abc", "ghi", "mno", "stu"}, 3, 4},
        ResizeCase{"SmallerBothWays", 2, 1, {"ab"}, 2, 1}),
    [](const ::testing::TestParamInfo<ResizeCase>& info) { return std::string(info.param.name); });

struct HalvesCase {
    const char* name;
    const char* text;
    int lastColumn;
    const char* halves;
};

class TermScreenHalves : public ::testing::TestWithParam<HalvesCase> {};

TEST_P(TermScreenHalves, MarksLeadsAndTrails)
{
    const HalvesCase& c = GetParam();
    ScreenRig rig(6, 2);
    rig.Put(c.text);
    rig.screen.MarkDoubleByteHalves(1, c.lastColumn);
    std::string cells, scratch;
    for (int column = 1; column <= 6; ++column) {
        cells += static_cast<char>('0' + rig.screen.Cell(column, 1).half);
        scratch += static_cast<char>('0' + rig.screen.HalfScratch()[column]);
    }
    EXPECT_EQ(cells, c.halves);
    EXPECT_EQ(scratch, c.halves);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TermScreenHalves,
    ::testing::Values(HalvesCase{"Ascii", "abcdef", 6, "000000"},
                      HalvesCase{"PairInside", "a\xa4\xa4" "bcd", 6, "012000"},
                      HalvesCase{"TrailByteBelowA1", "\xa4\x40\xa4\x7e" "ab", 6, "121200"},
                      HalvesCase{"A0IsSingle", "\xa0\xa0\xa0\xa0\xa0\xa0", 6, "000000"},
                      HalvesCase{"LeadInLastColumn", "abcde\xa4", 6, "000001"},
                      HalvesCase{"LeadAtWalkEndGetsItsTrail", "ab\xa4\xa4" "cd", 3, "001200"},
                      HalvesCase{"WalkPastLastColumnIsClamped", "\xa4\xa4\xa4\xa4\xa4\xa4", 99, "121212"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TermScreenHistory, AppendIsARingAndCopiesTheRow)
{
    TermSettingsScope settings;
    FakeTermOwner owner;
    CTermScreen live(&owner, 10, 3);
    CTermScreen history(&owner, 10, 3);
    for (char c : std::string("abcd")) {
        live.SetCursor(1, 1);
        live.ExecuteCsi('m', "\x1b[44m");
        live.PutChar(static_cast<uint8_t>(c));
        history.AppendHistoryRow(live.CellRow(1), live.TextRow(1), live.Columns());
    }
    // Four rows into a ring of three: the fourth overwrote row 1.
    EXPECT_EQ(history.Char(1, 1), 'd');
    EXPECT_EQ(history.Char(1, 2), 'b');
    EXPECT_EQ(history.Char(1, 3), 'c');
    EXPECT_EQ(history.Cell(1, 1).bg, 4);
    EXPECT_EQ(history.CursorRow(), 2);
}

TEST(TermScreenHistory, RowsOfAnotherWidthAreCutOrPadded)
{
    TermSettingsScope settings;
    FakeTermOwner owner;
    CTermScreen wide(&owner, 20, 1);
    CTermScreen history(&owner, 10, 2);
    wide.PutChars(reinterpret_cast<const uint8_t*>("abcdefghijklmnopqrst"), 20);
    history.AppendHistoryRow(wide.CellRow(1), wide.TextRow(1), wide.Columns());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(history.TextRow(1) + 1), 11), std::string("abcdefghij\0", 11));
    CTermScreen narrow(&owner, 4, 1);
    narrow.PutChars(reinterpret_cast<const uint8_t*>("wxyz"), 4);
    history.AppendHistoryRow(narrow.CellRow(1), narrow.TextRow(1), narrow.Columns());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(history.TextRow(2) + 1), 10), "wxyz      ");
}

TEST(TermScreenPoint, CellFromPointUsesTheOwnersCellSize)
{
    ScreenRig rig;
    int column = 0, row = 0;
    rig.screen.CellFromPoint(0, 0, column, row);
    EXPECT_EQ(column, 1);
    EXPECT_EQ(row, 1);
    rig.screen.CellFromPoint(29, 41, column, row);
    EXPECT_EQ(column, 3);
    EXPECT_EQ(row, 3);
}

struct HotCase {
    const char* name;
    // Lines of text and sequences, fed in order: a line starting with ESC
    // is a sequence, "@c,r" moves the cursor, anything else is written.
    std::vector<std::string> steps;
    std::vector<LinkRegion> links;
    // Entries the owner's link table takes.
    size_t capacity = 100;
};

LinkRegion Hot(int kind, int row, int first, int length, std::string text, int fg = 0xFF, int bg = 0xFF,
               int whole = 0)
{
    LinkRegion link;
    link.kind = kind;
    link.row = row;
    link.firstColumn = first;
    link.length = length;
    link.text = std::move(text);
    link.hotForeground = static_cast<uint8_t>(fg);
    link.hotBackground = static_cast<uint8_t>(bg);
    link.wholeLine = whole;
    link.left = whole ? 0 : (first - 1) * 10;
    link.top = (row - 1) * 20;
    link.right = whole ? 800 : (first - 1 + length) * 10;
    link.bottom = row * 20 - 1;
    return link;
}

void RunSteps(ScreenRig& rig, const std::vector<std::string>& steps)
{
    for (const std::string& step : steps) {
        if (step[0] == '\x1b') {
            rig.Csi(step);
        } else if (step[0] == '@') {
            int column = 0, row = 0;
            std::sscanf(step.c_str() + 1, "%d,%d", &column, &row);
            rig.screen.SetCursor(column, row);
        } else {
            rig.Put(step);
        }
    }
}

class TermScreenHotText : public ::testing::TestWithParam<HotCase> {};

TEST_P(TermScreenHotText, RegistersLinks)
{
    const HotCase& c = GetParam();
    ScreenRig rig;
    g_TermSettings.m_bHyperBbs = 1;
    rig.owner.linkCapacity = c.capacity;
    RunSteps(rig, c.steps);
    ASSERT_EQ(rig.owner.links.size(), c.links.size());
    for (size_t i = 0; i < c.links.size(); ++i) {
        const LinkRegion& got = rig.owner.links[i];
        const LinkRegion& want = c.links[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(got.kind, want.kind);
        EXPECT_EQ(got.row, want.row);
        EXPECT_EQ(got.firstColumn, want.firstColumn);
        EXPECT_EQ(got.length, want.length);
        EXPECT_EQ(got.text, want.text);
        EXPECT_EQ(got.hotForeground, want.hotForeground);
        EXPECT_EQ(got.hotBackground, want.hotBackground);
        EXPECT_EQ(got.wholeLine, want.wholeLine);
        EXPECT_EQ(got.left, want.left);
        EXPECT_EQ(got.top, want.top);
        EXPECT_EQ(got.right, want.right);
        EXPECT_EQ(got.bottom, want.bottom);
        if (got.kind == kLinkHotText) {
            EXPECT_TRUE(rig.screen.Cell(got.firstColumn, got.row).attr & kAttrHotFirst);
            EXPECT_TRUE(rig.screen.Cell(got.firstColumn + got.length - 1, got.row).attr & kAttrHotLast);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, TermScreenHotText,
    ::testing::Values(
        HotCase{"BytesAndColours",
                {"@3,2", "\x1b[200;433;444;601;610;697;698m", "menu", "\x1b[201m"},
                {Hot(kLinkHotText, 2, 3, 4, "\x01\x0a" "ab", 3, 4)}},
        HotCase{"BrightHotColours", {"\x1b[200;1431;1447m", "x", "\x1b[201m"}, {Hot(kLinkHotText, 1, 1, 1, "", 11, 17)}},
        // 18 and 19 are past the palette; they map onto entries 8 and 9.
        HotCase{"BrightColoursPastPalette", {"\x1b[200;1438;1449m", "x", "\x1b[201m"},
                {Hot(kLinkHotText, 1, 1, 1, "", 8, 9)}},
        HotCase{"DigitPairsEightKeeps", {"\x1b[200;912;983m", "x", "\x1b[999m"}, {Hot(kLinkHotText, 1, 1, 1, "", 1, 3)}},
        HotCase{"KeyStrings", {"\x1b[200;504;509m", "k", "\x1b[998m"}, {Hot(kLinkHotText, 1, 1, 1, "\x1bOA\x7f")}},
        HotCase{"CopiedScreenTextWithLineEnds",
                {"@5,3", "\x1b[200;300m", "go", "\x1b[303;201m"},
                {Hot(kLinkHotText, 3, 5, 2, "go\r\n\r\n")}},
        HotCase{"WholeLine", {"@20,4", "\x1b[200;400m", "x", "\x1b[201m"}, {Hot(kLinkHotText, 4, 1, 80, "", 0xFF, 0xFF, 1)}},
        HotCase{"NineEightyNineEndsWholeLine", {"@9,4", "\x1b[200m", "x", "\x1b[989m"},
                {Hot(kLinkHotText, 4, 1, 80, "", 0xFF, 0xFF, 1)}},
        HotCase{"NewRunEndsTheActiveOne",
                {"\x1b[200;665m", "ab", "\x1b[200;666m", "cd", "\x1b[201m"},
                {Hot(kLinkHotText, 1, 1, 2, "A"), Hot(kLinkHotText, 1, 3, 2, "B")}},
        HotCase{"OverlappingRunSpendsTheOldOne",
                {"@5,1", "\x1b[200;665m", "abc", "\x1b[201m", "@6,1", "\x1b[200;666m", "xy", "\x1b[201m"},
                {Hot(kLinkSpentHotText, 1, 5, 3, "A"), Hot(kLinkHotText, 1, 6, 2, "B")}},
        HotCase{"RunEndingPastLastColumnIsClamped", {"@78,1", "\x1b[200m", "abc", "\x1b[201m"},
                {Hot(kLinkHotText, 1, 78, 3, "")}},
        HotCase{"EmptyRunSkipped", {"@5,1", "\x1b[200m", "\x1b[201m"}, {}},
        HotCase{"InvertedRunSkipped", {"@10,1", "\x1b[200m", "@3,1", "\x1b[201m"}, {}},
        // Written up to the last column, the cursor waits past it.
        HotCase{"EmptyRunAfterTheLastColumnSkipped", {"@79,1", "ab", "\x1b[200m", "\x1b[201m"}, {}},
        // The dropped run spans the first one without writing over it.
        HotCase{"RunDroppedByAFullTableSpendsNothing",
                {"@5,1", "\x1b[200;665m", "abc", "\x1b[201m", "@3,1", "\x1b[200;666m", "@9,1", "\x1b[201m"},
                {Hot(kLinkHotText, 1, 5, 3, "A")},
                1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TermScreenHotText, OffByDefault)
{
    ScreenRig rig;
    g_TermSettings.m_bHyperBbs = 0;
    RunSteps(rig, {"\x1b[200;665m", "abc", "\x1b[201m", "\x1b[200;400m", "\x1b[989m"});
    EXPECT_TRUE(rig.owner.links.empty());
    EXPECT_EQ(rig.screen.Cell(1, 1).attr, 0);
    EXPECT_EQ(rig.screen.Foreground(), 7);
}

TEST(TermScreenHotText, TextIsBounded)
{
    ScreenRig rig;
    g_TermSettings.m_bHyperBbs = 1;
    rig.Csi("\x1b[200m");
    std::string many = "\x1b[";
    for (int i = 0; i < 3000; ++i)
        many += "665;";
    many += "665m";
    rig.Csi(many);
    rig.Put("x");
    rig.Csi("\x1b[201m");
    ASSERT_EQ(rig.owner.links.size(), 1u);
    EXPECT_EQ(rig.owner.links[0].text, std::string(CTermScreen::kMaxHotText, 'A'));
}

// A screen without a view has no key table and no link table: a run that
// asks for key strings still writes its text and registers nothing.
TEST(TermScreenHotText, ScreenWithoutOwnerWritesTextOnly)
{
    TermSettingsScope settings;
    g_TermSettings.m_bHyperBbs = 1;
    CTermScreen screen(nullptr, 10, 2);
    screen.ExecuteCsi('m', "\x1b[200;504;665m");
    screen.PutChars(reinterpret_cast<const uint8_t*>("ab"), 2);
    screen.ExecuteCsi('m', "\x1b[201m");
    EXPECT_EQ(screen.Char(1, 1), 'a');
    EXPECT_EQ(screen.Char(2, 1), 'b');
    EXPECT_EQ(screen.Cell(1, 1).attr, 0);
}

TEST(TermScreenHotText, FullLinkTableIsNeverOverrun)
{
    ScreenRig rig;
    g_TermSettings.m_bHyperBbs = 1;
    rig.owner.linkCapacity = 2;
    for (int row = 1; row <= 3; ++row)
        RunSteps(rig, {"@1," + std::to_string(row), "\x1b[200m", "ab", "\x1b[201m"});
    ASSERT_EQ(rig.owner.links.size(), 2u);
    EXPECT_EQ(rig.owner.links[1].row, 2);
    // The dropped run leaves its cells unmarked.
    EXPECT_EQ(rig.screen.Cell(1, 3).attr, 0);
}

struct KeyCase {
    const char* name;
    int virtualKey;
    // Cursor and the text of row 2; the halves are marked before the key.
    int column;
    int row;
    int dbcsFlag;
    const char* expected;
};

class TermScreenKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(TermScreenKeys, KeyStrings)
{
    const KeyCase& c = GetParam();
    ScreenRig rig(10, 3);
    g_TermSettings.m_bDbcsEnable = 1;
    g_TermSettings.m_nDbcsFlag = c.dbcsFlag;
    for (int row = 1; row <= 3; ++row) {
        rig.screen.SetCursor(1, row);
        rig.Put("a\xa4\xa4" "b\xa5\xa5" "cdef");
        rig.screen.MarkDoubleByteHalves(row, 10);
    }
    rig.screen.SetCursor(c.column, c.row);
    EXPECT_EQ(c.virtualKey == 4 ? rig.screen.CursorKeyString(4) : rig.screen.KeyToString(c.virtualKey), c.expected);
}

// Row text: a, lead, trail, b, lead, trail, c, d, e, f.
INSTANTIATE_TEST_SUITE_P(
    Table, TermScreenKeys,
    ::testing::Values(KeyCase{"Up", 38, 1, 2, 0x17, "\x1bOA"},
                      KeyCase{"PageDown", 34, 1, 2, 0x17, "\x1b[6~"},
                      KeyCase{"Delete", 46, 1, 2, 0x17, "\x7f"},
                      KeyCase{"Backspace", 8, 1, 2, 0x17, "\x08"},
                      KeyCase{"UndefinedKey", 112, 1, 2, 0x17, ""},
                      KeyCase{"OutOfRangeKey", 300, 1, 2, 0x17, ""},
                      KeyCase{"BackspaceAfterPair", 8, 4, 2, 0x01, "\x08\x08"},
                      KeyCase{"BackspaceAfterPairBitClear", 8, 4, 2, 0x16, "\x08"},
                      KeyCase{"BackspaceAfterSingle", 8, 5, 2, 0x01, "\x08"},
                      KeyCase{"LeftAfterPair", 37, 7, 2, 0x04, "\x1bOD\x1bOD"},
                      KeyCase{"RightOnLead", 39, 2, 2, 0x04, "\x1bOC\x1bOC"},
                      KeyCase{"RightOnTrail", 39, 3, 2, 0x04, "\x1bOC"},
                      KeyCase{"UpOverTrail", 38, 3, 2, 0x08, "\x1bOA\x1bOD"},
                      KeyCase{"UpOverTrailBitClearByDefault", 38, 3, 2, 0x17, "\x1bOA"},
                      KeyCase{"UpFromRowOne", 38, 3, 1, 0x08, "\x1bOA"},
                      KeyCase{"DownOverTrail", 40, 6, 2, 0x08, "\x1bOB\x1bOD"},
                      KeyCase{"DownFromLastRow", 40, 6, 3, 0x08, "\x1bOB"},
                      KeyCase{"DeleteOnLead", 46, 5, 2, 0x02, "\x7f\x7f"},
                      KeyCase{"CtrlDOnLead", 4, 2, 2, 0x10, "\x04\x04"},
                      KeyCase{"CtrlDOnSingle", 4, 1, 2, 0x10, "\x04"},
                      KeyCase{"RightPastLastColumn", 39, 11, 2, 0x04, "\x1bOC"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TermScreenKeys, DoublingNeedsDoubleByteEnable)
{
    ScreenRig rig(10, 3);
    g_TermSettings.m_bDbcsEnable = 0;
    g_TermSettings.m_nDbcsFlag = 0x1F;
    rig.Put("\xa4\xa4");
    rig.screen.MarkDoubleByteHalves(1, 10);
    EXPECT_EQ(rig.screen.KeyToString(8), "\x08");
}

TEST(TermScreenKeys, CtrlBreakSendsBreakAndNoString)
{
    ScreenRig rig;
    EXPECT_EQ(rig.screen.KeyToString(3), "");
    EXPECT_EQ(rig.owner.breaks, 1);
}

} // namespace
