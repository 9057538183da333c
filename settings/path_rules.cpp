#include "settings/path_rules.h"

#include <cerrno>
#include <sys/stat.h>

#include "platform/big5.h"

namespace {

// Calls each(offset, length) for every character of text; length 2 for a
// double-byte character.
template <typename Each>
void ForEachChar(std::string_view text, Each each)
{
    for (size_t i = 0; i < text.size();) {
        const size_t length = i + 1 < text.size() && platform::IsBig5LeadByte(uint8_t(text[i]))
                                      && platform::IsBig5TrailByte(uint8_t(text[i + 1]))
                                  ? 2
                                  : 1;
        each(i, length);
        i += length;
    }
}

bool IsEdgeBlank(char c) { return c == '\t' || c == ' ' || c == '.'; }

// The last character of text starts at this offset.
size_t LastCharOffset(std::string_view text)
{
    size_t last = 0;
    ForEachChar(text, [&](size_t offset, size_t) { last = offset; });
    return last;
}

bool MakeFolder(const std::string& utf8)
{
    if (::mkdir(utf8.c_str(), 0777) != 0 && errno != EEXIST)
        return false;
    struct stat info {};
    return ::stat(utf8.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace

std::string ReplaceForbiddenChars(std::string_view name, std::string_view replacement)
{
    std::string result;
    ForEachChar(name, [&](size_t offset, size_t length) {
        if (length == 1 && kForbiddenNameChars.find(name[offset]) != std::string_view::npos)
            result += replacement;
        else
            result += name.substr(offset, length);
    });
    return result;
}

bool HasNoForbiddenChars(std::string_view name)
{
    bool clean = true;
    ForEachChar(name, [&](size_t offset, size_t length) {
        if (length == 1 && kForbiddenNameChars.find(name[offset]) != std::string_view::npos)
            clean = false;
    });
    return clean;
}

bool IsValidFolderName(std::string_view name)
{
    if (name.empty() || IsEdgeBlank(name.front()))
        return false;
    const size_t last = LastCharOffset(name);
    if (last + 1 == name.size() && IsEdgeBlank(name.back()))
        return false;
    constexpr std::string_view kForbidden = "\"*/:<>?\\|";
    bool valid = true;
    ForEachChar(name, [&](size_t offset, size_t length) {
        if (length == 1 && kForbidden.find(name[offset]) != std::string_view::npos)
            valid = false;
    });
    return valid;
}

std::string AppendPathComponent(std::string_view path, std::string_view name)
{
    std::string result(path);
    if (result != "/")
        result += '/';
    result += name;
    return result;
}

bool FolderExists(std::string_view path)
{
    struct stat info {};
    return ::stat(platform::Big5ToUtf8(path).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

int ValidateOrCreatePath(std::string_view path, bool checkOnly)
{
    if (path.empty() || path.front() != '/')
        return kPathInvalid;
    if (path == "/")
        return checkOnly || FolderExists(path) ? kPathFine : kPathCannotCreate;
    // "/" is never a trail byte of a double-byte character, so a byte split
    // is a character split here; "\" inside a character stays in its name.
    size_t start = 1;
    while (true) {
        const size_t slash = path.find('/', start);
        const std::string_view name = path.substr(start, slash == std::string_view::npos ? slash : slash - start);
        if (!IsValidFolderName(name))
            return kPathInvalid;
        if (slash == std::string_view::npos)
            break;
        start = slash + 1;
    }
    if (checkOnly)
        return kPathFine;
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string_view prefix = path.substr(0, slash);
        if (!MakeFolder(platform::Big5ToUtf8(prefix)))
            return kPathCannotCreate;
        if (slash == std::string_view::npos)
            return kPathFine;
    }
}
