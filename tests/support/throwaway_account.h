#pragma once
// A local account that exists for the life of the object, for tests whose
// peer logs in with a system password (sshd, a SOCKS proxy). Needs root.
#include <filesystem>
#include <string>

namespace zelto::test {

class ThrowawayAccount {
public:
    // The name is prefix and this process's id; accounts of the prefix left
    // by an earlier run that was killed are removed first.
    ThrowawayAccount(const std::string& prefix, const std::filesystem::path& home, const std::string& password);
    ~ThrowawayAccount();
    ThrowawayAccount(const ThrowawayAccount&) = delete;
    ThrowawayAccount& operator=(const ThrowawayAccount&) = delete;

    bool Ok() const { return m_ok; }
    const std::string& Name() const { return m_name; }

private:
    std::string m_name;
    bool m_ok = false;
};

} // namespace zelto::test
