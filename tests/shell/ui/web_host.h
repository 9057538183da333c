#pragma once
// The web host of the web tab tests (a python3 program on 127.0.0.1 at a
// port the system picks), and the scripted BBS host of the terminal tests
// for pages and history entries that open a terminal.
#include <filesystem>
#include <memory>
#include <string>

#include "tests/support/child_process.h"

namespace zelto::test {

class WebHost {
public:
    // Starts the host and waits until it has told its port.
    explicit WebHost(const std::filesystem::path& folder);
    bool Ready() const { return m_nPort > 0; }
    int Port() const { return m_nPort; }
    // "http://127.0.0.1:PORT" + path.
    std::string Url(const std::string& path) const;

private:
    std::unique_ptr<ChildProcess> m_pProcess;
    int m_nPort = 0;
};

class BbsHost {
public:
    explicit BbsHost(const std::filesystem::path& folder);
    bool Ready() const { return m_bReady; }
    int Port() const { return m_nPort; }

private:
    int m_nPort;
    std::unique_ptr<ChildProcess> m_pProcess;
    bool m_bReady = false;
};

} // namespace zelto::test
