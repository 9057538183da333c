#include "terminal/editor_message_file.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/big5.h"

namespace {

std::string PrivateFolderBase()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime)
        return runtime;
    const char* temp = std::getenv("TMPDIR");
    return temp && *temp ? temp : "/tmp";
}

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

} // namespace

std::string CEditorMessageFile::Create(std::string* error)
{
    std::string pattern = PrivateFolderBase() + "/zelto-msg-XXXXXX";
    // mkdtemp makes the folder 0700 with a name nobody could guess.
    if (!::mkdtemp(pattern.data())) {
        if (error)
            *error = std::strerror(errno);
        return {};
    }
    const std::string path = pattern + "/" + kFileName;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (error)
            *error = std::strerror(errno);
        ::rmdir(pattern.c_str());
        return {};
    }
    ::close(fd);
    return path;
}

bool CEditorMessageFile::ReadSends(const std::string& path, std::vector<std::string>* sends)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    std::string text;
    char buffer[65536];
    ssize_t got;
    while ((got = ::read(fd, buffer, sizeof buffer)) > 0)
        text.append(buffer, size_t(got));
    ::close(fd);
    if (got < 0)
        return false;
    *sends = LinesToSend(text);
    return true;
}

void CEditorMessageFile::Remove(const std::string& path)
{
    if (path.empty())
        return;
    ::unlink(path.c_str());
    const std::string folder = FolderOf(path);
    if (!folder.empty())
        ::rmdir(folder.c_str());
}

std::vector<std::string> CEditorMessageFile::LinesToSend(std::string_view text)
{
    // A Big5 text is rarely valid UTF-8 (its trail bytes 0x40-0x7E are no
    // continuation bytes), while short UTF-8 texts can pass as Big5; so
    // UTF-8 is recognised first.
    const std::string bytes = IsNonAsciiUtf8(text) ? platform::Utf8ToBig5(text) : std::string(text);
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        const size_t next = end == std::string::npos ? bytes.size() : end + 1;
        if (end == std::string::npos)
            end = bytes.size();
        size_t stop = end;
        if (stop > start && bytes[stop - 1] == '\r')
            --stop;
        lines.push_back(bytes.substr(start, stop - start) + "\r\n");
        start = next;
    }
    return lines;
}

bool CEditorMessageFile::IsNonAsciiUtf8(std::string_view text)
{
    bool nonAscii = false;
    for (size_t i = 0; i < text.size();) {
        size_t used = 0;
        if (!platform::DecodeUtf8(text.substr(i), &used))
            return false;
        nonAscii = nonAscii || used > 1;
        i += used;
    }
    return nonAscii;
}
