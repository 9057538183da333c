// Host bytes on a screen, then what the mouse does with them: links found
// in every row, selections in both modes with and without whole double-byte
// characters, their plain and ANSI texts, a double click, and the paste
// transforms. The first five bytes choose the options and two cells; the
// rest is the stream.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/terminal/fuzz_term_owner.h"
#include "terminal/term_ansi_text.h"
#include "terminal/term_links.h"
#include "terminal/term_rows.h"
#include "terminal/term_selection.h"
#include "terminal/term_settings.h"

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 5)
        return 0;
    g_TermSettings.m_bHyperBbs = data[0] & 1;
    g_TermSettings.m_nTermWidth = 1 + (data[0] >> 1) % 100;
    g_TermSettings.m_nTermHeight = 1 + data[1] % 30;
    g_TermSettings.m_nHistoryLineLimit = 2;
    g_TermSettings.m_nSoundType = 0;
    const int c1 = data[2] % 110, r1 = data[3] % 35, c2 = data[4] % 110;
    const int r2 = (data[4] >> 3) % 35;
    FuzzOwner owner;
    NullLink link;
    CTermConnection connection(link);
    CTelnetProtocol telnet(owner);
    owner.telnet = &telnet;
    telnet.Attach(&connection);
    telnet.ParseIncoming(data + 5, size - 5);

    CScreenRows rows(telnet.Screen());
    for (int row = 1; row <= rows.Rows(); ++row)
        rows.Dirty(row).dirty = 1;
    CTermLinks links;
    for (int i = 0; i < owner.LinkCount(); ++i)
        links.Add(owner.LinkAt(i));
    int firstColumn = rows.Columns();
    links.Detect(rows, 8, 16, firstColumn, 1, rows.Rows());
    Check(links.Count() <= static_cast<int>(CTermLinks::kCapacity));
    for (int i = 0; i < links.Count(); ++i) {
        const LinkRegion& found = links.At(i);
        Check(found.row >= 1 && found.row <= rows.Rows());
        Check(found.kind == kLinkHotText || (found.length > 0 && found.firstColumn + found.length - 1 <= rows.Columns()));
    }

    for (int mode : {kSelectStream, kSelectBlock}) {
        for (bool dbcs : {false, true}) {
            CTermSelection selection(mode, dbcs);
            selection.Extract(rows, c1, r1, c2, r2);
            Check(selection.FirstColumn() >= 1 && selection.LastColumn() <= rows.Columns());
            Check(selection.Rects(rows, c1, r1, c2, r2).size() <= 3);
            const std::string ansi = selection.AnsiText(rows);
            Check(AnsiPasteBytes(ansi).find('\x1b') == std::string::npos);
            Check(PlainPasteBytes(ansi).find('\x1b') == std::string::npos);
        }
    }
    int first = 0, last = 0;
    CTermSelection::WordAt(rows, c1, 1 + r1 % rows.Rows(), first, last);
    Check(first >= 1 && first <= last && last <= rows.Columns());
    HostLineEnds(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
