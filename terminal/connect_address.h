#pragma once
// Splits a BBS address ("telnet://", "bbs://" or "ssh://", a host, and a
// port after a colon or a blank) for the dispatcher.
#include <string>
#include <string_view>

inline constexpr int kDefaultTelnetPort = 23;

// host, port and ssh are always set (port 23 unless a good port is given).
// False for an empty host and for a port that does not start with a number
// from 1 to 65535 (text after its digits is ignored); the port then stays 23.
bool ParseConnectAddress(std::string_view address, std::string& host, int& port, int& ssh);
