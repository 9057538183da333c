#include "platform/sound.h"

#include "platform/path_list.h"
#include "platform/process.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <unistd.h>
#include <utility>
#include <vector>

namespace platform {

namespace {

namespace fs = std::filesystem;

std::mutex g_providerMutex;
std::shared_ptr<SoundProvider> g_provider;

std::mutex g_playerMutex;
std::unique_ptr<StoppableProcess> g_player; // the player started last

std::vector<std::string> SplitList(const char* list, const std::string& fallback)
{
    return SplitPathList(list && *list ? list : fallback, ':');
}

std::string FindProgramOnPath(const std::string& name)
{
    for (const auto& dir : SplitList(std::getenv("PATH"), "/usr/local/bin:/usr/bin:/bin")) {
        fs::path candidate = fs::path(dir) / name;
        std::error_code ec;
        if (fs::is_regular_file(candidate, ec) && ::access(candidate.c_str(), X_OK) == 0)
            return candidate.string();
    }
    return {};
}

std::string FindSoundPlayer()
{
    for (const char* name : {"paplay", "aplay"}) {
        std::string found = FindProgramOnPath(name);
        if (!found.empty())
            return found;
    }
    return {};
}

bool IsReadableFile(const std::string& path)
{
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec) && ::access(path.c_str(), R_OK) == 0;
}

class DefaultSound : public SoundProvider {
public:
    void Beep(BeepKind kind) override
    {
        std::string file = FindBeepSoundFile(kind);
        if (!file.empty())
            StartSoundPlayer(file);
    }
    bool PlayFileAsync(const std::string& path) override { return StartSoundPlayer(path); }
};

std::shared_ptr<SoundProvider> CurrentProvider()
{
    static const auto fallback = std::make_shared<DefaultSound>();
    std::lock_guard lock(g_providerMutex);
    return g_provider ? g_provider : fallback;
}

} // namespace

void Beep(BeepKind kind)
{
    CurrentProvider()->Beep(kind);
}

bool PlaySoundFileAsync(const std::string& path)
{
    return CurrentProvider()->PlayFileAsync(path);
}

std::shared_ptr<SoundProvider> SetSoundProvider(std::shared_ptr<SoundProvider> provider)
{
    std::lock_guard lock(g_providerMutex);
    return std::exchange(g_provider, std::move(provider));
}

bool StartSoundPlayer(const std::string& path)
{
    if (!IsReadableFile(path))
        return false;
    std::string player = FindSoundPlayer();
    if (player.empty())
        return false;
    // An absolute path, so that a file name beginning with "-" is never read as an option.
    std::error_code ec;
    std::string file = fs::absolute(path, ec).string();
    if (ec)
        return false;
    std::lock_guard lock(g_playerMutex);
    g_player.reset();
    g_player = StartStoppableProcess({player, file});
    return g_player != nullptr;
}

void StopSoundPlayer()
{
    std::lock_guard lock(g_playerMutex);
    g_player.reset();
}

std::string FindBeepSoundFile(BeepKind kind)
{
    const char* name = "bell";
    switch (kind) {
    case BeepKind::Simple:
        break;
    case BeepKind::Default:
        name = "message";
        break;
    case BeepKind::Asterisk:
        name = "dialog-information";
        break;
    case BeepKind::Exclamation:
        name = "dialog-warning";
        break;
    case BeepKind::Hand:
        name = "dialog-error";
        break;
    case BeepKind::Question:
        name = "dialog-question";
        break;
    }
    std::vector<std::string> dirs;
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome && *dataHome)
        dirs.push_back(dataHome);
    else if (const char* home = std::getenv("HOME"); home && *home)
        dirs.push_back(std::string(home) + "/.local/share");
    for (auto& dir : SplitList(std::getenv("XDG_DATA_DIRS"), "/usr/local/share:/usr/share"))
        dirs.push_back(std::move(dir));

    for (const char* wanted : {name, "bell"}) {
        for (const auto& dir : dirs) {
            for (const char* ext : {".oga", ".ogg", ".wav"}) {
                std::string file = dir + "/sounds/freedesktop/stereo/" + wanted + ext;
                if (IsReadableFile(file))
                    return file;
            }
        }
    }
    return {};
}

} // namespace platform
