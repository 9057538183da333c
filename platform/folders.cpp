#include "platform/folders.h"

#include "platform/atomic_file.h"
#include "platform/registry.h"

#include <cstdlib>
#include <unistd.h>
#include <vector>

namespace platform {
namespace {

// A REG_SZ or REG_EXPAND_SZ value without its terminating NUL; empty when
// missing or of another type.
std::string ReadText(HKEY key, std::string_view name)
{
    uint32_t type = 0;
    uint32_t size = 0;
    if (RegQueryValueEx(key, name, &type, nullptr, &size) != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ))
        return {};
    std::vector<uint8_t> data(size);
    if (RegQueryValueEx(key, name, &type, data.data(), &size) != ERROR_SUCCESS)
        return {};
    std::string text(data.begin(), data.begin() + size);
    const size_t nul = text.find('\0');
    if (nul != std::string::npos)
        text.resize(nul);
    return text;
}

std::string ReadRegistryText(HKEY root, std::string_view subKey, std::string_view name, bool* keyOpened)
{
    HKEY key = nullptr;
    *keyOpened = RegOpenKeyEx(root, subKey, &key) == ERROR_SUCCESS;
    if (!*keyOpened)
        return {};
    std::string text = ReadText(key, name);
    RegCloseKey(key);
    return text;
}

bool CanWrite(const std::string& path)
{
    if (::access(path.c_str(), F_OK) == 0)
        return ::access(path.c_str(), W_OK) == 0;
    return ::access(ParentFolder(path).c_str(), W_OK) == 0;
}

std::string UserInstallCopy(std::string_view name) { return UserDataFolder() + "install/" + std::string(name); }

} // namespace

std::string ProgramFolder()
{
    std::vector<char> buffer(4096);
    const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (n <= 0 || static_cast<size_t>(n) >= buffer.size())
        return "./";
    const std::string path(buffer.data(), static_cast<size_t>(n));
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return "./";
    return path.substr(0, slash + 1);
}

std::string InstallFolder()
{
    bool opened = false;
    const std::string stored = ReadRegistryText(HKEY_LOCAL_MACHINE, "Software\\Zelto", "Path", &opened);
    if (!stored.empty())
        return WithSlash(stored);
    const std::string program = ProgramFolder();
    if (program != "./") {
        // Stored the way the companion programs expect it: no trailing "/".
        const std::string value = program.size() > 1 ? program.substr(0, program.size() - 1) : program;
        HKEY key = nullptr;
        if (RegCreateKeyEx(HKEY_LOCAL_MACHINE, "Software\\Zelto", &key) == ERROR_SUCCESS) {
            RegSetValueEx(key, "Path", REG_SZ, reinterpret_cast<const uint8_t*>(value.c_str()),
                          static_cast<uint32_t>(value.size() + 1));
            RegCloseKey(key);
        }
    }
    return program;
}

std::string FavoritesFolder()
{
    static constexpr std::string_view kShellFolders = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
    bool opened = false;
    std::string value = ReadRegistryText(HKEY_CURRENT_USER, kShellFolders, "Favorites", &opened);
    if (!opened)
        value = ReadRegistryText(HKEY_USERS, ".DEFAULT\\" + std::string(kShellFolders), "Favorites", &opened);
    if (value.empty())
        return {};
    const std::string folder = WithSlash(ExpandEnvironmentStrings(value));
    MakeDirectories(folder.substr(0, folder.size() - 1), 0700);
    return folder;
}

std::string DataFolder()
{
    const std::string favorites = FavoritesFolder();
    if (favorites.empty())
        return {};
    const std::string parent = ParentFolder(favorites.substr(0, favorites.size() - 1));
    return WithSlash(parent);
}

std::string InstallFileForWrite(std::string_view name)
{
    const std::string copy = UserInstallCopy(name);
    if (::access(copy.c_str(), F_OK) == 0)
        return copy;
    const std::string original = InstallFolder() + std::string(name);
    if (CanWrite(original))
        return original;
    if (!MakeDirectories(ParentFolder(copy), 0700))
        return {};
    std::string contents;
    if (ReadWholeFile(original, &contents) == FileRead::Ok && !WriteFileAtomically(copy, contents))
        return {};
    return copy;
}

std::string InstallFileForRead(std::string_view name)
{
    const std::string copy = UserInstallCopy(name);
    if (::access(copy.c_str(), F_OK) == 0)
        return copy;
    return InstallFolder() + std::string(name);
}

std::string ExpandEnvironmentStrings(std::string_view text)
{
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        const size_t open = text.find('%', i);
        if (open == std::string_view::npos) {
            out.append(text.substr(i));
            break;
        }
        out.append(text.substr(i, open - i));
        const size_t close = text.find('%', open + 1);
        if (close == std::string_view::npos) {
            out.append(text.substr(open));
            break;
        }
        const std::string name(text.substr(open + 1, close - open - 1));
        const char* value = name.empty() ? nullptr : std::getenv(name.c_str());
        if (value) {
            out += value;
            i = close + 1;
        } else {
            // Unknown: keep the first "%" and look again from the second.
            out.append(text.substr(open, close - open));
            i = close;
        }
    }
    return out;
}

} // namespace platform
