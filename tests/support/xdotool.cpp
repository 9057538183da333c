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

} // namespace zelto::test
