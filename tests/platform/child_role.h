#pragma once
// Jobs that a test hands to another real process: the test program is started
// again, and in place of its tests it runs the named role and ends with the
// role's result as its exit code.
#include "tests/support/child_process.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zelto::test {

using ChildRole = std::function<int(const std::vector<std::string>& args)>;

// Registers role under name; meant for a namespace-scope initialiser.
bool RegisterChildRole(const std::string& name, ChildRole role);

// Starts this test program again as a process doing role name with args. It
// inherits the environment (the test's HOME and XDG folders).
std::unique_ptr<ChildProcess> StartChildRole(const std::string& name, const std::vector<std::string>& args = {},
                                             const std::string& logFile = {});

// Waits until process pid is stopped (by SIGSTOP); false after the timeout.
bool WaitUntilStopped(pid_t pid, std::chrono::milliseconds timeout = std::chrono::seconds(20));

} // namespace zelto::test
