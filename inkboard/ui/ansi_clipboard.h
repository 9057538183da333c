#pragma once
// ANSI text on the clipboard between the programs: the exact Big5 bytes under
// the suite's own type (colour codes may stand between the two bytes of a
// character, which no Unicode text can hold), beside a plain Unicode copy of
// the characters for other programs.
#include <string>

// The clipboard type that carries the exact Big5 bytes.
inline constexpr const char* kBig5MimeType = "application/x-zelto-big5";

class CAnsiClipboard {
public:
    // False, after telling the user, when the clipboard did not take the text.
    static bool Put(const std::string& text);
    // The suite's bytes when the clipboard has them, else its Unicode text as
    // Big5; empty when it holds no text.
    static std::string Take();
    // The characters of ANSI text without its colour codes.
    static std::string WithoutSequences(const std::string& text);
};
