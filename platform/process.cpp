#include "platform/process.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace platform {

namespace {

int WaitForExit(pid_t pid)
{
    int status = 0;
    pid_t rc;
    do
        rc = ::waitpid(pid, &status, 0);
    while (rc < 0 && errno == EINTR);
    if (rc != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// The spawn attributes that give the child a clean signal state: nothing
// blocked and every signal at its default (we may ignore SIGPIPE, say).
class SpawnSetup {
public:
    SpawnSetup()
    {
        ::posix_spawnattr_init(&m_attr);
        ::posix_spawn_file_actions_init(&m_actions);
        sigset_t none;
        sigset_t all;
        sigemptyset(&none);
        sigfillset(&all);
        ::posix_spawnattr_setsigmask(&m_attr, &none);
        ::posix_spawnattr_setsigdefault(&m_attr, &all);
        ::posix_spawnattr_setflags(&m_attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    }
    ~SpawnSetup()
    {
        ::posix_spawn_file_actions_destroy(&m_actions);
        ::posix_spawnattr_destroy(&m_attr);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    bool ChangeFolder(const std::string& folder)
    {
        return ::posix_spawn_file_actions_addchdir_np(&m_actions, folder.c_str()) == 0;
    }
    bool SilenceStreams()
    {
        return ::posix_spawn_file_actions_addopen(&m_actions, 0, "/dev/null", O_RDONLY, 0) == 0 &&
               ::posix_spawn_file_actions_addopen(&m_actions, 1, "/dev/null", O_WRONLY, 0) == 0 &&
               ::posix_spawn_file_actions_addopen(&m_actions, 2, "/dev/null", O_WRONLY, 0) == 0;
    }
    // Maps ours onto the child's descriptors, then closes the rest.
    bool MapDescriptors(const std::vector<std::pair<int, int>>& descriptors)
    {
        int highest = 2;
        for (const auto& [child, ours] : descriptors) {
            if (::posix_spawn_file_actions_adddup2(&m_actions, ours, child) != 0)
                return false;
            highest = std::max(highest, child);
        }
        return ::posix_spawn_file_actions_addclosefrom_np(&m_actions, highest + 1) == 0;
    }
    const posix_spawnattr_t* Attributes() const { return &m_attr; }
    const posix_spawn_file_actions_t* Actions() const { return &m_actions; }

private:
    posix_spawnattr_t m_attr;
    posix_spawn_file_actions_t m_actions;
};

// Starts argv with setup; the child's id, or -1 with the reason in *error.
pid_t Spawn(const std::vector<std::string>& argv, const SpawnSetup& setup, std::string* error)
{
    if (argv.empty() || argv[0].empty()) {
        *error = "no program given";
        return -1;
    }
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const auto& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t pid = -1;
    int rc = ::posix_spawnp(&pid, argv[0].c_str(), setup.Actions(), setup.Attributes(), args.data(), environ);
    if (rc != 0) {
        *error = argv[0] + ": " + std::strerror(rc);
        return -1;
    }
    return pid;
}

} // namespace

ProcessResult StartProcess(const std::vector<std::string>& argv, ProcessWait wait, const std::string& workingFolder)
{
    ProcessResult result;
    SpawnSetup setup;
    if (!workingFolder.empty() && !setup.ChangeFolder(workingFolder)) {
        result.error = "cannot use folder " + workingFolder;
        return result;
    }
    pid_t pid = Spawn(argv, setup, &result.error);
    if (pid < 0)
        return result;
    result.started = true;
    if (wait == ProcessWait::Yes)
        result.exitCode = WaitForExit(pid);
    else
        std::thread([pid] { WaitForExit(pid); }).detach();
    return result;
}

StoppableProcess::StoppableProcess(pid_t pid) : m_pid(pid), m_reaper([this] { ReapWhenEnded(); }) {}

StoppableProcess::~StoppableProcess()
{
    Stop();
}

void StoppableProcess::ReapWhenEnded()
{
    // Wait for the end without reaping, then reap under the lock, so that
    // Stop() signals only an id that is still our child's.
    siginfo_t info{};
    while (::waitid(P_PID, static_cast<id_t>(m_pid), &info, WEXITED | WNOWAIT) < 0 && errno == EINTR) {
    }
    std::lock_guard lock(m_mutex);
    WaitForExit(m_pid);
    m_reaped = true;
}

void StoppableProcess::Stop()
{
    {
        std::lock_guard lock(m_mutex);
        if (!m_reaped)
            ::kill(m_pid, SIGKILL);
    }
    if (m_reaper.joinable())
        m_reaper.join();
}

bool StoppableProcess::Running() const
{
    std::lock_guard lock(m_mutex);
    return !m_reaped;
}

std::unique_ptr<StoppableProcess> StartStoppableProcess(const std::vector<std::string>& argv, std::string* error)
{
    std::string reason;
    SpawnSetup setup;
    pid_t pid = setup.SilenceStreams() ? Spawn(argv, setup, &reason) : -1;
    if (pid < 0) {
        if (error)
            *error = reason.empty() ? "cannot prepare the program's streams" : reason;
        return nullptr;
    }
    return std::unique_ptr<StoppableProcess>(new StoppableProcess(pid));
}

bool IsDesktopTarget(std::string_view target)
{
    return !target.empty() && target.front() != '-';
}

pid_t SpawnWithDescriptors(const std::vector<std::string>& argv, const std::vector<std::pair<int, int>>& descriptors,
                           std::string* error)
{
    // Our descriptors go above every target first, so that mapping one never
    // overwrites another that is still to be mapped.
    std::vector<std::pair<int, int>> lifted;
    std::vector<int> copies;
    int highest = 2;
    for (const auto& entry : descriptors)
        highest = std::max(highest, entry.first);
    bool ok = true;
    for (const auto& [child, ours] : descriptors) {
        const int copy = ::fcntl(ours, F_DUPFD_CLOEXEC, highest + 1);
        if (copy < 0) {
            ok = false;
            break;
        }
        copies.push_back(copy);
        lifted.emplace_back(child, copy);
    }
    pid_t pid = -1;
    SpawnSetup setup;
    if (!ok || !setup.MapDescriptors(lifted))
        *error = "cannot prepare the program's descriptors";
    else
        pid = Spawn(argv, setup, error);
    for (const int copy : copies)
        ::close(copy);
    return pid;
}

bool OpenWithDesktop(std::string_view target)
{
    if (!IsDesktopTarget(target))
        return false;
    return StartProcess({"xdg-open", std::string(target)}).started;
}

} // namespace platform
