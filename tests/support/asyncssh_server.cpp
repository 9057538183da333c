#include "tests/support/asyncssh_server.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

namespace zelto::test {

AsyncSshServer::AsyncSshServer(const std::filesystem::path& dir, const std::string& user, const std::string& password,
                               const std::vector<std::string>& listeners)
    : m_dir(dir)
{
    std::filesystem::create_directories(dir);
    const auto ready = dir / "ready";
    std::vector<std::string> argv = {"/usr/bin/python3", ZELTO_SOURCE_DIR "/tests/terminal/ssh/ssh_test_server.py",
                                     ready.string(), user, password};
    argv.insert(argv.end(), listeners.begin(), listeners.end());
    m_process = std::make_unique<ChildProcess>(argv, (dir / "server.log").string());
    // The server renames its port list into place once every listener is up.
    for (int i = 0; i < 600 && !std::filesystem::exists(ready) && m_process->Running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::ifstream in(ready);
    std::string listener;
    int port;
    while (in >> listener >> port)
        m_ports[listener] = static_cast<uint16_t>(port);
}

uint16_t AsyncSshServer::Port(const std::string& listener) const
{
    auto it = m_ports.find(listener);
    return it == m_ports.end() ? 0 : it->second;
}

std::string AsyncSshServer::Log() const
{
    std::ifstream in(m_dir / "server.log");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace zelto::test
