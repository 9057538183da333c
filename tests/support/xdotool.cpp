#include "tests/support/xdotool.h"

#include <chrono>

#include "tests/support/child_process.h"

namespace zelto::test {

bool Xdotool(const std::vector<std::string>& args)
{
    std::vector<std::string> argv = {"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    ChildProcess tool(argv);
    return tool.Wait(std::chrono::seconds(20)) == 0;
}

bool PointerTo(int x, int y) { return Xdotool({"mousemove", std::to_string(x), std::to_string(y)}); }

bool ClickAt(int x, int y, int button) { return PointerTo(x, y) && Xdotool({"click", std::to_string(button)}); }

} // namespace zelto::test
