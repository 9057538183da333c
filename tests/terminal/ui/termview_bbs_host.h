#pragma once
// The scripted BBS host of the terminal view's tests (a python3 program on
// loopback): it negotiates, sends a Big5 colour page and records what each
// client connection sends.
#include <filesystem>
#include <memory>
#include <string>

#include "tests/support/child_process.h"

namespace zelto::test {

class TermviewBbsHost {
public:
    // Starts the host on a free port and waits until it accepts.
    TermviewBbsHost();
    ~TermviewBbsHost();
    TermviewBbsHost(const TermviewBbsHost&) = delete;
    TermviewBbsHost& operator=(const TermviewBbsHost&) = delete;

    bool Ready() const { return m_bReady; }
    int Port() const { return m_nPort; }
    // What client connection n (from 1) has sent so far.
    std::string Received(int connection) const;
    // Connections accepted so far, once the host has accepted every connect
    // the system completed (a client that saw its connect succeed is counted).
    int Connections() const;
    // Waits until connection `through` (from 1) has been accepted, so that a
    // client whose connect was just reported is among them, then ends every
    // open client connection from the host's side.
    void CloseClients(int through) const;

private:
    std::string Command(const std::string& line) const;

    std::filesystem::path m_logDir;
    int m_nPort = 0;
    int m_nControlPort = 0;
    std::unique_ptr<ChildProcess> m_pProcess;
    bool m_bReady = false;
};

// Points the terminal settings at the registry of the test's HOME and loads
// the stored defaults, with the decoded key table.
bool LoadStoredTermSettings();

// The bytes the terminal answers the host's greeting with, for an 80 x 24
// terminal of type "vt100".
std::string ExpectedNegotiationReply();

} // namespace zelto::test
