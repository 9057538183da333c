#pragma once
// A server's own text (a DISCONNECT reason, say), made safe to put in a
// message box: valid UTF-8, one line, no control or direction-changing
// characters, and of bounded length.
#include <cstddef>
#include <string>
#include <string_view>

namespace zelto::ssh {

std::string SshDisplayText(std::string_view text, size_t maxCharacters = 200);

} // namespace zelto::ssh
