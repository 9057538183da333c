#pragma once
// One dial over a serial modem, on a thread of its own: open and lock the
// device, let chat talk to the modem, then run pppd on the same open line,
// reading pppd's log and the ip-up script's word that the link is up. A
// hang-up request stops whichever program runs (SIGTERM, then SIGKILL after
// a bound); the modem is hung up when the dial ends, however it ends.
#include "platform/ppp_log_parser.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <sys/types.h>
#include <thread>

namespace platform {

struct PppPrograms {
    std::string pppd;
    std::string chat;
};

struct PppLinkSetup {
    std::string device;
    std::string chatScript;
    std::string optionsFile;
    // Where the link's ip-up pipe is made.
    std::string pipeFolder;
    std::string password;
    PppPrograms programs;
    // How long a program may take to end after SIGTERM.
    std::chrono::milliseconds hangUpBound{3000};
    // How long chat may talk to the modem in all.
    std::chrono::milliseconds chatBound{120000};
};

// What the link tells its owner, on the link's thread: a new state, or the
// end: the error of a failed dial and what the programs said, or else state
// RASCS_Disconnected.
struct PppLinkReport {
    uint32_t state = 0;
    bool ended = false;
    uint32_t error = 0;
    std::string detail;
};

class PppLink {
public:
    using Reporter = std::function<void(const PppLinkReport&)>;

    PppLink(PppLinkSetup setup, Reporter reporter);
    // Hangs up and waits for the thread.
    ~PppLink();
    PppLink(const PppLink&) = delete;
    PppLink& operator=(const PppLink&) = delete;

    void Start();
    // Asks the running program to stop; returns at once.
    void HangUp();
    void Join();
    // The running pppd, 0 when none.
    pid_t PppdPid() const { return m_pppdPid; }

private:
    // The exit status of a program, -1 when it could not be waited for.
    struct ChildEnd {
        int status = -1;
        bool killed = false;   // by us, after a hang-up or the bound
    };

    void Run();
    void Report(uint32_t state);
    void End(uint32_t error, std::string detail);
    bool OpenDevice(std::string* error);
    void HangUpModem();
    int RunChat(std::string* reason);
    void RunPppd();
    // Waits for pid to end, feeding its log to onLine and the up pipe to
    // onUp; stops it on a hang-up request or when bound passes.
    ChildEnd Watch(pid_t pid, int logFd, int upFd, std::chrono::milliseconds bound,
                   const std::function<void(const PppLogLine&)>& onLine, const std::function<void()>& onUp);

    PppLinkSetup m_setup;
    Reporter m_reporter;
    std::thread m_thread;
    int m_device = -1;
    int m_wake[2] = {-1, -1};
    std::atomic<bool> m_hangUp{false};
    std::atomic<pid_t> m_pppdPid{0};
    uint32_t m_state = 0;
};

} // namespace platform
