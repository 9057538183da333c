#pragma once
// The modem of tests/support/pty_modem.py on a pseudo-terminal of its own:
// Device() is the line to dial on. The program is stopped and reaped when
// the object goes away.
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace zelto::test {

class PtyModem {
public:
    // answers: what each ATD gets, in order (the last repeats); afterConnect,
    // when given, is run on the line in the modem's place after CONNECT.
    PtyModem(const std::vector<std::string>& answers, const std::filesystem::path& log,
             const std::vector<std::string>& afterConnect = {});
    ~PtyModem();
    PtyModem(const PtyModem&) = delete;
    PtyModem& operator=(const PtyModem&) = delete;

    const std::string& Device() const { return m_device; }
    pid_t Pid() const { return m_pid; }
    // The lines the modem logged so far.
    std::vector<std::string> Log() const;
    // True once the log holds line, false after timeout.
    bool WaitForLine(const std::string& line, std::chrono::milliseconds timeout = std::chrono::seconds(20)) const;
    // Names the line in the user's modem setting, so the service lists it.
    void ListInSettings() const;
    // Ends the modem as if it were unplugged.
    void Unplug();

private:
    std::filesystem::path m_log;
    std::string m_device;
    pid_t m_pid = -1;
};

// A program to give the dial-up back-end as pppd: runs
// tests/support/link_up_pppd.sh, whose report goes to folder; onTerm is
// "exit" or "ignore" (SIGTERM).
std::string LinkUpPppd(const std::filesystem::path& folder, const char* onTerm);

// The processes this one started that still run (zombies left out).
std::vector<pid_t> ChildrenOfThisProcess();

// Polls condition until it holds, false after timeout.
bool WaitUntil(const std::function<bool()>& condition,
               std::chrono::milliseconds timeout = std::chrono::seconds(20));

} // namespace zelto::test
