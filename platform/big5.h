#pragma once
// Big5 (code page 950) text: conversion to and from Unicode, and the byte
// walks that must step over whole double-byte characters (trail bytes
// 0x40-0x7E include "\", "|", "]" and "A"-"Z").
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// A lead byte of a double-byte character (0x81-0xFE).
inline bool IsBig5LeadByte(uint8_t b) { return b >= 0x81 && b <= 0xFE; }
// A trail byte (0x40-0x7E or 0xA1-0xFE).
inline bool IsBig5TrailByte(uint8_t b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0xA1 && b <= 0xFE); }

// CP950 bytes to UTF-8 and back through iconv; bytes that do not convert
// become U+FFFD one way and "?" the other.
std::string Big5ToUtf8(std::string_view big5);
std::string Utf8ToBig5(std::string_view utf8);

// One CP950 pair (lead, trail) to its Unicode code point through a table built
// once; 0 when the pair has no character. For the terminal's hot path.
char32_t Big5PairToUnicode(uint8_t lead, uint8_t trail);
// One code point to its CP950 bytes (one or two), empty when it has none.
std::string UnicodeToBig5(char32_t code);

// Whole-character walks: positions are byte offsets that never fall inside a
// double-byte character. npos when not found.
size_t Big5Find(std::string_view text, std::string_view needle, size_t from = 0);
size_t Big5FindChar(std::string_view text, char c, size_t from = 0);
size_t Big5FindLastChar(std::string_view text, char c);
// Cuts text to at most maxBytes without splitting a double-byte character.
std::string_view Big5Truncate(std::string_view text, size_t maxBytes);
// ASCII letters folded to lower / upper case outside double-byte characters.
std::string Big5ToLower(std::string_view text);
std::string Big5ToUpper(std::string_view text);
// Comparison without letter case, walking whole characters (<0, 0, >0).
int Big5CompareNoCase(std::string_view a, std::string_view b);
// The code point that text begins with, its byte count in *used. Nothing
// for a malformed, cut, overlong or surrogate sequence, with *used 1.
std::optional<char32_t> DecodeUtf8(std::string_view text, size_t* used);
// Appends the UTF-8 form of one code point.
void AppendUtf8(std::string& out, char32_t c);

} // namespace platform
