#pragma once
// The terminal's clipboard: the exact CP950 bytes under the suite's own
// type (an ANSI copy puts colour sequences between the two bytes of a
// character, which no Unicode text can hold) beside a best-effort Unicode
// copy for other programs. A paste prefers the bytes.
#include <string>

inline constexpr char kBig5MimeType[] = "application/x-zelto-big5";

// Why the clipboard could not be used; each has the text the user is shown.
enum class ClipboardError { None, CannotOpen, OutOfMemory, CannotSet };

const char* ClipboardErrorText(ClipboardError error);

// Puts CP950 bytes on the clipboard.
ClipboardError PutClipboardBytes(const std::string& big5);
// The clipboard's text as CP950 bytes: our own bytes as they were put, or
// another program's text converted, LF line ends made CR LF. Empty when the
// clipboard holds no text.
ClipboardError GetClipboardBytes(std::string& big5);
