#include "platform/atomic_file.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {
namespace {

constexpr const char* kTemporaryInfix = ".tmp-";

bool WriteAll(int fd, std::string_view data)
{
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

void SyncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

void SetError(std::string* error, const std::string& what)
{
    if (error)
        *error = what + ": " + std::strerror(errno);
}

// A filled and synced temporary file next to path; its name in *tempPath.
bool WriteTemporary(const std::string& path, std::string_view contents, mode_t mode, std::string* tempPath,
                    std::string* error)
{
    std::string pattern = path + kTemporaryInfix + "XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        SetError(error, "cannot create a temporary file beside " + path);
        return false;
    }
    *tempPath = name.data();
    bool ok = ::fchmod(fd, mode) == 0 && WriteAll(fd, contents) && ::fsync(fd) == 0;
    if (!ok)
        SetError(error, "cannot write " + *tempPath);
    if (::close(fd) != 0 && ok) {
        SetError(error, "cannot write " + *tempPath);
        ok = false;
    }
    if (!ok)
        ::unlink(tempPath->c_str());
    return ok;
}

} // namespace

FileRead ReadWholeFile(const std::string& path, std::string* contents)
{
    contents->clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT || errno == ENOTDIR ? FileRead::Missing : FileRead::Failed;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ::close(fd);
            return FileRead::Failed;
        }
        if (n == 0)
            break;
        contents->append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return FileRead::Ok;
}

bool WriteFileAtomically(const std::string& path, std::string_view contents, mode_t newFileMode, std::string* error)
{
    struct stat st {};
    const mode_t mode = ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : newFileMode;
    std::string temp;
    if (!WriteTemporary(path, contents, mode, &temp, error))
        return false;
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        SetError(error, "cannot replace " + path);
        ::unlink(temp.c_str());
        return false;
    }
    SyncFolder(ParentFolder(path));
    return true;
}

void RemoveTemporaries(const std::string& path)
{
    const std::string folder = ParentFolder(path);
    const size_t slash = path.find_last_of('/');
    const std::string prefix = (slash == std::string::npos ? path : path.substr(slash + 1)) + kTemporaryInfix;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        if (std::strncmp(entry->d_name, prefix.c_str(), prefix.size()) == 0)
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
    ::closedir(dir);
}

bool CreateFileOnce(const std::string& path, std::string_view contents, mode_t mode)
{
    if (::access(path.c_str(), F_OK) == 0)
        return true;
    std::string temp;
    if (!WriteTemporary(path, contents, mode, &temp, nullptr))
        return false;
    // link() fails with EEXIST when another process got there first; its
    // file then stands.
    const bool linked = ::link(temp.c_str(), path.c_str()) == 0;
    const bool exists = linked || errno == EEXIST;
    ::unlink(temp.c_str());
    if (linked)
        SyncFolder(ParentFolder(path));
    return exists;
}

bool MakeDirectories(const std::string& path, mode_t mode)
{
    if (path.empty())
        return false;
    for (size_t pos = 1; pos <= path.size(); ++pos) {
        if (pos != path.size() && path[pos] != '/')
            continue;
        const std::string part = path.substr(0, pos);
        if (::mkdir(part.c_str(), mode) != 0 && errno != EEXIST)
            return false;
    }
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string DamagedCopyName(const std::string& path)
{
    const std::time_t now = std::time(nullptr);
    std::tm tm {};
    localtime_r(&now, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    const std::string base = path + ".damaged-" + stamp;
    std::string target = base;
    for (int n = 2; ::access(target.c_str(), F_OK) == 0; ++n)
        target = base + "-" + std::to_string(n);
    return target;
}

std::string ParentFolder(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

} // namespace platform
