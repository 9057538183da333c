// What the editor writes must read back in the terminal with the same
// colours and flags on the same cells: a generated picture through the
// terminal's own telnet layer and screen.
#include "inkboard/ansi_cell_buffer.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "terminal/telnet_protocol.h"
#include "terminal/term_settings.h"
#include "tests/support/null_screen_owner.h"

namespace {

TEST(TerminalRoundTrip, GeneratedPictureReadsBackCellForCell)
{
    g_TermSettings.m_bHyperBbs = 0;
    g_TermSettings.m_nTermWidth = 80;
    g_TermSettings.m_nTermHeight = 24;
    std::mt19937 random(2024);
    auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };

    for (int round = 0; round < 20; ++round) {
        CAnsiCellBuffer picture(80);
        const int rows = 1 + pick(20);
        for (int r = 0; r < rows; ++r) {
            if (r > 0)
                picture.InsertTypedChar('\r');
            const int cells = pick(79);
            for (int c = 0; c < cells; ++c) {
                picture.m_current.fg = pick(8);
                picture.m_current.bg = pick(8);
                picture.m_current.bold = static_cast<uint8_t>(pick(2));
                picture.m_current.blink = static_cast<uint8_t>(pick(4) == 0);
                picture.m_current.underline = static_cast<uint8_t>(pick(4) == 0);
                if (pick(5) == 0 && c + 1 < cells) {
                    picture.InsertTypedChar(0xA4);
                    picture.InsertTypedChar(static_cast<uint8_t>(0xA1 + pick(90)));
                    ++c;
                } else {
                    picture.InsertTypedChar(static_cast<uint8_t>("aZ0 #"[pick(5)]));
                }
            }
        }
        const std::string text = picture.ExportDocument();

        zelto::test::NullScreenOwner owner(8, 16);
        CTelnetProtocol telnet(owner);
        telnet.ParseIncoming(reinterpret_cast<const uint8_t*>(text.data()), text.size());
        const CTermScreen& screen = telnet.Screen();
        for (int r = 0; r < rows; ++r) {
            const CellRow& row = picture.Rows()[r];
            for (size_t c = 0; c < row.size(); ++c) {
                const AnsiCell& want = row[c];
                const int column = static_cast<int>(c) + 1;
                const TermCell& got = screen.Cell(column, r + 1);
                SCOPED_TRACE(testing::Message() << "round " << round << " row " << r << " column " << c);
                EXPECT_EQ(screen.Char(column, r + 1), want.byte);
                EXPECT_EQ(got.fg, want.fg + (want.bold ? 10 : 0));
                EXPECT_EQ(got.bg, want.bg);
                EXPECT_EQ((got.attr & kAttrBold) != 0, want.bold != 0);
                EXPECT_EQ((got.attr & kAttrBlink) != 0, want.blink != 0);
                EXPECT_EQ((got.attr & kAttrUnderline) != 0, want.underline != 0);
            }
        }
    }
}

} // namespace
