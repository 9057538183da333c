#include "platform/ppp_link.h"

#include "platform/dialup.h"
#include "platform/ppp_entry_files.h"
#include "platform/process.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

std::string Reason(const std::string& what) { return what + ": " + std::strerror(errno); }

bool Exists(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

void Close(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

// A pipe whose ends our other children never inherit.
bool MakePipe(int ends[2]) { return ::pipe2(ends, O_CLOEXEC) == 0; }

int OpenPidFd(pid_t pid) { return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)); }

// Poll timeout until deadline, -1 for none.
int MillisecondsUntil(std::optional<Clock::time_point> deadline)
{
    if (!deadline)
        return -1;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*deadline - Clock::now()).count();
    return static_cast<int>(std::clamp<long long>(left + 1, 0, 1000));
}

std::atomic<unsigned> g_pipeCounter{0};

} // namespace

PppLink::PppLink(PppLinkSetup setup, Reporter reporter) : m_setup(std::move(setup)), m_reporter(std::move(reporter))
{
    if (::pipe2(m_wake, O_CLOEXEC | O_NONBLOCK) != 0)
        m_wake[0] = m_wake[1] = -1;
}

PppLink::~PppLink()
{
    HangUp();
    Join();
    Close(m_wake[0]);
    Close(m_wake[1]);
    std::fill(m_setup.password.begin(), m_setup.password.end(), '\0');
}

void PppLink::Start() { m_thread = std::thread([this] { Run(); }); }

void PppLink::HangUp()
{
    m_hangUp = true;
    const char byte = 1;
    if (m_wake[1] >= 0)
        (void)::write(m_wake[1], &byte, 1);
}

void PppLink::Join()
{
    if (m_thread.joinable())
        m_thread.join();
}

void PppLink::Report(uint32_t state)
{
    m_state = state;
    m_reporter({state, false, 0, {}});
}

void PppLink::End(uint32_t error, std::string detail)
{
    HangUpModem();
    // A failed dial keeps the state it failed in; any other end is the line's.
    if (error == 0)
        m_state = RASCS_Disconnected;
    m_reporter({m_state, true, error, std::move(detail)});
}

void PppLink::Run()
{
    Report(RASCS_OpenPort);
    std::string reason;
    if (m_wake[0] < 0)
        return End(kDialErrorDeviceFailure, Reason("cannot make a pipe"));
    if (!OpenDevice(&reason))
        return End(kDialErrorPortBusy, reason);
    if (m_hangUp)
        return End(0, {});
    Report(RASCS_ConnectDevice);
    const int chat = RunChat(&reason);
    if (m_hangUp)
        return End(0, {});
    if (chat != 0) {
        if (!Exists(m_setup.device))
            return End(kDialErrorPortBusy, m_setup.device + " is gone");
        // The modem's own answers need no more words; anything else does.
        const uint32_t error = PppEntryFiles::ChatExitError(chat).value_or(kDialErrorDeviceFailure);
        return End(error, error == kDialErrorDeviceFailure ? reason : std::string());
    }
    Report(RASCS_DeviceConnected);
    RunPppd();
}

bool PppLink::OpenDevice(std::string* error)
{
    // Non-blocking, so a modem without carrier does not hold the open.
    m_device = ::open(m_setup.device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (m_device < 0) {
        *error = Reason(m_setup.device);
        return false;
    }
    if (::flock(m_device, LOCK_EX | LOCK_NB) != 0) {
        *error = m_setup.device + " is in use by another program";
        return false;
    }
    termios mode{};
    if (::tcgetattr(m_device, &mode) != 0) {
        *error = Reason(m_setup.device);
        return false;
    }
    ::cfmakeraw(&mode);
    mode.c_cflag |= CLOCAL | CREAD | HUPCL;
    ::cfsetspeed(&mode, B115200);
    if (::tcsetattr(m_device, TCSANOW, &mode) != 0
        || ::fcntl(m_device, F_SETFL, ::fcntl(m_device, F_GETFL) & ~O_NONBLOCK) != 0) {
        *error = Reason(m_setup.device);
        return false;
    }
    return true;
}

void PppLink::HangUpModem()
{
    if (m_device < 0)
        return;
    // Speed 0 drops DTR, which a modem takes as hang up.
    termios mode{};
    ::tcflush(m_device, TCIOFLUSH);
    if (::tcgetattr(m_device, &mode) == 0) {
        ::cfsetospeed(&mode, B0);
        ::cfsetispeed(&mode, B0);
        ::tcsetattr(m_device, TCSANOW, &mode);
    }
    Close(m_device);
}

int PppLink::RunChat(std::string* reason)
{
    int log[2];
    if (!MakePipe(log)) {
        *reason = Reason("cannot make a pipe");
        return -1;
    }
    const pid_t pid = SpawnWithDescriptors({m_setup.programs.chat, "-V", "-f", m_setup.chatScript},
                                           {{0, m_device}, {1, m_device}, {2, log[1]}}, reason);
    Close(log[1]);
    if (pid < 0) {
        Close(log[0]);
        return -1;
    }
    std::string last;
    const ChildEnd end = Watch(pid, log[0], -1, m_setup.chatBound, [&](const PppLogLine& line) {
        last = line.text;
    }, {});
    Close(log[0]);
    *reason = last;
    return end.killed ? -1 : end.status;
}

void PppLink::RunPppd()
{
    const std::string upPath = m_setup.pipeFolder + "link-" + std::to_string(::getpid()) + "-"
                             + std::to_string(g_pipeCounter++) + ".up";
    ::unlink(upPath.c_str());
    if (::mkfifo(upPath.c_str(), 0600) != 0)
        return End(kDialErrorPhonebookFile, Reason(upPath));
    int up = ::open(upPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    int log[2] = {-1, -1};
    int password[2] = {-1, -1};
    std::string reason;
    if (up < 0 || !MakePipe(log) || !MakePipe(password)) {
        reason = Reason("cannot make the pipes for pppd");
    } else {
        // The plugin reads the password up to the end of the pipe.
        const ssize_t written = ::write(password[1], m_setup.password.data(), m_setup.password.size());
        if (written != static_cast<ssize_t>(m_setup.password.size()))
            reason = Reason("cannot hand pppd the password");
    }
    std::fill(m_setup.password.begin(), m_setup.password.end(), '\0');
    Close(password[1]);
    pid_t pid = -1;
    if (reason.empty()) {
        pid = SpawnWithDescriptors({m_setup.programs.pppd, "file", m_setup.optionsFile, "ipparam", upPath},
                                   {{0, m_device}, {1, m_device}, {kPppLogFd, log[1]}, {kPppPasswordFd, password[0]}},
                                   &reason);
    }
    Close(log[1]);
    Close(password[0]);
    if (pid < 0) {
        Close(log[0]);
        Close(up);
        ::unlink(upPath.c_str());
        return End(kDialErrorPppExit + 127, reason);
    }
    m_pppdPid = pid;
    Report(RASCS_Authenticate);
    bool connected = false;
    bool refused = false;
    reason.clear();
    const auto onLine = [&](const PppLogLine& line) {
        if (line.event == PppLogEvent::Authenticated) {
            Report(RASCS_Authenticated);
        } else if (line.event == PppLogEvent::AuthenticationFailed) {
            refused = true;
            reason = line.text;
        } else if (line.event == PppLogEvent::Message && reason.empty()) {
            reason = line.text;
        }
    };
    const auto onUp = [&] {
        connected = true;
        Report(RASCS_Connected);
    };
    const ChildEnd end = Watch(pid, log[0], up, std::chrono::milliseconds::max(), onLine, onUp);
    m_pppdPid = 0;
    Close(log[0]);
    Close(up);
    ::unlink(upPath.c_str());
    if (m_hangUp || connected)
        return End(0, {});
    if (refused || end.status == 19)
        return End(kDialErrorAuthentication, reason);
    if (end.status == 6 || end.status == 7)
        return End(kDialErrorPortBusy, reason);
    return End(kDialErrorPppExit + static_cast<uint32_t>(end.status < 0 ? 255 : end.status), reason);
}

PppLink::ChildEnd PppLink::Watch(pid_t pid, int logFd, int upFd, std::chrono::milliseconds bound,
                                 const std::function<void(const PppLogLine&)>& onLine,
                                 const std::function<void()>& onUp)
{
    ChildEnd end;
    const int pidFd = OpenPidFd(pid);
    PppLogParser parser;
    std::optional<Clock::time_point> deadline;
    if (bound != std::chrono::milliseconds::max())
        deadline = Clock::now() + bound;
    std::optional<Clock::time_point> killAt;
    bool killed = false;
    const auto readLog = [&](bool last) {
        char buffer[4096];
        for (;;) {
            const ssize_t n = ::read(logFd, buffer, sizeof buffer);
            if (n > 0) {
                for (const PppLogLine& line : parser.Feed({buffer, static_cast<size_t>(n)}))
                    onLine(line);
                if (!last)
                    return;
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            if (n == 0 || last) {
                if (const auto rest = parser.Finish())
                    onLine(*rest);
                logFd = -1;
            }
            return;
        }
    };
    for (;;) {
        if (!killAt && (m_hangUp || (deadline && Clock::now() >= *deadline))) {
            ::kill(pid, SIGTERM);
            end.killed = true;
            killAt = Clock::now() + m_setup.hangUpBound;
        }
        if (killAt && !killed && Clock::now() >= *killAt) {
            ::kill(pid, SIGKILL);
            killed = true;
        }
        pollfd fds[4] = {{m_wake[0], POLLIN, 0}, {pidFd, POLLIN, 0}, {logFd, POLLIN, 0}, {upFd, POLLIN, 0}};
        // Without a process descriptor the child's end is checked every step.
        int timeout = MillisecondsUntil(killAt && !killed ? killAt : deadline);
        if (pidFd < 0)
            timeout = timeout < 0 ? 100 : std::min(timeout, 100);
        if (::poll(fds, 4, timeout) < 0 && errno != EINTR) {
            // Nothing left to wait with: end the program rather than lose it.
            ::kill(pid, SIGKILL);
            int status = 0;
            while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
            end.killed = true;
            break;
        }
        if (fds[0].revents & POLLIN) {
            char drain[64];
            while (::read(m_wake[0], drain, sizeof drain) > 0) {
            }
        }
        if (logFd >= 0 && (fds[2].revents & (POLLIN | POLLHUP)))
            readLog(false);
        if (upFd >= 0 && (fds[3].revents & (POLLIN | POLLHUP))) {
            char word[128];
            const ssize_t n = ::read(upFd, word, sizeof word);
            if (n >= 2 && word[0] == 'u' && word[1] == 'p')
                onUp();
            // One word is all the script says; a writer gone leaves the
            // pipe hung up for good.
            if (n >= 0)
                upFd = -1;
        }
        int status = 0;
        const bool ended = pidFd >= 0 ? (fds[1].revents & POLLIN) != 0 : ::waitpid(pid, &status, WNOHANG) == pid;
        if (ended) {
            if (pidFd >= 0)
                while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
                }
            end.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            break;
        }
    }
    if (logFd >= 0) {
        ::fcntl(logFd, F_SETFL, ::fcntl(logFd, F_GETFL) | O_NONBLOCK);
        readLog(true);
    }
    if (pidFd >= 0)
        ::close(pidFd);
    return end;
}

} // namespace platform
