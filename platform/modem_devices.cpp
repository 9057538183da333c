#include "platform/modem_devices.h"

#include "platform/folders.h"
#include "platform/ini_file.h"
#include "platform/path_list.h"

#include <algorithm>
#include <fcntl.h>
#include <glob.h>
#include <unistd.h>

namespace platform {
namespace {

constexpr const char* kDefaultModemPatterns = "/dev/ttyS*;/dev/ttyUSB*;/dev/ttyACM*";

std::vector<std::string> Glob(const char* pattern)
{
    std::vector<std::string> paths;
    glob_t found{};
    if (::glob(pattern, 0, nullptr, &found) == 0) {
        for (size_t i = 0; i < found.gl_pathc; ++i)
            paths.emplace_back(found.gl_pathv[i]);
    }
    ::globfree(&found);
    return paths;
}

// A ";"-separated list of absolute paths or patterns.
std::vector<std::string> AbsolutePaths(const std::string& list)
{
    std::vector<std::string> paths = SplitPathList(list, ';');
    std::erase_if(paths, [](const std::string& path) { return path.front() != '/'; });
    return paths;
}

} // namespace

std::string ModemDevicesSettingPath() { return UserConfigFolder() + "dialup/devices.ini"; }

bool CanOpenModem(const std::string& path)
{
    // Non-blocking, so a modem without carrier does not hold the open.
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool terminal = ::isatty(fd) == 1;
    ::close(fd);
    return terminal;
}

std::vector<DialDevice> ModemDevices()
{
    const auto file = IniFile::Load(ModemDevicesSettingPath());
    const auto setting = [&](const char* key, const char* fallback) {
        return AbsolutePaths(file ? file->Get("Modems", key).value_or(fallback) : fallback);
    };
    std::vector<std::string> paths;
    for (const auto& pattern : setting("Scan", kDefaultModemPatterns)) {
        for (auto& path : Glob(pattern.c_str()))
            paths.push_back(std::move(path));
    }
    for (auto& path : setting("Extra", "")) {
        if (std::find(paths.begin(), paths.end(), path) == paths.end())
            paths.push_back(std::move(path));
    }
    std::vector<DialDevice> devices;
    for (const auto& path : paths) {
        if (CanOpenModem(path))
            devices.push_back({path, "modem"});
    }
    return devices;
}

} // namespace platform
