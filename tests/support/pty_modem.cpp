#include "tests/support/pty_modem.h"

#include "platform/atomic_file.h"
#include "platform/ini_file.h"
#include "platform/modem_devices.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace zelto::test {

PtyModem::PtyModem(const std::vector<std::string>& answers, const std::filesystem::path& log,
                   const std::vector<std::string>& afterConnect)
    : m_log(log)
{
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0)
        throw std::runtime_error("no pseudo-terminal");
    m_device = ::ptsname(master);
    std::string joined;
    for (const auto& answer : answers)
        joined += (joined.empty() ? "" : "|") + answer;
    std::vector<std::string> argv = {"python3", ZELTO_SOURCE_DIR "/tests/support/pty_modem.py", "--fd", "3",
                                     "--answers", joined, "--log", m_log.string()};
    if (!afterConnect.empty()) {
        argv.push_back("--");
        argv.insert(argv.end(), afterConnect.begin(), afterConnect.end());
    }
    std::vector<char*> args;
    for (auto& arg : argv)
        args.push_back(arg.data());
    args.push_back(nullptr);
    std::ofstream(m_log, std::ios::app).flush();
    m_pid = ::fork();
    if (m_pid < 0)
        throw std::runtime_error("fork failed");
    if (m_pid == 0) {
        ::setpgid(0, 0);
        // A test that dies takes its modem along, and the modem holds none
        // of the test's descriptors (a pipe ctest reads, say).
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // dup2 onto itself would keep close-on-exec.
        if (master == 3)
            ::fcntl(master, F_SETFD, 0);
        else
            ::dup2(master, 3);
        ::closefrom(4);
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    // Only the modem holds the master: when it ends, the line is gone.
    ::close(master);
}

PtyModem::~PtyModem() { Unplug(); }

void PtyModem::Unplug()
{
    if (m_pid <= 0)
        return;
    ::kill(m_pid, SIGKILL);
    int status = 0;
    ::waitpid(m_pid, &status, 0);
    m_pid = -1;
}

void PtyModem::ListInSettings() const
{
    const std::string path = platform::ModemDevicesSettingPath();
    if (!platform::MakeDirectories(platform::ParentFolder(path), 0700)
        || !platform::WritePrivateProfileString("Modems", "Scan", "", path)
        || !platform::WritePrivateProfileString("Modems", "Extra", m_device, path))
        throw std::runtime_error("cannot write " + path);
}

std::vector<std::string> PtyModem::Log() const
{
    std::vector<std::string> lines;
    std::ifstream in(m_log);
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

bool PtyModem::WaitForLine(const std::string& line, std::chrono::milliseconds timeout) const
{
    return WaitUntil([&] {
        const auto lines = Log();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }, timeout);
}

std::string LinkUpPppd(const std::filesystem::path& folder, const char* onTerm)
{
    const auto wrapper = folder / "pppd";
    std::ofstream(wrapper) << "#!/bin/sh\nexec " ZELTO_SOURCE_DIR "/tests/support/link_up_pppd.sh " << folder.string()
                           << " " << onTerm << " \"$@\"\n";
    std::filesystem::permissions(wrapper, std::filesystem::perms::owner_all);
    return wrapper.string();
}

std::vector<pid_t> ChildrenOfThisProcess()
{
    std::vector<pid_t> children;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
        std::ifstream list(task.path() / "children");
        pid_t pid = 0;
        while (list >> pid) {
            std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
            std::string text;
            std::getline(stat, text);
            const auto close = text.rfind(')');
            if (close != std::string::npos && close + 2 < text.size() && text[close + 2] != 'Z')
                children.push_back(pid);
        }
    }
    return children;
}

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

} // namespace zelto::test
