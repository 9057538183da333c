#include "platform/modem_devices.h"

#include "platform/folders.h"
#include "platform/ini_file.h"

#include <algorithm>
#include <fcntl.h>
#include <glob.h>
#include <unistd.h>

namespace platform {
namespace {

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

std::vector<std::string> ExtraPaths()
{
    std::vector<std::string> paths;
    const auto file = IniFile::Load(ModemDevicesSettingPath());
    if (!file)
        return paths;
    const std::string list = file->Get("Modems", "Extra").value_or("");
    size_t start = 0;
    while (start <= list.size()) {
        size_t end = list.find(';', start);
        if (end == std::string::npos)
            end = list.size();
        std::string path = list.substr(start, end - start);
        while (!path.empty() && path.back() == ' ')
            path.pop_back();
        path.erase(0, path.find_first_not_of(' '));
        if (!path.empty() && path.front() == '/')
            paths.push_back(path);
        start = end + 1;
    }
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
    std::vector<std::string> paths;
    for (const char* pattern : {"/dev/ttyS*", "/dev/ttyUSB*", "/dev/ttyACM*"}) {
        for (auto& path : Glob(pattern))
            paths.push_back(std::move(path));
    }
    for (auto& path : ExtraPaths()) {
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
