// The ANSI text form: the writer's bytes, the tolerant reader, send mode and
// the text-mode file layer.
#include "inkboard/ansi_cell_buffer.h"
#include "inkboard/ansi_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string R = "\x1b[0m";

CAnsiCellBuffer Parsed(std::string_view text, int width = 80)
{
    CAnsiCellBuffer b(width);
    b.ParseAnsiText(text);
    return b;
}

std::string RowText(const CAnsiCellBuffer& b, int row)
{
    std::string text;
    for (const AnsiCell& c : b.Rows()[row])
        text += static_cast<char>(c.byte);
    return text;
}

TEST(AnsiText, AttributeChanges)
{
    auto cell = [](int fg, int bg, int bold = 0, int blink = 0, int underline = 0) {
        AnsiCell c;
        c.fg = fg;
        c.bg = bg;
        c.bold = static_cast<uint8_t>(bold);
        c.blink = static_cast<uint8_t>(blink);
        c.underline = static_cast<uint8_t>(underline);
        return c;
    };
    struct Case {
        AnsiCell prev;
        AnsiCell cur;
        std::string written;
    };
    AnsiCell otherClass = kDefaultCell;
    otherClass.cls = kClassLead;
    otherClass.byte = 0xA4;
    const Case cases[] = {
        {kDefaultCell, cell(1, 4, 1), "\x1b[31;44;1m"},
        {cell(1, 0, 1), cell(1, 0), "\x1b[0;31m"},
        {cell(7, 0, 0, 1), cell(7, 0), "\x1b[0m"},
        {kDefaultCell, cell(7, 0, 0, 1, 1), "\x1b[5;4m"},
        {cell(3, 0, 1), cell(2, 0, 1), "\x1b[32m"},
        {kDefaultCell, otherClass, ""},
    };
    for (const Case& c : cases) {
        std::string text;
        WriteAttributeChange(text, c.prev, c.cur);
        EXPECT_EQ(text, c.written);
    }
}

TEST(AnsiText, WriterBytes)
{
    EXPECT_EQ(Parsed("").ExportDocument(), R + R);
    EXPECT_EQ(Parsed("\r\n").ExportDocument(), R + "\r\n" + R + R);
    EXPECT_EQ(Parsed("\x1b[1;33mAB").ExportDocument(), R + "\x1b[33;1mAB" + R);
    EXPECT_EQ(Parsed("\tx").ExportDocument(), R + "        x" + R) << "tabs leave as blanks";
}

TEST(AnsiText, ReaderAttributes)
{
    struct Case {
        const char* name;
        std::string text;
        std::string cells;
        int fg;
        int bold;
    };
    const Case cases[] = {
        {"ESC[m resets", "\x1b[1;31m\x1b[mA", "A", 7, 0},
        {"ESC[;m resets", "\x1b[1;31m\x1b[;mA", "A", 7, 0},
        {"bold red", "\x1b[1;31mA", "A", 1, 1},
        {"38 breaks off", "\x1b[38;5mA", "38;5mA", 7, 0},
        {"applied params stay", "\x1b[31;2JA", "31;2JA", 1, 0},
        {"ESC[2J drops only ESC and [", "\x1b[2Jx", "2Jx", 7, 0},
        {"7 and 8 do nothing", "\x1b[7;8mA", "A", 7, 0},
        {"no m before the end", "\x1b[1;31", "1;31", 7, 1},
        {"a 25-digit parameter breaks off", "\x1b[1234567890123456789012345mA", "1234567890123456789012345mA", 7, 0},
        {"a 19-digit zero is a reset", "\x1b[1m\x1b[0000000000000000000mA", "A", 7, 0},
    };
    for (const Case& c : cases) {
        const CAnsiCellBuffer b = Parsed(c.text);
        ASSERT_EQ(b.RowCount(), 1) << c.name;
        EXPECT_EQ(RowText(b, 0), c.cells) << c.name;
        const AnsiCell& last = b.Rows()[0].back();
        EXPECT_EQ(last.fg, c.fg) << c.name;
        EXPECT_EQ(last.bold, c.bold) << c.name;
    }
}

TEST(AnsiText, ReaderEndsNeverReadPastTheText)
{
    for (std::string text : {"a\x1b", "a\x1b[", "a\x1b[1;", "a\xa4"}) {
        const CAnsiCellBuffer b = Parsed(text);
        EXPECT_EQ(b.RowCount(), 1);
        EXPECT_EQ(b.Rows()[0][0].byte, 'a');
    }
    const CAnsiCellBuffer lone = Parsed("a\xa4");
    EXPECT_EQ(lone.Rows()[0].back().cls, kClassLead) << "a lone lead stays a lead cell";
}

TEST(AnsiText, ReaderRows)
{
    const CAnsiCellBuffer crlf = Parsed("ab\r\ncd\rx\ny");
    ASSERT_EQ(crlf.RowCount(), 4) << "CR LF, CR and a lone LF each end a row";
    EXPECT_EQ(RowText(crlf, 3), "y");
    const CAnsiCellBuffer trail = Parsed("\xa4\rz");
    ASSERT_EQ(trail.RowCount(), 1) << "a CR right after a lead is its trail";
    EXPECT_EQ(trail.Rows()[0][1].cls, kClassTrail);
    const CAnsiCellBuffer tab = Parsed("abc\t");
    EXPECT_EQ(tab.Rows()[0].size(), 11u) << "a tab is eight cells at any column";
}

TEST(AnsiText, ReaderInsertsAtTheCaret)
{
    CAnsiCellBuffer b(80);
    b.ParseAnsiText("XYZ");
    b.SetCaret({0, 2});
    b.m_current.fg = 3;
    b.ParseAnsiText("ab\r\ncd");
    ASSERT_EQ(b.RowCount(), 2);
    EXPECT_EQ(RowText(b, 0), "XYab");
    EXPECT_EQ(RowText(b, 1), "cdZ");
    EXPECT_EQ(b.Rows()[0][2].fg, 7) << "reading starts from the default attribute";
    EXPECT_EQ(b.Caret(), (BufferPos{1, 2}));
}

TEST(AnsiText, PasteUndoRemovesExactlyThePastedCells)
{
    CAnsiCellBuffer b(80);
    b.ParseAnsiText("XYZ");
    b.SetCaret({0, 1});
    b.PasteAnsiText("\x1b[31m\tq\r\nr\x1b[0m");
    EXPECT_EQ(b.RowCount(), 2);
    ASSERT_TRUE(b.Undo());
    ASSERT_EQ(b.RowCount(), 1);
    EXPECT_EQ(RowText(b, 0), "XYZ");
    const int steps = b.UndoPosition();
    b.PasteAnsiText("\x1b[31m");
    EXPECT_EQ(b.UndoPosition(), steps) << "a paste that moves nothing is dropped";
}

TEST(AnsiText, SelectionExports)
{
    CAnsiCellBuffer b = Parsed("abcdef\r\nghij");
    EXPECT_FALSE(b.ExportSelection(false).has_value()) << "nothing selected";
    b.m_selection = {{1, 2}, {0, 3}};
    EXPECT_EQ(b.ExportSelection(false), R + "def\r\n" + R + "gh" + R);
    b.m_selection = {{0, 3}, {1, 2}};
    EXPECT_EQ(b.ExportSelection(true), "   " + R + "def\r\n" + R + "gh" + R)
        << "send mode keeps the horizontal place";
}

TEST(AnsiText, SendModeRewrapsWithTheMargin)
{
    CAnsiCellBuffer b = Parsed(std::string(25, 'a'), 10);
    b.m_nWrapHead = 2;
    b.SelectAll();
    const std::string ten(10, 'a');
    const std::string brk = "\r\n" + R + "  ";
    EXPECT_EQ(b.ExportSelection(true), "  " + R + ten + brk + ten + brk + "aaaaa" + R);
    EXPECT_EQ(b.ExportDocument(), R + std::string(25, 'a') + R) << "the file has no margin";

    // A pair or a tab that does not fit whole starts a new line.
    CAnsiCellBuffer pairs = Parsed(std::string(9, 'a') + "\xa4\xa4" + "abc\t", 10);
    pairs.SelectAll();
    const std::string brk0 = "\r\n" + R;
    EXPECT_EQ(pairs.ExportSelection(true), R + std::string(9, 'a') + brk0 + "\xa4\xa4" + "abc" + brk0 + "        " + R);
}

TEST(AnsiText, WrapHeadFourPrefixesEverySentLine)
{
    CAnsiCellBuffer b = Parsed("ab\r\ncd");
    b.m_nWrapHead = 4;
    b.SelectAll();
    EXPECT_EQ(b.ExportSelection(true), "    " + R + "ab\r\n" + R + "    cd" + R);
}

TEST(AnsiText, TextModeFileLayer)
{
    EXPECT_EQ(ToTextModeFile("a\r\nb\n"), "a\r\r\nb\r\n");
    EXPECT_EQ(FromTextModeFile("a\r\r\nb"), "a\r\nb");
    EXPECT_EQ(FromTextModeFile("ab\x1a" "cd"), "ab") << "0x1A ends the file";
    EXPECT_EQ(FromTextModeFile("ab\r\n"), "ab") << "a final line break ends the last line";
    EXPECT_EQ(FromTextModeFile("a\rb"), "a\rb");
}

TEST(AnsiText, FileRoundTripIsByteForByte)
{
    const std::string file = R + "\x1b[33;1mHi\x1b[0;31;44m\xa4\xa4\r\r\n" + R + "\x1b[5mblink" + R + " x" + R;
    CAnsiCellBuffer b(80);
    b.ParseAnsiText(FromTextModeFile(file));
    EXPECT_EQ(ToTextModeFile(b.ExportDocument()), file);
}

} // namespace
