#include "tests/support/temp_home.h"

#include "tests/support/environment.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace zelto::test {

TempHome::TempHome()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "zelto-test-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data()))
        throw std::runtime_error("mkdtemp failed");
    m_root = buffer.data();

    const std::map<std::string, std::filesystem::path> vars = {
        {"HOME", m_root / "home"},
        {"XDG_CONFIG_HOME", ConfigHome()},
        {"XDG_DATA_HOME", DataHome()},
        {"XDG_CACHE_HOME", m_root / "cache"},
        {"XDG_RUNTIME_DIR", RuntimeDir()},
    };
    for (const auto& [name, path] : vars) {
        const char* old = std::getenv(name.c_str());
        m_saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
        std::filesystem::create_directories(path);
        ::chmod(path.c_str(), 0700);
        SetEnv(name.c_str(), path.c_str());
    }
}

TempHome::~TempHome()
{
    for (const auto& [name, value] : m_saved) {
        if (value)
            SetEnv(name.c_str(), value->c_str());
        else
            UnsetEnv(name.c_str());
    }
    std::error_code ignored;
    std::filesystem::remove_all(m_root, ignored);
}

} // namespace zelto::test
