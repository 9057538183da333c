#include "platform/process.h"

#include <cerrno>
#include <csignal>
#include <cstring>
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
    const posix_spawnattr_t* Attributes() const { return &m_attr; }
    const posix_spawn_file_actions_t* Actions() const { return &m_actions; }

private:
    posix_spawnattr_t m_attr;
    posix_spawn_file_actions_t m_actions;
};

} // namespace

ProcessResult StartProcess(const std::vector<std::string>& argv, ProcessWait wait, const std::string& workingFolder)
{
    ProcessResult result;
    if (argv.empty() || argv[0].empty()) {
        result.error = "no program given";
        return result;
    }
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const auto& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);

    SpawnSetup setup;
    if (!workingFolder.empty() && !setup.ChangeFolder(workingFolder)) {
        result.error = "cannot use folder " + workingFolder;
        return result;
    }
    pid_t pid = -1;
    int rc = ::posix_spawnp(&pid, argv[0].c_str(), setup.Actions(), setup.Attributes(), args.data(), environ);
    if (rc != 0) {
        result.error = argv[0] + ": " + std::strerror(rc);
        return result;
    }
    result.started = true;
    if (wait == ProcessWait::Yes)
        result.exitCode = WaitForExit(pid);
    else
        std::thread([pid] { WaitForExit(pid); }).detach();
    return result;
}

bool OpenWithDesktop(std::string_view target)
{
    if (target.empty() || target.front() == '-')
        return false;
    return StartProcess({"xdg-open", std::string(target)}).started;
}

} // namespace platform
