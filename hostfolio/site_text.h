#pragma once
// Small byte-text helpers of Hostfolio's model. The characters they look for
// (blanks, ";", "/", ASCII letters of a scheme) are never the trail byte of a
// Big5 character, so byte-wise work is safe with them.
#include <string>
#include <string_view>

inline bool IsWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string_view TrimWhite(std::string_view text);
std::string_view TrimLeadingWhite(std::string_view text);
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
// Whether text begins with prefix, ASCII letters compared without case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix);
