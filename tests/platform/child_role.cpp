#include "tests/platform/child_role.h"

#include "tests/support/scoped_env.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <thread>
#include <unistd.h>

namespace zelto::test {
namespace {

constexpr const char* kRoleVariable = "ZELTO_TEST_CHILD_ROLE";
constexpr const char* kArgsVariable = "ZELTO_TEST_CHILD_ARGS";

std::map<std::string, ChildRole>& Roles()
{
    static std::map<std::string, ChildRole> roles;
    return roles;
}

std::vector<std::string> SplitArgs(const std::string& joined)
{
    std::vector<std::string> args;
    size_t start = 0;
    while (start < joined.size()) {
        size_t end = joined.find('\n', start);
        if (end == std::string::npos)
            end = joined.size();
        args.push_back(joined.substr(start, end - start));
        start = end + 1;
    }
    return args;
}

// Runs when the tests would start, once every static object exists.
class RoleEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        const char* name = std::getenv(kRoleVariable);
        if (!name)
            return;
        const char* joined = std::getenv(kArgsVariable);
        const auto role = Roles().find(name);
        std::_Exit(role == Roles().end() ? 126 : role->second(SplitArgs(joined ? joined : "")));
    }
};

} // namespace

bool RegisterChildRole(const std::string& name, ChildRole role)
{
    if (Roles().empty())
        ::testing::AddGlobalTestEnvironment(new RoleEnvironment);
    Roles()[name] = std::move(role);
    return true;
}

std::unique_ptr<ChildProcess> StartChildRole(const std::string& name, const std::vector<std::string>& args,
                                             const std::string& logFile)
{
    std::string joined;
    for (const auto& arg : args)
        joined += arg + "\n";
    ScopedEnv role(kRoleVariable, name);
    ScopedEnv passed(kArgsVariable, joined);
    return std::make_unique<ChildProcess>(std::vector<std::string>{"/proc/self/exe"}, logFile);
}

bool WaitUntilStopped(pid_t pid, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    const std::string statPath = "/proc/" + std::to_string(pid) + "/stat";
    while (std::chrono::steady_clock::now() < deadline) {
        std::ifstream stat(statPath);
        std::string line;
        std::getline(stat, line);
        // "pid (comm) state ...": the state follows the last ")".
        const size_t close = line.rfind(')');
        if (close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'T')
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

} // namespace zelto::test
