#include "tests/shell/ui/web_host.h"

#include <QDeadlineTimer>
#include <QThread>
#include <fstream>

namespace zelto::test {

WebHost::WebHost(const std::filesystem::path& folder)
{
    const std::filesystem::path portFile = folder / "web_host.port";
    m_pProcess = std::make_unique<ChildProcess>(
        std::vector<std::string>{"/usr/bin/python3", ZELTO_FIXTURES_DIR "/web/web_host.py", portFile.string()},
        (folder / "web_host.log").string());
    // The file appears whole (written beside and renamed) once it listens.
    QDeadlineTimer deadline(20000);
    while (!std::filesystem::exists(portFile) && !deadline.hasExpired() && m_pProcess->Running())
        QThread::msleep(20);
    std::ifstream in(portFile);
    in >> m_nPort;
}

std::string WebHost::Url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(m_nPort) + path;
}

BbsHost::BbsHost(const std::filesystem::path& folder) : m_nPort(FreePort())
{
    const int control = FreePort();
    std::filesystem::create_directories(folder / "bbs");
    m_pProcess = std::make_unique<ChildProcess>(
        std::vector<std::string>{"/usr/bin/python3", ZELTO_FIXTURES_DIR "/termview/bbs_host.py",
                                 std::to_string(m_nPort), std::to_string(control), (folder / "bbs").string()},
        (folder / "bbs_host.log").string());
    // Only the control port is probed, so that no probe counts as a client.
    m_bReady = WaitForPort(control);
}

} // namespace zelto::test
