#pragma once
// Debian's sshd on a free port of 127.0.0.1, configured for the old
// algorithms this client speaks: diffie-hellman-group1-sha1, an ssh-dss host
// key, 3des-cbc and the MACs given. Password logins go to allowUser only.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "tests/support/child_process.h"

namespace zelto::ssh::test {

class SshdProcess {
public:
    static constexpr const char* kSshd = "/usr/sbin/sshd";

    SshdProcess(const std::filesystem::path& dir, const std::string& macs, const std::string& allowUser);

    bool Up() const { return m_up; }
    uint16_t Port() const { return static_cast<uint16_t>(m_port); }
    std::string Log() const;
    // OpenSSH's own fingerprint of its host key.
    std::string Fingerprint() const;

private:
    std::filesystem::path m_dir;
    int m_port = 0;
    bool m_up = false;
    std::unique_ptr<zelto::test::ChildProcess> m_process;
};

} // namespace zelto::ssh::test
