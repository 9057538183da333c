#include "tests/terminal/ssh/sshd_process.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "tests/terminal/ssh/ssh_test_util.h"

namespace zelto::ssh::test {

namespace fs = std::filesystem;

SshdProcess::SshdProcess(const fs::path& dir, const std::string& macs, const std::string& allowUser) : m_dir(dir)
{
    fs::create_directories(dir);
    const std::string keygen = "ssh-keygen -q -t dsa -N '' -f " + (dir / "host_dsa").string();
    if (std::system(keygen.c_str()) != 0)
        return;
    m_port = zelto::test::FreePort();
    std::ofstream config(dir / "sshd_config");
    config << "Port " << m_port << "\nListenAddress 127.0.0.1\n"
           << "HostKey " << (dir / "host_dsa").string() << "\n"
           << "HostKeyAlgorithms ssh-dss\nKexAlgorithms diffie-hellman-group1-sha1\n"
           << "Ciphers 3des-cbc\nMACs " << macs << "\n"
           << "PasswordAuthentication yes\nKbdInteractiveAuthentication no\nPubkeyAuthentication no\n"
           << "UsePAM no\nPermitRootLogin no\nStrictModes no\nAuthorizedKeysFile none\n"
           << "PidFile " << (dir / "sshd.pid").string() << "\n"
           << "ClientAliveInterval 1\nClientAliveCountMax 3\nLogLevel VERBOSE\n";
    if (!allowUser.empty())
        config << "AllowUsers " << allowUser << "\n";
    config.close();
    // Privilege separation needs its empty directory when sshd runs as root.
    if (::geteuid() == 0)
        fs::create_directories("/run/sshd");
    m_process = std::make_unique<zelto::test::ChildProcess>(
        std::vector<std::string>{kSshd, "-D", "-e", "-f", (dir / "sshd_config").string()}, (dir / "sshd.log").string());
    m_up = zelto::test::WaitForPort(m_port);
}

std::string SshdProcess::Log() const
{
    std::ifstream in(m_dir / "sshd.log");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string SshdProcess::Fingerprint() const
{
    std::string out = RunFilter("ssh-keygen -l -E sha256 -f " + (m_dir / "host_dsa.pub").string(), "");
    std::istringstream fields(out);
    std::string bits, fingerprint;
    fields >> bits >> fingerprint;
    return fingerprint;
}

} // namespace zelto::ssh::test
