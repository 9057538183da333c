// Captured host streams fed whole, split in two at every byte and byte by
// byte must leave the same screen, history, links and replies, and the
// whole feed must match the golden picture reviewed once by hand.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "tests/terminal/term_fakes.h"
#include "tests/terminal/term_screen_dump.h"

namespace {

using zelto::test::CompareWithGolden;
using zelto::test::DumpScreen;
using zelto::test::HexBytes;
using zelto::test::ReadFixture;
using zelto::test::TelnetRig;

struct ReplayFixture {
    const char* name;
    int columns;
    int rows;
    int history;
    bool hyperBbs;
};

void PrintTo(const ReplayFixture& fixture, std::ostream* out)
{
    *out << fixture.name;
}

std::string DumpLinks(const std::vector<LinkRegion>& links)
{
    std::string out;
    for (const LinkRegion& link : links) {
        char line[160];
        std::snprintf(line, sizeof line, "link kind %d row %d columns %d+%d rect %d,%d,%d,%d fg %d bg %d whole %d text ",
                      link.kind, link.row, link.firstColumn, link.length, link.left, link.top, link.right,
                      link.bottom, link.hotForeground, link.hotBackground, link.wholeLine);
        out += line + HexBytes(link.text) + "\n";
    }
    return out;
}

// Feeds the stream cut at the given offsets and pictures everything it left.
std::string Replay(const ReplayFixture& fixture, const std::string& stream, const std::vector<size_t>& cuts)
{
    TelnetRig rig(fixture.columns, fixture.rows, fixture.history, fixture.hyperBbs);
    size_t from = 0;
    for (size_t cut : cuts) {
        rig.Feed(std::string_view(stream).substr(from, cut - from));
        from = cut;
    }
    rig.Feed(std::string_view(stream).substr(from));
    CTermScreen& screen = rig.telnet->Screen();
    for (int row = 1; row <= screen.Rows(); ++row)
        screen.MarkDoubleByteHalves(row, screen.Columns());
    return "live " + DumpScreen(rig.telnet->Screen()) + "history " + DumpScreen(rig.telnet->History()) +
           DumpLinks(rig.owner.links) + "sent " + HexBytes(rig.TakeSent()) + "\nbells " +
           std::to_string(rig.owner.messages) + " echo " + std::to_string(rig.telnet->Screen().RemoteEcho()) + "\n";
}

class TermReplay : public ::testing::TestWithParam<ReplayFixture> {};

TEST_P(TermReplay, WholeStreamMatchesGolden)
{
    const ReplayFixture& fixture = GetParam();
    const std::string stream = ReadFixture(std::string("terminal/") + fixture.name + ".bin");
    ASSERT_FALSE(stream.empty());
    const std::string whole = Replay(fixture, stream, {});
    const std::string message = CompareWithGolden(whole, std::string("terminal/") + fixture.name + ".golden");
    EXPECT_TRUE(message.empty()) << message;
}

TEST_P(TermReplay, EverySplitGivesTheSameResult)
{
    const ReplayFixture& fixture = GetParam();
    const std::string stream = ReadFixture(std::string("terminal/") + fixture.name + ".bin");
    ASSERT_FALSE(stream.empty());
    const std::string whole = Replay(fixture, stream, {});
    for (size_t cut = 1; cut < stream.size(); ++cut) {
        const std::string split = Replay(fixture, stream, {cut});
        if (split != whole) {
            ADD_FAILURE() << "split at byte " << cut << " differs";
            break;
        }
    }
    std::vector<size_t> everyByte;
    for (size_t cut = 1; cut < stream.size(); ++cut)
        everyByte.push_back(cut);
    EXPECT_EQ(Replay(fixture, stream, everyByte), whole);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, TermReplay,
                         ::testing::Values(ReplayFixture{"big5_status", 80, 24, 30, false},
                                           ReplayFixture{"scroll_regions", 80, 24, 0, false},
                                           ReplayFixture{"hyperbbs", 80, 24, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
