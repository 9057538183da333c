// The cell buffer: wrapping, caret motion, editing and undo.
#include "inkboard/ansi_cell_buffer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

void Type(CAnsiCellBuffer& b, std::string_view bytes)
{
    for (char c : bytes)
        b.InsertTypedChar(static_cast<uint8_t>(c));
}

// The bytes of a row, a tab filler shown as '_'.
std::string RowText(const CAnsiCellBuffer& b, int row)
{
    std::string text;
    for (const AnsiCell& c : b.Rows()[row])
        text += c.byte == 0 ? '_' : static_cast<char>(c.byte);
    return text;
}

std::string AllRows(const CAnsiCellBuffer& b)
{
    std::string text;
    for (int r = 0; r < b.RowCount(); ++r) {
        if (r > 0)
            text += '|';
        text += RowText(b, r);
    }
    return text;
}

const char kBig5Zhong[] = "\xa4\xa4"; // 中

TEST(AnsiCellBuffer, WrapWidthOutsideItsRangeBecomes256)
{
    for (auto [given, kept] : {std::pair{5, 256}, {300, 256}, {8, 8}, {256, 256}, {80, 80}}) {
        CAnsiCellBuffer b(given);
        EXPECT_EQ(b.WrapWidth(), kept) << given;
        EXPECT_EQ(b.RowCount(), 1);
    }
}

TEST(AnsiCellBuffer, BreakRule)
{
    struct Case {
        const char* name;
        std::string row;
        int width;
        int lines;
        // Display position of the last cell.
        DisplayPos last;
    };
    const std::string w10(10, 'a');
    const Case cases[] = {
        {"empty row", "", 10, 1, {0, 0}},
        {"exactly W", w10, 10, 1, {0, 9}},
        {"W + 1", w10 + "b", 10, 2, {1, 0}},
        // 9 letters, then a pair whose lead would sit on column 9: it moves whole.
        {"lead on the last column", std::string(9, 'a') + kBig5Zhong, 10, 2, {1, 1}},
        // A tab at column 5 would cross the break at 10.
        {"tab across the break", std::string(5, 'a') + "\t", 10, 2, {1, 7}},
        {"256 wide", std::string(256, 'x'), 256, 1, {0, 255}},
        {"257 at 256", std::string(257, 'x'), 256, 2, {1, 0}},
    };
    for (const Case& c : cases) {
        CAnsiCellBuffer b(c.width);
        Type(b, c.row);
        EXPECT_EQ(b.CountDisplayLines(0), c.lines) << c.name;
        const int n = static_cast<int>(b.Rows()[0].size());
        if (n > 0) {
            EXPECT_EQ(b.BufferToDisplay(0, n - 1), c.last) << c.name;
        }
    }
}

TEST(AnsiCellBuffer, DisplayMapping)
{
    CAnsiCellBuffer b(10);
    Type(b, std::string(25, 'a') + "\rxy");
    EXPECT_EQ(b.CountDisplayLines(0), 3);
    EXPECT_EQ(b.CountDisplayLines(5), 0);
    EXPECT_EQ(b.TotalDisplayLines(), 4);
    EXPECT_EQ(b.BufferToDisplay(0, 10), (DisplayPos{1, 0})) << "a break belongs to the next line";
    EXPECT_EQ(b.BufferToDisplay(0, 25), (DisplayPos{2, 5}));
    EXPECT_EQ(b.BufferToDisplay(1, 1), (DisplayPos{3, 1}));
    EXPECT_EQ(b.BufferToDisplay(1, 3), (DisplayPos{-1, -1}));
    EXPECT_EQ(b.BufferToDisplay(2, 0), (DisplayPos{-1, -1}));
    EXPECT_EQ(b.DisplayToBuffer(1, 4), (BufferPos{0, 14}));
    EXPECT_EQ(b.DisplayToBuffer(3, 9), (BufferPos{1, 2})) << "clamped to the row";
    EXPECT_EQ(b.DisplayToBuffer(40, 0), (BufferPos{1, 0})) << "past the end: the last line";
    EXPECT_EQ(b.DisplayToBuffer(0, -3), (BufferPos{0, 0}));
}

TEST(AnsiCellBuffer, PositionsInsideAPairOrTabSnapBack)
{
    CAnsiCellBuffer b(80);
    Type(b, std::string("a") + kBig5Zhong + "\tz");
    EXPECT_EQ(b.DisplayToBuffer(0, 2), (BufferPos{0, 1})) << "trail to lead";
    EXPECT_EQ(b.DisplayToBuffer(0, 7), (BufferPos{0, 3})) << "filler to tab cell";
    EXPECT_EQ(b.DisplayToBuffer(0, 11), (BufferPos{0, 11}));
}

TEST(AnsiCellBuffer, TypingALeadWaitsForItsTrail)
{
    CAnsiCellBuffer b(80);
    Type(b, "ab");
    const DisplayPos before = b.CaretDisplay();
    EXPECT_TRUE(b.InsertTypedChar(0xA4));
    EXPECT_EQ(b.CaretDisplay(), before);
    EXPECT_FALSE(b.InsertTypedChar(0xA4));
    EXPECT_EQ(b.CaretDisplay(), (DisplayPos{0, 4}));
    EXPECT_EQ(b.Rows()[0][2].cls, kClassLead);
    EXPECT_EQ(b.Rows()[0][3].cls, kClassTrail);
    EXPECT_EQ(b.UndoPosition(), 3) << "one step for the pair";
    ASSERT_TRUE(b.Undo());
    EXPECT_EQ(RowText(b, 0), "ab");
}

TEST(AnsiCellBuffer, CellClassesOfTypedBytes)
{
    CAnsiCellBuffer b(80);
    Type(b, " aZ5#\t");
    const int32_t expected[] = {kClassBlank, kClassLower, kClassUpper, kClassDigit, kClassOther, kClassTab};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(b.Rows()[0][i].cls, expected[i]) << i;
    EXPECT_EQ(b.Rows()[0].size(), 13u) << "a tab is eight cells";
    EXPECT_EQ(b.Rows()[0][12].byte, 0);
}

TEST(AnsiCellBuffer, BackspaceAndDeleteWithTheirUndo)
{
    struct Case {
        const char* name;
        std::string typed;
        int moveLeft;
        bool del;
        std::string result;
        bool undoable;
    };
    const Case cases[] = {
        {"backspace after a tab", "ab\t", 0, false, "ab", true},
        {"backspace after a pair", std::string("a") + kBig5Zhong, 0, false, "a", true},
        {"delete on a lead", std::string("a") + kBig5Zhong + "z", 2, true, "az", true},
        {"delete on a tab", "a\tz", 2, true, "az", true},
        {"backspace joins rows", "ab\r", 0, false, "ab", true},
        {"delete at the row end joins", "ab\rc", 2, true, "abc", true},
        {"delete at the end of the last row", "ab", 0, true, "ab", false},
    };
    for (const Case& c : cases) {
        CAnsiCellBuffer b(80);
        Type(b, c.typed);
        for (int i = 0; i < c.moveLeft; ++i)
            b.MoveLeft();
        const std::string before = AllRows(b);
        const int steps = b.UndoPosition();
        if (c.del) {
            b.PushUndo(kUndoDelete);
            b.DeleteAtCaret();
        } else {
            b.InsertTypedChar(0x08);
        }
        EXPECT_EQ(AllRows(b), c.result) << c.name;
        EXPECT_EQ(b.UndoPosition(), steps + (c.undoable ? 1 : 0)) << c.name;
        if (c.undoable) {
            ASSERT_TRUE(b.Undo());
            EXPECT_EQ(AllRows(b), before) << c.name << ": undo";
        }
    }
}

TEST(AnsiCellBuffer, UndoOfBackspaceAtColumnZeroSplitsTheRowsAgain)
{
    CAnsiCellBuffer b(80);
    Type(b, "ab\rcd");
    b.MoveHome();
    b.InsertTypedChar(0x08);
    EXPECT_EQ(AllRows(b), "abcd");
    ASSERT_TRUE(b.Undo());
    EXPECT_EQ(AllRows(b), "ab|cd");
}

TEST(AnsiCellBuffer, BackspaceAtTheOriginChangesNothing)
{
    CAnsiCellBuffer b(80);
    b.InsertTypedChar(0x08);
    EXPECT_EQ(AllRows(b), "");
    EXPECT_FALSE(b.CanUndo());
}

TEST(AnsiCellBuffer, CaretMotion)
{
    CAnsiCellBuffer b(10);
    Type(b, std::string(9, 'a') + kBig5Zhong + "bcd\rxy");
    // Row 0: 9 a's | pair + bcd (the pair moved to line 1); row 1: xy.
    b.SetCaret({0, 0});
    b.MoveEnd();
    EXPECT_EQ(b.Caret(), (BufferPos{0, 8})) << "End on a wrapped line stops before its last cell";
    b.MoveRight();
    EXPECT_EQ(b.CaretDisplay(), (DisplayPos{1, 0}));
    b.MoveRight();
    EXPECT_EQ(b.Caret(), (BufferPos{0, 11})) << "over the trail";
    b.MoveLeft();
    EXPECT_EQ(b.Caret(), (BufferPos{0, 9}));
    b.MoveEnd();
    EXPECT_EQ(b.Caret(), (BufferPos{0, 14})) << "row end on the last line";
    b.MoveHome();
    EXPECT_EQ(b.Caret(), (BufferPos{0, 9})) << "Home acts on the display line";
    b.SetCaret({0, 7});
    b.MoveDown();
    EXPECT_EQ(b.Caret(), (BufferPos{0, 14})) << "a shorter last line: its end";
    b.MoveDown();
    EXPECT_EQ(b.Caret(), (BufferPos{1, 2}));
    b.MoveDown();
    EXPECT_EQ(b.Caret(), (BufferPos{1, 2})) << "nothing below the last line";
    b.MoveUp();
    b.MoveUp();
    EXPECT_EQ(b.Caret(), (BufferPos{0, 2}));
    b.MoveLeft();
    b.MoveLeft();
    b.MoveLeft();
    EXPECT_EQ(b.Caret(), (BufferPos{0, 0}));
    b.MoveLinesDown(2);
    EXPECT_EQ(b.Caret(), (BufferPos{1, 0}));
    b.MoveLinesUp(5);
    EXPECT_EQ(b.Caret(), (BufferPos{0, 0}));
    b.SetCaret({0, 14});
    b.MoveRight();
    EXPECT_EQ(b.Caret(), (BufferPos{1, 0})) << "row end to the next row";
    b.MoveLeft();
    EXPECT_EQ(b.Caret(), (BufferPos{0, 14}));
}

TEST(AnsiCellBuffer, DeletingASelectionAcrossRowsAndUndoingIt)
{
    CAnsiCellBuffer b(80);
    Type(b, "abc\rdef\rghi");
    b.m_selection = {{2, 1}, {0, 1}}; // backwards: end before start
    b.PushUndo(kUndoCut);
    b.DeleteSelection();
    EXPECT_EQ(AllRows(b), "ahi");
    EXPECT_EQ(b.Caret(), (BufferPos{0, 1}));
    EXPECT_TRUE(b.m_selection.Empty());
    ASSERT_TRUE(b.Undo());
    EXPECT_EQ(AllRows(b), "abc|def|ghi");
    EXPECT_EQ(b.m_selection.First(), (DisplayPos{0, 1}));
    EXPECT_EQ(b.m_selection.Last(), (DisplayPos{2, 1})) << "the restored text is selected";
}

TEST(AnsiCellBuffer, SelectionOnWideRowsComparesLineThenColumn)
{
    // A row 300 wide at width 256: columns beyond 255 must not wrap into the next line's range.
    CAnsiCellBuffer b(256);
    Type(b, std::string(300, 'a') + "\rb");
    b.m_selection = {{0, 200}, {1, 10}};
    std::vector<AnsiCell> cells;
    b.CopySelectionCells(cells);
    EXPECT_EQ(cells.size(), 66u);
}

TEST(AnsiCellBuffer, UndoOfTypingRemovesOneLetterPerStep)
{
    CAnsiCellBuffer b(80);
    Type(b, "xy");
    ASSERT_TRUE(b.Undo());
    EXPECT_EQ(RowText(b, 0), "x");
    ASSERT_TRUE(b.Undo());
    EXPECT_EQ(RowText(b, 0), "");
    EXPECT_FALSE(b.Undo());
}

TEST(AnsiCellBuffer, TypingOverASelectionIsOneUndoStep)
{
    CAnsiCellBuffer b(80);
    Type(b, "hello");
    b.m_selection = {{0, 1}, {0, 4}};
    b.InsertTypedChar('E');
    EXPECT_EQ(RowText(b, 0), "hEo");
    ASSERT_TRUE(b.Undo());
    EXPECT_EQ(RowText(b, 0), "hello");
}

TEST(AnsiCellBuffer, EnterAndItsUndo)
{
    CAnsiCellBuffer b(80);
    Type(b, "abcd");
    b.SetCaret({0, 2});
    b.InsertTypedChar('\r');
    EXPECT_EQ(AllRows(b), "ab|cd");
    EXPECT_EQ(b.Caret(), (BufferPos{1, 0}));
    ASSERT_TRUE(b.Undo());
    EXPECT_EQ(AllRows(b), "abcd");
}

TEST(AnsiCellBuffer, AttributeChangeOverASelection)
{
    CAnsiCellBuffer b(80);
    Type(b, "abcd");
    b.m_selection = {{0, 3}, {0, 1}};
    b.PushUndo(kUndoAttribute);
    AnsiCell red;
    red.fg = 1;
    red.bold = 1;
    b.ApplyAttributeToRange(b.m_selection, kAttrKindForeground, red);
    b.ApplyAttributeToRange(b.m_selection, kAttrKindBold, red);
    const CellRow& row = b.Rows()[0];
    EXPECT_EQ(row[0].fg, 7);
    EXPECT_EQ(row[1].fg, 1);
    EXPECT_EQ(row[2].bold, 1);
    EXPECT_EQ(row[3].fg, 7);
    EXPECT_EQ(row[3].bold, 0);
    ASSERT_TRUE(b.Undo());
    EXPECT_EQ(b.Rows()[0][1].fg, 7);
    EXPECT_EQ(b.Rows()[0][2].bold, 0);
}

TEST(AnsiCellBuffer, SyncCurrentAttributeReadsTheCellBeforeTheCaret)
{
    CAnsiCellBuffer b(80);
    AnsiCell seen;
    int calls = 0;
    b.m_onAttributeSync = [&](const AnsiCell& c) {
        seen = c;
        ++calls;
    };
    b.SyncCurrentAttribute();
    EXPECT_EQ(calls, 0) << "an empty row tells nothing";
    b.m_current.fg = 3;
    b.m_current.blink = 1;
    Type(b, "a");
    b.m_current = kDefaultCell;
    Type(b, "b");
    b.SetCaret({0, 1});
    b.SyncCurrentAttribute();
    EXPECT_EQ(seen.fg, 3);
    EXPECT_EQ(seen.blink, 1);
    b.SetCaret({0, 0});
    b.SyncCurrentAttribute();
    EXPECT_EQ(b.m_current.fg, 3) << "at column 0 the first cell";
}

TEST(AnsiCellBuffer, SelectWordAt)
{
    struct Case {
        const char* name;
        std::string text;
        int column;
        DisplayPos start;
        DisplayPos end;
    };
    const Case cases[] = {
        {"digits inside x123y", "x123y", 2, {0, 1}, {0, 4}},
        {"letters of either case", "ab Cd-e", 4, {0, 3}, {0, 5}},
        {"a blank empties", "ab cd", 2, {0, 0}, {0, 0}},
        {"other class: one cell", "a#b", 1, {0, 1}, {0, 2}},
        {"big5 run", std::string("a") + kBig5Zhong + kBig5Zhong + "b", 3, {0, 1}, {0, 5}},
    };
    for (const Case& c : cases) {
        CAnsiCellBuffer b(80);
        Type(b, c.text);
        b.SelectWordAt(0, c.column);
        EXPECT_EQ(b.m_selection.start, c.start) << c.name;
        EXPECT_EQ(b.m_selection.end, c.end) << c.name;
    }
    CAnsiCellBuffer b(80);
    Type(b, "abc");
    b.m_selection = {{0, 1}, {0, 2}};
    b.SelectWordAt(0, 30);
    EXPECT_EQ(b.m_selection.end, (DisplayPos{0, 2})) << "a click past the text selects nothing new";
}

TEST(AnsiCellBuffer, ReformatMakesTheMarginPermanentAndUndoRestoresTheRow)
{
    CAnsiCellBuffer b(10);
    Type(b, std::string(25, 'a'));
    b.m_nWrapHead = 0;
    b.PushUndo(kUndoReformat);
    b.Reformat();
    EXPECT_EQ(b.RowCount(), 1) << "WrapHead 0 changes nothing";

    b.m_nWrapHead = 4;
    b.PushUndo(kUndoReformat);
    b.Reformat();
    b.m_nWrapHead = 0;
    b.SetWrapWidth(80);
    ASSERT_EQ(b.RowCount(), 3);
    EXPECT_EQ(RowText(b, 0), "    " + std::string(10, 'a'));
    EXPECT_EQ(RowText(b, 2), "    " + std::string(5, 'a'));
    EXPECT_EQ(b.Rows()[0][0].cls, kClassMargin);
    ASSERT_TRUE(b.Undo());
    EXPECT_EQ(b.LastUndoneKind(), kUndoReformat);
    ASSERT_EQ(b.RowCount(), 1);
    EXPECT_EQ(RowText(b, 0), std::string(25, 'a'));
    EXPECT_EQ(b.m_nWrapHead, 4);
    EXPECT_EQ(b.WrapWidth(), 10);
}

TEST(AnsiCellBuffer, SavedStateIsCleanAgainOnlyAtItsUndoPosition)
{
    CAnsiCellBuffer b(80);
    Type(b, "ab");
    b.MarkSaved();
    EXPECT_FALSE(b.IsDirty());
    b.Undo();
    b.SyncDirtyWithUndo();
    EXPECT_TRUE(b.IsDirty()) << "save then undo differs from the file";
    Type(b, "c");
    b.Undo();
    b.SyncDirtyWithUndo();
    EXPECT_TRUE(b.IsDirty()) << "the saved records were dropped";
    CAnsiCellBuffer fresh(80);
    Type(fresh, "a");
    fresh.Undo();
    fresh.SyncDirtyWithUndo();
    EXPECT_FALSE(fresh.IsDirty()) << "all undone since the start";
}

} // namespace

namespace {

TEST(AnsiCellBuffer, WalkingLineByLineMeetsEverySpanOnce)
{
    CAnsiCellBuffer b(10);
    Type(b, std::string(9, 'a') + kBig5Zhong + "bcd\r\rxy" + std::string(20, 'z'));
    int line = 0;
    for (CAnsiCellBuffer::LineSpan span = b.SpanOfLine(0); span.row >= 0; span = b.NextSpan(span), ++line) {
        const CAnsiCellBuffer::LineSpan direct = b.SpanOfLine(line);
        EXPECT_EQ(span.row, direct.row) << line;
        EXPECT_EQ(span.start, direct.start) << line;
        EXPECT_EQ(span.end, direct.end) << line;
    }
    EXPECT_EQ(line, b.TotalDisplayLines());
}

} // namespace
