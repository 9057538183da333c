#pragma once
// The asyncssh test server (tests/terminal/ssh/ssh_test_server.py) on
// loopback, one listener per "cipher,mac,compression,mode" given, for as
// long as the object lives.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/child_process.h"

namespace zelto::test {

class AsyncSshServer {
public:
    // dir holds the server's files; waits until every listener is up.
    AsyncSshServer(const std::filesystem::path& dir, const std::string& user, const std::string& password,
                   const std::vector<std::string>& listeners);

    // 0 when the listener did not come up.
    uint16_t Port(const std::string& listener) const;
    // What the server wrote, password attempts included.
    std::string Log() const;

private:
    std::filesystem::path m_dir;
    std::unique_ptr<ChildProcess> m_process;
    std::map<std::string, uint16_t> m_ports;
};

} // namespace zelto::test
