#pragma once
// Tells a typed address's kind and rewrites it into the canonical form the
// rest of the program opens: "telnet://host[:port]", "ssh://host[:port]",
// "http://...", "https://..." or a "file://" form. Addresses are CP950 bytes.
#include <cstddef>
#include <string>

// Kinds returned by ClassifyAddress. 2 is never returned; callers treat it as telnet.
constexpr int kAddressTelnet = 0;
constexpr int kAddressSsh = 1;
constexpr int kAddressHttp = 3;
constexpr int kAddressHttps = 4;
constexpr int kAddressFile = 5;

// Every input gets a kind. defaultToWeb decides an address whose form tells
// nothing: non-zero makes it http, 0 telnet.
int ClassifyAddress(std::string& address, int defaultToWeb);

// Makes the count characters from start "/" separators (a "\" is turned, any
// other character gets a "/" put before it), then removes every "/" or "\"
// that directly follows. Nothing is added past the end of the text.
void NormalizeSlashes(std::string& address, size_t start, size_t count);
