// An independent reader of SGR sequences as the oracle of the writer: every
// cell of a generated picture must come back from it with the flags and
// colours the editor gave it.
#include "inkboard/ansi_cell_buffer.h"

#include <gtest/gtest.h>

#include <random>
#include <vterm.h>

namespace {

int ColorIndex(const VTermColor& color, int defaultIndex)
{
    if (VTERM_COLOR_IS_DEFAULT_FG(&color) || VTERM_COLOR_IS_DEFAULT_BG(&color))
        return defaultIndex;
    return VTERM_COLOR_IS_INDEXED(&color) ? color.indexed.idx : -1;
}

TEST(SgrOracle, EveryAttributeOfAGeneratedPictureReadsBack)
{
    std::mt19937 random(7);
    auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int round = 0; round < 30; ++round) {
        CAnsiCellBuffer picture(80);
        const int rows = 1 + pick(20);
        for (int r = 0; r < rows; ++r) {
            if (r > 0)
                picture.InsertTypedChar('\r');
            for (int c = pick(80); c > 0; --c) {
                picture.m_current.fg = pick(8);
                picture.m_current.bg = pick(8);
                picture.m_current.bold = static_cast<uint8_t>(pick(2));
                picture.m_current.blink = static_cast<uint8_t>(pick(3) == 0);
                picture.m_current.underline = static_cast<uint8_t>(pick(3) == 0);
                picture.InsertTypedChar(static_cast<uint8_t>("aQ7 #~"[pick(6)]));
            }
        }
        const std::string text = picture.ExportDocument();

        VTerm* vt = vterm_new(25, 80);
        vterm_set_utf8(vt, 0);
        VTermScreen* screen = vterm_obtain_screen(vt);
        vterm_screen_reset(screen, 1);
        vterm_input_write(vt, text.data(), text.size());
        for (int r = 0; r < rows; ++r) {
            const CellRow& row = picture.Rows()[r];
            for (size_t c = 0; c < row.size(); ++c) {
                VTermScreenCell got;
                ASSERT_TRUE(vterm_screen_get_cell(screen, VTermPos{r, static_cast<int>(c)}, &got));
                const AnsiCell& want = row[c];
                SCOPED_TRACE(testing::Message() << "round " << round << " row " << r << " column " << c);
                EXPECT_EQ(got.chars[0] ? got.chars[0] : ' ', want.byte);
                EXPECT_EQ(got.attrs.bold, want.bold);
                EXPECT_EQ(got.attrs.underline != 0, want.underline != 0);
                EXPECT_EQ(got.attrs.blink, want.blink);
                EXPECT_EQ(ColorIndex(got.fg, 7), want.fg);
                EXPECT_EQ(ColorIndex(got.bg, 0), want.bg);
            }
        }
        vterm_free(vt);
    }
}

} // namespace
