#pragma once
// Drives the X server of a test as a user would, through xdotool.
#include <string>
#include <vector>

namespace zelto::test {

// Runs xdotool with args and waits (bounded) until it is done; true when it
// succeeded.
bool Xdotool(const std::vector<std::string>& args);

} // namespace zelto::test
