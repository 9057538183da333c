#pragma once
// Small helpers of the main program that need no window: a bounded compare
// without letter case, text trimming and tag walking, and the program's own
// message box.
#include <cstddef>
#include <string>
#include <string_view>

// Compares at most n characters, ASCII letters folded to lower case, the way
// strncasecmp does: the end of a text compares as a NUL, so "ab" and "abc"
// differ for n = 3. Returns the difference of the first differing (folded,
// unsigned) bytes, 0 when equal.
int StrNCmpNoCase(std::string_view a, std::string_view b, size_t n);

// The text without the blanks (spaces) at its start and end.
std::string TrimBlanks(std::string_view text);

// Message-box types of the program's own box.
constexpr int kMessageBoxOk = 0;
constexpr int kMessageBoxOkCancel = 1;
constexpr int kMessageBoxYesNo = 4;
// Button ids it returns.
constexpr int kButtonOk = 1;
constexpr int kButtonCancel = 2;
constexpr int kButtonYes = 6;
constexpr int kButtonNo = 7;

// Shows the program's modal message box and returns the id of the button that
// closed it: type 0 has OK (information icon) and returns 1; type 1 OK and
// Cancel (exclamation icon), 1 or 2; type 4 Yes and No (question icon), 6 or 7;
// any other type OK and Cancel with the question icon, 1 or 2. Text and
// caption are CP950 bytes.
int ShowCustomMessageBox(const std::string& text, int type, const std::string& caption = {});

// Finds "<tag>...</tag>" in text: content becomes what stands between the
// first open tag and the first close tag after it, text keeps what follows
// the close tag (so repeated calls walk through several tags). False, with
// content emptied and text unchanged, when either tag is missing.
bool ExtractTagText(std::string_view tag, std::string& text, std::string& content);

// Takes the head of a delimited list: head is the text up to the delimiter
// (the whole text when there is none) and text keeps what follows it. False
// for an empty text.
bool SplitAtSeparator(std::string& text, std::string& head, std::string_view delimiter);

// Every byte as "%" and two upper-case hexadecimal digits.
std::string PercentEncode(std::string_view text);

// Form encoding of one field value: letters, digits and "-._*" stay, a blank
// becomes "+", every other byte "%XX".
std::string FormEncode(std::string_view text);

// Splits a positive total in two: first rounded down, second rounded up;
// both 0 otherwise.
void SplitInHalves(int total, int& second, int& first);
