#include "tests/support/throwaway_account.h"

#include <csignal>
#include <cstdlib>
#include <fstream>

#include <unistd.h>

namespace zelto::test {

namespace {

int Run(const std::string& command)
{
    return std::system(command.c_str());
}

void RemoveStale(const std::string& prefix)
{
    std::ifstream passwd("/etc/passwd");
    std::string line;
    while (std::getline(passwd, line)) {
        const std::string name = line.substr(0, line.find(':'));
        if (name.rfind(prefix, 0) != 0)
            continue;
        const pid_t pid = std::atoi(name.c_str() + prefix.size());
        if (pid > 0 && pid != ::getpid() && ::kill(pid, 0) != 0)
            Run("userdel " + name + " >/dev/null 2>&1");
    }
}

} // namespace

ThrowawayAccount::ThrowawayAccount(const std::string& prefix, const std::filesystem::path& home,
                                   const std::string& password)
    : m_name(prefix + std::to_string(::getpid()))
{
    RemoveStale(prefix);
    std::filesystem::create_directories(home);
    m_ok = Run("useradd -M -d " + home.string() + " -s /bin/sh " + m_name + " >/dev/null 2>&1") == 0
           && Run("echo '" + m_name + ":" + password + "' | chpasswd") == 0
           && Run("chown " + m_name + " " + home.string()) == 0;
}

ThrowawayAccount::~ThrowawayAccount()
{
    Run("userdel " + m_name + " >/dev/null 2>&1");
}

} // namespace zelto::test
