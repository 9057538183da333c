#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace zelto::test {

// Gives a test its own HOME and XDG folders for its lifetime, and puts the
// previous environment back afterwards.
class TempHome {
public:
    TempHome();
    ~TempHome();
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    const std::filesystem::path& Root() const { return m_root; }
    std::filesystem::path ConfigHome() const { return m_root / "config"; }
    std::filesystem::path DataHome() const { return m_root / "data"; }
    std::filesystem::path RuntimeDir() const { return m_root / "runtime"; }

private:
    std::filesystem::path m_root;
    std::map<std::string, std::optional<std::string>> m_saved;
};

} // namespace zelto::test
