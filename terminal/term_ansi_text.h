#pragma once
// ANSI text between the terminal and the clipboard: cells written with the
// colour sequences that reproduce them, and clipboard text turned into the
// bytes sent to the host.
#include <cstdint>
#include <string>
#include <string_view>

#include "terminal/term_cell.h"

// Writes cells one after another, each preceded by the sequence that takes
// the rendition from the previous cell's to its own. Starts from
// foreground 7, background 0 and no attributes.
class CTermAnsiWriter {
public:
    void AppendCell(const TermCell& cell, uint8_t byte);
    void AppendText(std::string_view bytes) { m_strText.append(bytes); }
    // The text, ended with ESC [ m.
    std::string Finish();

private:
    TermCell m_current{};
    std::string m_strText;
};

// A plain paste: the text as it stands, but without control bytes other
// than TAB, CR and LF (an ESC could drive the host's terminal).
std::string PlainPasteBytes(std::string_view text);
// An ANSI paste: every ESC and the byte after it become 0x03 0x08, the
// BBS's colour-code key (a final ESC alone becomes 0x03 0x08).
std::string AnsiPasteBytes(std::string_view text);
// Text from another program's clipboard (CP950 with LF line ends): every
// LF not already after a CR becomes CR LF.
std::string HostLineEnds(std::string_view text);
