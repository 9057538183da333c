#include "shell/favorites_files.h"

#include "platform/atomic_file.h"
#include "platform/big5.h"
#include "shell/shell_helpers.h"

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool IsOnePathComponent(std::string_view name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    return platform::Big5FindChar(name, '/') == std::string_view::npos
        && platform::Big5FindChar(name, '\\') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

bool MoveNoReplace(const std::string& from, const std::string& to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without the flag: check first; the gap is the user's own.
    struct stat st {};
    if (::lstat(to.c_str(), &st) == 0)
        return false;
    return ::rename(from.c_str(), to.c_str()) == 0;
}

bool DeleteFolderTree(const std::string& folderIn)
{
    std::string folder = folderIn;
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    struct stat self {};
    if (::lstat(folder.c_str(), &self) != 0)
        return false;
    if (!S_ISDIR(self.st_mode))
        return ::unlink(folder.c_str()) == 0;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* d = ::readdir(dir)) {
            const std::string name = d->d_name;
            if (name == "." || name == "..")
                continue;
            const std::string path = folder + "/" + name;
            struct stat st {};
            if (::lstat(path.c_str(), &st) != 0)
                continue;
            if (S_ISDIR(st.st_mode))
                DeleteFolderTree(path);
            else if (name[0] != '.')
                ::unlink(path.c_str());
        }
        ::closedir(dir);
    }
    return ::rmdir(folder.c_str()) == 0;
}

namespace {

bool HasEntry(const std::string& folder, const std::string& fileName, bool isFolder)
{
    bool found = false;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* d = ::readdir(dir)) {
            const std::string_view name = d->d_name;
            if (name.size() != fileName.size() || StrNCmpNoCase(name, fileName, name.size()) != 0)
                continue;
            struct stat st {};
            if (::lstat((folder + "/" + std::string(name)).c_str(), &st) == 0 && S_ISDIR(st.st_mode) == isFolder) {
                found = true;
                break;
            }
        }
        ::closedir(dir);
    }
    return found;
}

bool CopyFile(const std::string& from, const std::string& to)
{
    std::string contents;
    return platform::ReadWholeFile(from, &contents) == platform::FileRead::Ok
        && platform::WriteFileAtomically(to, contents);
}

} // namespace

std::string FreeFavoriteName(const std::string& folder, const std::string& name, bool isFolder,
                             const std::string& ext)
{
    static const std::string kPrefix = "複製-";
    std::string free = name;
    while (HasEntry(folder, free + ext, isFolder))
        free = kPrefix + free;
    return free;
}

bool CopyFolder(const std::string& fromIn, const std::string& toIn)
{
    const std::string from = fromIn.back() == '/' ? fromIn : fromIn + "/";
    const std::string to = toIn.back() == '/' ? toIn : toIn + "/";
    if (::mkdir(to.c_str(), 0755) != 0 && errno != EEXIST)
        return false;
    DIR* dir = ::opendir(from.c_str());
    if (!dir)
        return false;
    bool ok = true;
    while (const dirent* d = ::readdir(dir)) {
        const std::string name = d->d_name;
        if (name.empty() || name[0] == '.')
            continue;
        struct stat st {};
        if (::lstat((from + name).c_str(), &st) != 0 || S_ISLNK(st.st_mode))
            continue;
        if (S_ISDIR(st.st_mode))
            ok = CopyFolder(from + name, to + name) && ok;
        else if (S_ISREG(st.st_mode) && name.size() > 4 && StrNCmpNoCase(name.substr(name.size() - 4), ".url", 4) == 0)
            ok = CopyFile(from + name, to + name) && ok;
    }
    ::closedir(dir);
    return ok;
}
