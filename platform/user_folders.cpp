#include "platform/user_folders.h"

#include <cstdlib>

namespace platform {
namespace {

// An XDG base folder: the variable when it holds an absolute path, else the
// fallback under HOME.
std::string XdgFolder(const char* variable, const char* fallback)
{
    const char* value = std::getenv(variable);
    if (value && value[0] == '/')
        return WithSlash(value);
    const char* home = std::getenv("HOME");
    return WithSlash(std::string(home ? home : "") + fallback);
}

} // namespace

std::string WithSlash(std::string path)
{
    if (path.empty() || path.back() != '/')
        path += '/';
    return path;
}

std::string UserConfigFolder() { return XdgFolder("XDG_CONFIG_HOME", "/.config") + "zelto/"; }

std::string UserDataFolder() { return XdgFolder("XDG_DATA_HOME", "/.local/share") + "zelto/"; }

} // namespace platform
