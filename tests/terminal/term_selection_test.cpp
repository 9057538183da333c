#include "terminal/term_selection.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/big5.h"
#include "terminal/term_ansi_text.h"
#include "terminal/term_rows.h"
#include "terminal/term_screen.h"
#include "tests/terminal/term_fakes.h"

namespace {

using zelto::test::TelnetRig;

std::string Big5(const char* utf8) { return platform::Utf8ToBig5(utf8); }

// A 10 x 4 screen: "hello", a blank row, "x中文y" and "end".
struct Fixture {
    Fixture() : rig(10, 4, 4)
    {
        rig.Feed("hello\r\n\r\nx" + Big5("中文") + "y\r\nend");
    }
    std::string Select(int mode, bool dbcs, int c1, int r1, int c2, int r2)
    {
        CTermSelection selection(mode, dbcs);
        selection.Extract(rows, c1, r1, c2, r2);
        return selection.Text();
    }
    TelnetRig rig;
    CScreenRows rows{rig.telnet->Screen()};
};

TEST(TermSelectionText, StreamAndBlockTexts)
{
    Fixture f;
    const std::string chinese = Big5("中文");
    const struct {
        const char* what;
        int mode;
        bool dbcs;
        int c1, r1, c2, r2;
        std::string text;
    } cases[] = {
        {"one row as it stands", kSelectStream, false, 2, 1, 8, 1, "ello   "},
        {"rows trimmed, a blank row kept", kSelectStream, false, 2, 1, 3, 4,
         "ello\r\n          \r\nx" + chinese + "y\r\nend\r\n"},
        {"points given in reverse", kSelectStream, false, 3, 4, 2, 1,
         "ello\r\n          \r\nx" + chinese + "y\r\nend\r\n"},
        {"a blank last row keeps its blanks", kSelectStream, false, 4, 1, 3, 2, "lo\r\n   "},
        {"halves without DBCS detect", kSelectStream, false, 3, 3, 4, 3, chinese.substr(1, 2)},
        {"whole characters with DBCS detect", kSelectStream, true, 3, 3, 4, 3, chinese},
        {"block of rows", kSelectBlock, false, 3, 1, 4, 3, "ll\r\n  \r\n  "},
        {"block widened to whole characters", kSelectBlock, true, 3, 3, 4, 3, chinese},
        {"clamped to the screen", kSelectStream, false, -5, 4, 99, 4, "end       "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(f.Select(c.mode, c.dbcs, c.c1, c.r1, c.c2, c.r2), c.text) << c.what;
}

TEST(TermSelectionText, RectanglesFollowTheMode)
{
    Fixture f;
    using Rect = CTermSelection::CellRect;
    const CTermSelection stream(kSelectStream, true);
    EXPECT_EQ(stream.Rects(f.rows, 4, 3, 7, 1),
              (std::vector<Rect>{{7, 10, 1, 1}, {1, 10, 2, 2}, {1, 5, 3, 3}}));
    EXPECT_EQ(stream.Rects(f.rows, 3, 3, 3, 3), (std::vector<Rect>{{2, 3, 3, 3}}));
    const CTermSelection block(kSelectBlock, false);
    EXPECT_EQ(block.Rects(f.rows, 6, 1, 2, 4), (std::vector<Rect>{{2, 6, 1, 4}}));
}

TEST(TermSelectionText, DoubleClickWords)
{
    TelnetRig rig(40, 2, 2);
    rig.Feed(Big5("看「中文」，") + "  go http://a.b/c-d!" + Big5("字"));
    CScreenRows rows(rig.telnet->Screen());
    const struct {
        const char* what;
        int column;
        int first, last;
    } cases[] = {
        {"Big5 word inside brackets", 6, 5, 8},
        {"trail half of the word", 8, 5, 8},
        {"a bracket alone", 3, 3, 4},
        {"full-width comma alone", 11, 11, 12},
        {"run of blanks", 14, 13, 14},
        {"letters and digits", 20, 18, 21},
        {"with - / and .", 25, 23, 31},
        {"other single bytes alone", 22, 22, 22},
    };
    for (const auto& c : cases) {
        int first = 0, last = 0;
        CTermSelection::WordAt(rows, c.column, 1, first, last);
        EXPECT_EQ(first, c.first) << c.what;
        EXPECT_EQ(last, c.last) << c.what;
    }
}

TEST(TermAnsiText, CopyAndPasteSequences)
{
    TelnetRig rig(10, 2, 2);
    rig.Feed("\x1b[1;31mA\x1b[mB");
    CScreenRows rows(rig.telnet->Screen());
    CTermSelection selection(kSelectStream, false);
    selection.Extract(rows, 1, 1, 2, 1);
    EXPECT_EQ(selection.AnsiText(rows), "\x1b[1;31mA\x1b[mB\x1b[m");

    const struct {
        const char* what;
        std::vector<TermCell> cells;
        std::string text;
    } writes[] = {
        // Hot-text marks are no rendition.
        {"hot-text marks", {{7, 0, kAttrHotFirst | kAttrHotLast, 0}}, "x\x1b[m"},
        {"back to the default colours", {{1, 4, 0, 0}, {7, 0, 0, 0}}, "\x1b[31;44mx\x1b[mx\x1b[m"},
        {"attributes added to the defaults", {{1, 4, 0, 0}, {7, 0, kAttrBlink, 0}}, "\x1b[31;44mx\x1b[;5mx\x1b[m"},
        // Shortening to a reset would drop the bold that stays on.
        {"bold stays on", {{11, 4, kAttrBold, 0}, {17, 0, kAttrBold | kAttrBlink, 0}},
         "\x1b[1;31;44mx\x1b[5;37;40mx\x1b[m"},
        {"a dropped attribute resets", {{7, 0, kAttrBold | kAttrUnderline, 0}, {3, 0, kAttrUnderline, 0}},
         "\x1b[1;4mx\x1b[;4;33mx\x1b[m"},
    };
    for (const auto& w : writes) {
        CTermAnsiWriter writer;
        for (const TermCell& cell : w.cells)
            writer.AppendCell(cell, 'x');
        EXPECT_EQ(writer.Finish(), w.text) << w.what;
    }

    EXPECT_EQ(AnsiPasteBytes("\x1b[1mX"), "\x03\x08" "1mX");
    EXPECT_EQ(AnsiPasteBytes("a\x1b"), "a\x03\x08");
    EXPECT_EQ(PlainPasteBytes("a\tb\r\n\x1b[1m\x07\x7f" + Big5("中")), "a\tb\r\n[1m" + Big5("中"));
    EXPECT_EQ(HostLineEnds("a\nb\r\nc\n"), "a\r\nb\r\nc\r\n");
}

TEST(TermAnsiText, CopyFedBackReproducesEveryCell)
{
    // Colours, bold, blink, underline, a Big5 pair coloured per half and
    // hot text on a 20 x 4 screen.
    TelnetRig from(20, 4, 4, true);
    const std::string chinese = Big5("中文");
    from.Feed("\x1b[1;33;44mBold\x1b[m plain \x1b[5;32mblink\x1b[m\r\n" + chinese.substr(0, 1) + "\x1b[31m" +
              chinese.substr(1, 1) + "\x1b[1;46m" + chinese.substr(2, 1) + "\x1b[4m" + chinese.substr(3, 1) +
              "\x1b[m\r\n\x1b[200;665m\x1b[35mhot\x1b[201m\x1b[m\r\n\x1b[7mreverse\x1b[0;1mB");
    CScreenRows rows(from.telnet->Screen());
    CTermSelection selection(kSelectStream, false);
    selection.Extract(rows, 1, 1, 20, 4);
    const std::string ansi = selection.AnsiText(rows);

    TelnetRig back(20, 4, 4, false);
    back.Feed(ansi);
    const CTermScreen& a = from.telnet->Screen();
    const CTermScreen& b = back.telnet->Screen();
    for (int row = 1; row <= 4; ++row) {
        for (int column = 1; column <= 20; ++column) {
            SCOPED_TRACE(testing::Message() << "row " << row << " column " << column);
            const TermCell& x = a.Cell(column, row);
            const TermCell& y = b.Cell(column, row);
            EXPECT_EQ(a.Char(column, row), b.Char(column, row));
            EXPECT_EQ(x.fg, y.fg);
            EXPECT_EQ(x.bg, y.bg);
            EXPECT_EQ(x.attr & 0x1F, y.attr);
        }
    }
}

} // namespace
