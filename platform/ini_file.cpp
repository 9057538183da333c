#include "platform/ini_file.h"

#include "platform/atomic_file.h"
#include "platform/big5.h"
#include "platform/lock_wait.h"

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <functional>

namespace platform {

struct IniFile::Line {
    enum Kind { kOther, kSection, kKey };
    Kind kind = kOther;
    size_t begin = 0;        // first byte of the line
    size_t end = 0;          // end of its text, before "\r\n" or "\n"
    size_t next = 0;         // first byte of the next line
    size_t nameBegin = 0;    // the key's or section's name, blanks dropped
    size_t nameEnd = 0;
    std::string_view value;  // a key's value, blanks dropped
    bool blank = false;
};

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string_view Unquote(std::string_view value)
{
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

bool HasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

bool SameName(std::string_view a, std::string_view b) { return Big5CompareNoCase(a, b) == 0; }

bool Contains(const std::vector<std::string>& names, std::string_view name)
{
    return std::any_of(names.begin(), names.end(), [&](const std::string& n) { return SameName(n, name); });
}

// One read-modify-write of the file at path under a lock that every writer
// of an ini file in that folder takes, so concurrent writers lose nothing.
// The lock is on the folder, which is never replaced, so no lock file lies
// beside the user's files. False when the lock, the read, the change or the
// write fails.
bool Update(const std::string& path, const std::function<bool(IniFile&)>& change)
{
    FileLock lock(ParentFolder(path), O_RDONLY | O_DIRECTORY);
    if (!lock.Held())
        return false;
    RemoveTemporaries(path);
    auto file = IniFile::Load(path);
    if (!file)
        return false;
    const std::string before = file->Text();
    if (!change(*file))
        return false;
    return file->Text() == before || file->Save(path);
}

} // namespace

std::vector<IniFile::Line> IniFile::Scan() const
{
    std::vector<Line> lines;
    const std::string_view text = m_text;
    size_t pos = 0;
    while (pos < text.size()) {
        Line line;
        line.begin = pos;
        const size_t nl = text.find('\n', pos);
        line.next = nl == std::string_view::npos ? text.size() : nl + 1;
        line.end = nl == std::string_view::npos ? text.size() : nl;
        if (line.end > line.begin && text[line.end - 1] == '\r')
            --line.end;
        pos = line.next;

        std::string_view body = text.substr(line.begin, line.end - line.begin);
        const std::string_view trimmed = Trim(body);
        const size_t offset = line.begin + static_cast<size_t>(trimmed.data() - body.data());
        line.blank = trimmed.empty();
        if (trimmed.empty() || trimmed.front() == ';') {
            lines.push_back(line);
            continue;
        }
        if (trimmed.front() == '[') {
            // "]" can be the trail byte of a Big5 character.
            const size_t close = Big5FindChar(trimmed, ']', 1);
            const std::string_view raw = trimmed.substr(1, close == std::string_view::npos ? std::string_view::npos
                                                                                           : close - 1);
            const std::string_view name = Trim(raw);
            line.kind = Line::kSection;
            line.nameBegin = offset + 1 + static_cast<size_t>(name.data() - raw.data());
            line.nameEnd = line.nameBegin + name.size();
            lines.push_back(line);
            continue;
        }
        const size_t eq = Big5FindChar(trimmed, '=');
        if (eq != std::string_view::npos) {
            const std::string_view name = Trim(trimmed.substr(0, eq));
            if (!name.empty()) {
                line.kind = Line::kKey;
                line.nameBegin = offset;
                line.nameEnd = offset + name.size();
                line.value = Trim(trimmed.substr(eq + 1));
            }
        }
        lines.push_back(line);
    }
    return lines;
}

std::string IniFile::LineEnd() const
{
    if (m_text.find("\r\n") != std::string::npos)
        return "\r\n";
    if (m_text.find('\n') != std::string::npos)
        return "\n";
    return "\r\n";
}

std::optional<IniFile> IniFile::Load(const std::string& path)
{
    std::string text;
    switch (ReadWholeFile(path, &text)) {
    case FileRead::Ok:
        return IniFile(std::move(text));
    case FileRead::Missing:
        return IniFile();
    case FileRead::Failed:
        break;
    }
    return std::nullopt;
}

bool IniFile::Save(const std::string& path) const { return WriteFileAtomically(path, m_text); }

std::optional<std::string> IniFile::Get(std::string_view section, std::string_view key) const
{
    bool inSection = false;
    for (const Line& line : Scan()) {
        const std::string_view name(m_text.data() + line.nameBegin, line.nameEnd - line.nameBegin);
        if (line.kind == Line::kSection)
            inSection = SameName(name, section);
        else if (inSection && line.kind == Line::kKey && SameName(name, key))
            return std::string(Unquote(line.value));
    }
    return std::nullopt;
}

std::vector<std::string> IniFile::SectionNames() const
{
    std::vector<std::string> names;
    for (const Line& line : Scan()) {
        const std::string name = m_text.substr(line.nameBegin, line.nameEnd - line.nameBegin);
        if (line.kind == Line::kSection && !Contains(names, name))
            names.push_back(name);
    }
    return names;
}

std::vector<std::string> IniFile::KeyNames(std::string_view section) const
{
    std::vector<std::string> names;
    bool inSection = false;
    for (const Line& line : Scan()) {
        const std::string name = m_text.substr(line.nameBegin, line.nameEnd - line.nameBegin);
        if (line.kind == Line::kSection)
            inSection = SameName(name, section);
        else if (inSection && line.kind == Line::kKey && !Contains(names, name))
            names.push_back(name);
    }
    return names;
}

bool IniFile::Set(std::string_view section, std::string_view key, std::string_view value)
{
    const std::string_view keyName = Trim(key);
    const std::string_view sectionName = Trim(section);
    if (HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value) || keyName.empty()
        || keyName.front() == '[' || keyName.front() == ';' || Big5FindChar(keyName, '=') != std::string_view::npos
        || Big5FindChar(std::string(sectionName) + "]", ']') != sectionName.size())
        return false;

    const std::vector<Line> lines = Scan();
    bool inSection = false;
    const Line* lastOfSection = nullptr;   // the last non-blank line of the first matching section
    bool firstSectionDone = false;
    for (const Line& line : lines) {
        const std::string_view name(m_text.data() + line.nameBegin, line.nameEnd - line.nameBegin);
        if (line.kind == Line::kSection) {
            if (inSection)
                firstSectionDone = true;
            inSection = SameName(name, sectionName);
            if (inSection && !firstSectionDone)
                lastOfSection = &line;
            continue;
        }
        if (!inSection)
            continue;
        if (line.kind == Line::kKey && SameName(name, keyName)) {
            m_text.replace(line.nameEnd, line.end - line.nameEnd, "=" + std::string(value));
            return true;
        }
        if (!line.blank && !firstSectionDone)
            lastOfSection = &line;
    }

    const std::string eol = LineEnd();
    const std::string entry = std::string(keyName) + "=" + std::string(value) + eol;
    if (lastOfSection) {
        if (m_text[lastOfSection->next - 1] != '\n')   // the file's last line, without a line end
            m_text.insert(lastOfSection->next, eol + entry.substr(0, entry.size() - eol.size()));
        else
            m_text.insert(lastOfSection->next, entry);
        return true;
    }
    if (!m_text.empty() && m_text.back() != '\n')
        m_text += eol;
    m_text += "[" + std::string(sectionName) + "]" + eol + entry;
    return true;
}

bool IniFile::DeleteKey(std::string_view section, std::string_view key)
{
    const std::vector<Line> lines = Scan();
    bool inSection = false;
    bool removed = false;
    // Back to front, so earlier offsets stay valid.
    std::vector<const Line*> doomed;
    for (const Line& line : lines) {
        const std::string_view name(m_text.data() + line.nameBegin, line.nameEnd - line.nameBegin);
        if (line.kind == Line::kSection)
            inSection = SameName(name, Trim(section));
        else if (inSection && line.kind == Line::kKey && SameName(name, Trim(key)))
            doomed.push_back(&line);
    }
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) {
        m_text.erase((*it)->begin, (*it)->next - (*it)->begin);
        removed = true;
    }
    return removed;
}

bool IniFile::DeleteSection(std::string_view section)
{
    const std::vector<Line> lines = Scan();
    std::vector<std::pair<size_t, size_t>> spans;
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        if (line.kind != Line::kSection
            || !SameName(std::string_view(m_text.data() + line.nameBegin, line.nameEnd - line.nameBegin),
                         Trim(section)))
            continue;
        size_t j = i + 1;
        while (j < lines.size() && lines[j].kind != Line::kSection)
            ++j;
        spans.emplace_back(line.begin, j < lines.size() ? lines[j].begin : m_text.size());
        i = j - 1;
    }
    for (auto it = spans.rbegin(); it != spans.rend(); ++it)
        m_text.erase(it->first, it->second - it->first);
    return !spans.empty();
}

std::string GetPrivateProfileString(std::string_view section, std::string_view key, std::string_view defaultValue,
                                    const std::string& path)
{
    if (auto file = IniFile::Load(path)) {
        if (auto value = file->Get(section, key))
            return *value;
    }
    while (!defaultValue.empty() && IsBlank(defaultValue.back()))
        defaultValue.remove_suffix(1);
    return std::string(defaultValue);
}

uint32_t GetPrivateProfileString(std::string_view section, std::string_view key, std::string_view defaultValue,
                                 char* buffer, uint32_t size, const std::string& path)
{
    if (!buffer || size == 0)
        return 0;
    const std::string value = GetPrivateProfileString(section, key, defaultValue, path);
    const size_t n = std::min<size_t>(value.size(), size - 1);
    std::memcpy(buffer, value.data(), n);
    buffer[n] = '\0';
    return static_cast<uint32_t>(n);
}

int GetPrivateProfileInt(std::string_view section, std::string_view key, int defaultValue, const std::string& path)
{
    const std::string value = GetPrivateProfileString(section, key, "", path);
    if (value.empty())
        return defaultValue;
    size_t i = 0;
    bool negative = false;
    if (value[i] == '-' || value[i] == '+')
        negative = value[i++] == '-';
    uint32_t n = 0;
    for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i)
        n = n * 10 + static_cast<uint32_t>(value[i] - '0');
    return static_cast<int>(negative ? 0u - n : n);
}

std::vector<std::string> GetPrivateProfileSectionNames(const std::string& path)
{
    auto file = IniFile::Load(path);
    return file ? file->SectionNames() : std::vector<std::string>{};
}

std::vector<std::string> GetPrivateProfileSectionNames(const std::string& path, uint32_t size)
{
    std::vector<std::string> names = GetPrivateProfileSectionNames(path);
    size_t used = 1; // the closing NUL
    size_t fit = 0;
    while (fit < names.size() && used + names[fit].size() + 1 <= size)
        used += names[fit++].size() + 1;
    names.resize(fit);
    return names;
}

std::vector<std::string> GetPrivateProfileKeyNames(std::string_view section, const std::string& path)
{
    auto file = IniFile::Load(path);
    return file ? file->KeyNames(section) : std::vector<std::string>{};
}

bool WritePrivateProfileString(std::string_view section, std::string_view key, std::string_view value,
                               const std::string& path)
{
    return Update(path, [&](IniFile& file) { return file.Set(section, key, value); });
}

bool DeletePrivateProfileKey(std::string_view section, std::string_view key, const std::string& path)
{
    return Update(path, [&](IniFile& file) {
        file.DeleteKey(section, key);
        return true;
    });
}

bool DeletePrivateProfileSection(std::string_view section, const std::string& path)
{
    return Update(path, [&](IniFile& file) {
        file.DeleteSection(section);
        return true;
    });
}

} // namespace platform
