#pragma once
// Pieces of the ANSI text form shared by the cell buffer's reader and writer,
// and the text-mode file layer the documents are kept through.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "inkboard/ansi_cell.h"

inline constexpr uint8_t kEsc = 0x1B;

// True when blink, underline, bold, foreground or background differ.
bool AttributesDiffer(const AnsiCell& a, const AnsiCell& b);
// Appends the shortest SGR sequence that turns prev's attribute into cur's;
// nothing when they do not differ.
void WriteAttributeChange(std::string& text, const AnsiCell& prev, const AnsiCell& cur);
// The value of a digit string; false at the first non-digit or past 19 digits.
bool ParseDecimal(std::string_view digits, uint64_t& value);

// Reads the SGR sequence whose ESC is at text[esc] into attribute; returns
// where reading goes on: after the m of a complete sequence, else at the
// second byte after the ESC, so the rest of a broken-off sequence (an
// unknown value, a foreign byte, no m before the end) comes in as text. The
// parameters before the break stay applied.
size_t ReadSgrSequence(std::string_view text, size_t esc, AnsiCell& attribute);

// How the text handed to the main program is laid out: every line shifted
// by the margin and re-wrapped at the width, the first one starting at the
// selection's display column.
struct SendLayout {
    int wrapHead = 0;
    int wrapWidth = 80;
    int startColumn = 0;
};

// The cells from (fromRow, fromColumn) to (toRow, toColumn), exclusive, as
// ANSI text: ESC[0m first and last, CR LF ESC[0m between rows, the shortest
// attribute change before each cell, tabs as blanks. With a layout, the
// send-mode text.
std::string WriteAnsiText(const std::vector<CellRow>& rows, int fromRow, int fromColumn, int toRow, int toColumn,
                          const SendLayout* send);

// What a text-mode stream writes: every LF becomes CR LF.
std::string ToTextModeFile(std::string_view text);
// What a text-mode stream reads back: the bytes before the first 0x1A, CR LF
// as LF, cut into lines and joined again with LF (a final LF ends the last line).
std::string FromTextModeFile(std::string_view bytes);
