#include "terminal/term_links.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/big5.h"
#include "terminal/term_rows.h"
#include "terminal/term_screen.h"
#include "tests/terminal/term_fakes.h"

namespace {

using zelto::test::FakeTermOwner;

struct Rig {
    Rig() : screen(&owner, 40, 24), rows(screen) {}
    // Writes text at the start of a row and marks the row changed.
    void Row(int row, const std::string& text)
    {
        for (size_t i = 0; i < text.size(); ++i)
            screen.WriteCell(1 + int(i), row, uint8_t(text[i]));
        screen.Dirty(row).dirty = 1;
    }
    void Detect()
    {
        int first = 40;
        links.Detect(rows, 10, 20, first, 1, screen.Rows());
        screen.ResetRowDirty();
    }
    FakeTermOwner owner;
    CTermScreen screen;
    CScreenRows rows;
    CTermLinks links;
};

struct ScanCase {
    const char* name;
    std::string row;
    std::vector<CTermLinks::Found> links;
};

class TermLinksScan : public ::testing::TestWithParam<ScanCase> {};

TEST_P(TermLinksScan, FindsTheAddressesOfARow)
{
    const ScanCase& c = GetParam();
    std::string text(1, ' ');
    text += c.row;
    text.resize(42, ' ');
    text[41] = '\0';
    const auto found = CTermLinks::ScanRow(reinterpret_cast<const uint8_t*>(text.data()), 40);
    ASSERT_EQ(found.size(), c.links.size());
    for (size_t i = 0; i < found.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(found[i].kind, c.links[i].kind);
        EXPECT_EQ(found[i].firstColumn, c.links[i].firstColumn);
        EXPECT_EQ(found[i].length, c.links[i].length);
        EXPECT_EQ(found[i].text, c.links[i].text);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, TermLinksScan,
    ::testing::Values(
        ScanCase{"WebEndsBeforeAParenthesis", "see http://x/a(b)", {{kLinkWeb, 5, 10, "http://x/a"}}},
        ScanCase{"WebNeedsAByteAfterThePrefix", "http:// x", {}},
        ScanCase{"WebCaseBlindRunsToABlank", "HTTP://Host.tw/~u?a=1&b=2", {{kLinkWeb, 1, 25, "HTTP://Host.tw/~u?a=1&b=2"}}},
        ScanCase{"FtpCaseBlind", "FTP://x", {{kLinkFtp, 1, 7, "FTP://x"}}},
        ScanCase{"FtpNeedsALetterOrDigit", "ftp://-x", {}},
        ScanCase{"WebStopsBeforeBig5", "http://x.tw" + platform::Utf8ToBig5("中文"), {{kLinkWeb, 1, 11, "http://x.tw"}}},
        ScanCase{"TwoLinksInARow", "http://a ftp://b", {{kLinkWeb, 1, 8, "http://a"}, {kLinkFtp, 10, 7, "ftp://b"}}},
        ScanCase{"EmailWithStopsOnBothSides", "to a.b@c.d.e now", {{kLinkEmail, 4, 9, "a.b@c.d.e"}}},
        ScanCase{"EmailWithoutAStop", "x@y", {}},
        ScanCase{"EmailTwoStopsBeforeTheAt", "a..b@c.d", {}},
        ScanCase{"EmailEndsBeforeTwoStops", "a@b..c", {{kLinkEmail, 1, 3, "a@b"}}},
        ScanCase{"EmailAtInColumnOne", "@b.c", {}},
        ScanCase{"EmailStopBesideTheAt", "a.@b.c a@.b", {}},
        ScanCase{"EmailEndingInAStop", "a@b.", {}},
        ScanCase{"EmailBehindBig5", platform::Utf8ToBig5("信") + "x@y.z", {{kLinkEmail, 3, 5, "x@y.z"}}},
        ScanCase{"EmailInsideAWebAddressIsPartOfIt", "http://u@h.tw", {{kLinkWeb, 1, 13, "http://u@h.tw"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TermLinksTable, DetectKeepsOtherRowsAndLiveHotText)
{
    Rig rig;
    rig.Row(1, "http://one");
    rig.Row(2, "http://two");
    rig.Detect();
    ASSERT_EQ(rig.links.Count(), 2);
    EXPECT_EQ(rig.links.At(0).left, 0);
    EXPECT_EQ(rig.links.At(0).right, 100);
    EXPECT_EQ(rig.links.At(1).top, 20);
    EXPECT_EQ(rig.links.At(1).bottom, 39);

    // A hot-text link whose marks are still on screen stays; a spent one goes.
    LinkRegion hot;
    hot.kind = kLinkHotText;
    hot.row = 5;
    hot.firstColumn = 2;
    hot.length = 3;
    rig.screen.CellRow(5)[2].attr |= kAttrHotFirst;
    ASSERT_TRUE(rig.links.Add(hot));
    hot.kind = kLinkSpentHotText;
    ASSERT_TRUE(rig.links.Add(hot));
    hot.kind = kLinkHotText;
    hot.row = 6;
    ASSERT_TRUE(rig.links.Add(hot)); // its marks were overwritten

    // Row 1 changes: its link is found anew, row 2's is kept after it.
    rig.Row(1, "ftp://one ");
    rig.Detect();
    ASSERT_EQ(rig.links.Count(), 3);
    EXPECT_EQ(rig.links.At(0).kind, kLinkFtp);
    EXPECT_EQ(rig.links.At(1).text, "http://two");
    EXPECT_EQ(rig.links.At(2).kind, kLinkHotText);
    EXPECT_EQ(rig.links.At(2).row, 5);
    EXPECT_EQ(rig.links.HitTest(15, 25), 1);
    EXPECT_EQ(rig.links.HitTest(15, 45), -1);
}

TEST(TermLinksTable, LinksPastTheCapacityAreIgnored)
{
    Rig rig;
    for (int row = 1; row <= 24; ++row)
        rig.Row(row, "a@b.c d@e.f g@h.i j@k.l m@n.o p@q.r");
    rig.Detect();
    EXPECT_EQ(rig.links.Count(), int(CTermLinks::kCapacity));
    LinkRegion one;
    EXPECT_FALSE(rig.links.Add(one));
}

} // namespace
