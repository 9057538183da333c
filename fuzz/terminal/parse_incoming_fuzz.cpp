// Host bytes into the telnet layer and screen, HyperBBS on and off, on
// screens of several sizes, split into reads as a socket would deliver them.
// The first three bytes choose the options; the rest is the stream.
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "fuzz/terminal/fuzz_term_owner.h"
#include "terminal/telnet_protocol.h"
#include "terminal/term_connection.h"
#include "terminal/term_settings.h"

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// What the view does after every read: mark the halves of the dirty rows,
// then forget the changes.
void AfterRead(CTermScreen& screen)
{
    Check(screen.CursorColumn() >= 1 && screen.CursorColumn() <= screen.Columns() + 1);
    Check(screen.CursorRow() >= 1 && screen.CursorRow() <= std::max(screen.Rows(), 1));
    for (int row = 1; row <= screen.Rows(); ++row) {
        Check(screen.TextRow(row)[screen.Columns() + 1] == 0);
        if (screen.Dirty(row).dirty)
            screen.MarkDoubleByteHalves(row, screen.Dirty(row).lastDirty);
    }
    screen.ResetRowDirty();
    screen.SetChangedRect(screen.Columns(), 1, screen.Rows() + 1, 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    const uint8_t options = data[0];
    g_TermSettings.m_bHyperBbs = options & 1;
    g_TermSettings.m_nTermWidth = 1 + data[1] % 160;
    // Height 0 reaches the live screen through a window-size request.
    g_TermSettings.m_nTermHeight = data[2] % 61;
    g_TermSettings.m_nHistoryLineLimit = (options >> 1) % 8;
    g_TermSettings.m_nSoundType = 0;
    const size_t chunk = 1 + (options >> 4) * 37;
    data += 3;
    size -= 3;

    FuzzOwner owner;
    owner.keys[38] = "\x1bOA";
    NullLink link;
    CTermConnection connection(link);
    CTelnetProtocol telnet(owner);
    owner.telnet = &telnet;
    telnet.Attach(&connection);
    for (size_t at = 0; at < size; at += chunk) {
        const size_t count = size - at < chunk ? size - at : chunk;
        telnet.ParseIncoming(data + at, count);
        AfterRead(telnet.Screen());
        // A new size from the settings between reads keeps what fits.
        if ((options & 0x08) != 0 && count >= 2)
            owner.ResizeTerm(1 + data[at] % 160, data[at + 1] % 61);
    }
    for (int key : {3, 4, 8, 37, 38, 39, 40, 46})
        telnet.Screen().KeyToString(key);
    return 0;
}
