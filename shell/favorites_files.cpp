#include "shell/favorites_files.h"

#include "platform/big5.h"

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
