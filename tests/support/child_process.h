#pragma once
#include <chrono>
#include <cstdint>
#include <string>
#include <sys/types.h>
#include <vector>

namespace zelto::test {

// A free TCP port on 127.0.0.1 at the time of the call.
int FreePort();

// A socket listening on a port of 127.0.0.1 the kernel chose, that port in
// *port; -1 when none could be had.
int ListenOnLoopback(uint16_t* port);

// True once something accepts connections on 127.0.0.1:port, false after the timeout.
bool WaitForPort(int port, std::chrono::milliseconds timeout = std::chrono::seconds(20));

// A helper program (test server, second client process) started from an
// argument vector; killed and reaped when the object goes away.
class ChildProcess {
public:
    explicit ChildProcess(const std::vector<std::string>& argv, const std::string& logFile = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t Pid() const { return m_pid; }
    bool Running();
    // Waits for the child to end by itself; returns its exit status, or -1 on timeout.
    int Wait(std::chrono::milliseconds timeout = std::chrono::seconds(30));
    void Stop();

private:
    pid_t m_pid = -1;
    int m_status = -1;
};

} // namespace zelto::test
