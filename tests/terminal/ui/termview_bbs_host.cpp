#include "tests/terminal/ui/termview_bbs_host.h"

#include <arpa/inet.h>
#include <chrono>
#include <fstream>
#include <iterator>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

#include "platform/registry.h"
#include "platform/registry_key.h"
#include "terminal/term_settings.h"

namespace zelto::test {

namespace {

std::filesystem::path MakeLogDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "termview-host-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    const char* made = ::mkdtemp(buffer.data());
    return made ? std::filesystem::path(made) : std::filesystem::path();
}

} // namespace

TermviewBbsHost::TermviewBbsHost()
    : m_logDir(MakeLogDir())
    , m_nPort(FreePort())
    , m_nControlPort(FreePort())
{
    if (m_logDir.empty())
        return;
    m_pProcess = std::make_unique<ChildProcess>(
        std::vector<std::string>{"/usr/bin/python3", ZELTO_FIXTURES_DIR "/termview/bbs_host.py",
                                 std::to_string(m_nPort), std::to_string(m_nControlPort), m_logDir.string()},
        (m_logDir / "host.log").string());
    // Only the control port is probed, so that no probe counts as a client.
    m_bReady = WaitForPort(m_nControlPort);
}

TermviewBbsHost::~TermviewBbsHost()
{
    m_pProcess.reset();
    std::error_code ignored;
    if (!m_logDir.empty())
        std::filesystem::remove_all(m_logDir, ignored);
}

std::string TermviewBbsHost::Received(int connection) const
{
    std::ifstream in(m_logDir / ("conn-" + std::to_string(connection) + ".bin"),
                     std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int TermviewBbsHost::Connections() const
{
    const std::string answer = Command("count");
    return answer.empty() ? -1 : std::stoi(answer);
}

void TermviewBbsHost::CloseClients(int through) const
{
    Command("close " + std::to_string(through));
}

std::string TermviewBbsHost::Command(const std::string& line) const
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return {};
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(m_nControlPort));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string answer;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) {
        const std::string request = line + "\n";
        if (::send(fd, request.data(), request.size(), 0) == static_cast<ssize_t>(request.size())) {
            char c = 0;
            while (::recv(fd, &c, 1, 0) == 1 && c != '\n')
                answer.push_back(c);
        }
    }
    ::close(fd);
    return answer;
}

bool LoadStoredTermSettings()
{
    if (!g_TermRegKey.Create(platform::HKEY_CURRENT_USER, "Software\\Zelto\\Termix"))
        return false;
    g_TermSettings.SetRegistryKey(&g_TermRegKey);
    g_TermSettings.LoadAll();
    return true;
}

std::string ExpectedNegotiationReply()
{
    const std::vector<int> bytes = {
        255, 251, 24,                                                  // WILL TTYPE
        255, 251, 31,                                                  // WILL NAWS
        255, 250, 31, 0, 80, 0, 24, 255, 240,                          // 80 x 24
        255, 250, 31, 0, 80, 0, 24, 255, 240,                          // the configured size
        255, 253, 1,                                                   // DO ECHO
        255, 253, 3,                                                   // DO SGA
        255, 250, 24, 0, 'v', 't', '1', '0', '0', 255, 240,            // TTYPE IS vt100
    };
    std::string out;
    for (int b : bytes)
        out.push_back(static_cast<char>(b));
    return out;
}

} // namespace zelto::test
