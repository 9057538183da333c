#pragma once
// The real pointer and keyboard of the test's X server, through xdotool:
// each call waits (bounded) until xdotool has sent its events.
#include <string>
#include <vector>

namespace zelto::test {

bool Xdotool(const std::vector<std::string>& args);
bool PointerTo(int x, int y);
bool ClickAt(int x, int y, int button = 1);

} // namespace zelto::test
