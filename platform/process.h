#pragma once
// Starting other programs: always from an argument vector, never through a
// shell, so no part of an argument can change what runs.
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <thread>
#include <utility>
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

// A program started to be stopped later, such as a sound player. It is reaped
// as soon as it ends, so it never lingers as a zombie, and its id is never
// signalled after that, so Stop() cannot reach a process that took the id
// over. Destroying the handle stops the program. One owner at a time.
class StoppableProcess {
public:
    ~StoppableProcess();
    StoppableProcess(const StoppableProcess&) = delete;
    StoppableProcess& operator=(const StoppableProcess&) = delete;

    // Ends the program (SIGKILL: one that ignored a gentler signal would keep
    // the caller waiting) when it still runs, and returns once it is gone.
    void Stop();
    bool Running() const;
    pid_t Pid() const { return m_pid; }

private:
    friend std::unique_ptr<StoppableProcess> StartStoppableProcess(const std::vector<std::string>&, std::string*);
    explicit StoppableProcess(pid_t pid);
    void ReapWhenEnded();

    pid_t m_pid;
    mutable std::mutex m_mutex;
    bool m_reaped = false;
    std::thread m_reaper;
};

// Starts argv as StartProcess does, with its standard streams on /dev/null,
// since it runs in the background while we go on; null with the reason in
// *error when it cannot start.
std::unique_ptr<StoppableProcess> StartStoppableProcess(const std::vector<std::string>& argv,
                                                        std::string* error = nullptr);

// A target the desktop's handler may be given: not empty and not one that
// would read as an option.
bool IsDesktopTarget(std::string_view target);

// Starts argv with the given standard streams and extra descriptors: each
// pair is (descriptor in the child, ours). Every other descriptor is closed
// in the child. The caller waits for the returned id; -1 with the reason in
// *error when it cannot start.
pid_t SpawnWithDescriptors(const std::vector<std::string>& argv, const std::vector<std::pair<int, int>>& descriptors,
                           std::string* error);

// Opens a file path or URL with the desktop's handler (xdg-open); true when
// the handler was started. A target IsDesktopTarget refuses is not opened.
bool OpenWithDesktop(std::string_view target);

} // namespace platform
