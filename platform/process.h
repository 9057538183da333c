#pragma once
// Starting other programs: always from an argument vector, never through a
// shell, so no part of an argument can change what runs.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class ProcessWait { No, Yes };

struct ProcessResult {
    bool started = false;
    // When waited for: the program's exit code, -1 when a signal ended it.
    int exitCode = -1;
    // Why the program did not start.
    std::string error;
};

// Starts argv[0] with the arguments argv[1...]. A program without "/" in its
// name is looked up in PATH. An empty workingFolder keeps ours. A program not
// waited for is reaped when it ends, so it never lingers as a zombie.
ProcessResult StartProcess(const std::vector<std::string>& argv, ProcessWait wait = ProcessWait::No,
                           const std::string& workingFolder = {});

// Opens a file path or URL with the desktop's handler (xdg-open); true when
// the handler was started. A target that would read as an option is refused.
bool OpenWithDesktop(std::string_view target);

} // namespace platform
