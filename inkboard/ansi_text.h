#pragma once
// Pieces of the ANSI text form shared by the cell buffer's reader and writer,
// and the text-mode file layer the documents are kept through.
#include <cstdint>
#include <string>
#include <string_view>

#include "inkboard/ansi_cell.h"

inline constexpr uint8_t kEsc = 0x1B;

// True when blink, underline, bold, foreground or background differ.
bool AttributesDiffer(const AnsiCell& a, const AnsiCell& b);
// Appends the shortest SGR sequence that turns prev's attribute into cur's;
// nothing when they do not differ.
void WriteAttributeChange(std::string& text, const AnsiCell& prev, const AnsiCell& cur);
// The value of a digit string; false at the first non-digit or past 19 digits.
bool ParseDecimal(std::string_view digits, uint64_t& value);

// What a text-mode stream writes: every LF becomes CR LF.
std::string ToTextModeFile(std::string_view text);
// What a text-mode stream reads back: the bytes before the first 0x1A, CR LF
// as LF, cut into lines and joined again with LF (a final LF ends the last line).
std::string FromTextModeFile(std::string_view bytes);
