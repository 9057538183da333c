#pragma once
// Texts the frame shows for tabs and in the address bar. All texts are CP950
// bytes.
#include <optional>
#include <string>

// Short titles are padded to 7 bytes, long ones cut to 12 and "..", never
// inside a double-byte character.
std::string ShapeTabLabel(const std::string& title);
// "%d.%s" with the 1-based index and the shaped title.
std::string FormatTabText(int index, const std::string& title);
// The first nine tabs name their Ctrl+digit key.
std::string FormatTabTip(int index, const std::string& address);
// "ssh://%s:%d" or "bbs://%s:%d".
std::string FormatTerminalAddress(const std::string& host, int port, bool ssh);

// What the address bar shows for an address, or nothing when the bar keeps
// its text: blanks trimmed, partner redirects hidden, the telnet default
// port dropped from the end.
std::optional<std::string> AddressBarText(const std::string& address);
// The address bar's item image: 1 BBS, 2 SSH, 0 anything else.
int AddressBarImage(const std::string& text);
