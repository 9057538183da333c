#pragma once
// Ini (private profile) files: "[section]" lines and "key=value" lines below
// them. Section and key names compare without letter case; bytes are kept as
// they are (CP950), and an edit changes only the lines it concerns, so the
// rest of the file stays byte for byte. Files are replaced atomically.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class IniFile {
public:
    IniFile() = default;
    explicit IniFile(std::string text) : m_text(std::move(text)) {}

    // A missing file gives an empty one; nothing when it cannot be read.
    static std::optional<IniFile> Load(const std::string& path);
    bool Save(const std::string& path) const;

    const std::string& Text() const { return m_text; }

    // The value as the reader sees it: blanks around it dropped, and one pair
    // of matching quotes around it too. The first match wins.
    std::optional<std::string> Get(std::string_view section, std::string_view key) const;
    // Each name once, in file order, spelled as first met.
    std::vector<std::string> SectionNames() const;
    std::vector<std::string> KeyNames(std::string_view section) const;

    // Replaces the value of an existing key (its line keeps its indent and
    // name spelling), else adds the key at the end of its section, else adds
    // the section at the end. False, with nothing changed, for names or a
    // value that would break the file's lines.
    bool Set(std::string_view section, std::string_view key, std::string_view value);
    // True when something was removed.
    bool DeleteKey(std::string_view section, std::string_view key);
    bool DeleteSection(std::string_view section);

private:
    struct Line;
    std::vector<Line> Scan() const;
    std::string LineEnd() const;

    std::string m_text;
};

// The Windows private-profile calls on a file path.

// A missing value gives defaultValue (its trailing blanks dropped).
std::string GetPrivateProfileString(std::string_view section, std::string_view key, std::string_view defaultValue,
                                    const std::string& path);
// The same into buffer of size bytes: a longer text is cut to size - 1 bytes
// and NUL-terminated. Returns the bytes copied, without the NUL.
uint32_t GetPrivateProfileString(std::string_view section, std::string_view key, std::string_view defaultValue,
                                 char* buffer, uint32_t size, const std::string& path);
// The leading digits of the value with an optional sign; 0 when it does not
// start with a number; defaultValue when the key is missing or empty.
int GetPrivateProfileInt(std::string_view section, std::string_view key, int defaultValue, const std::string& path);
std::vector<std::string> GetPrivateProfileSectionNames(const std::string& path);
// The names as a buffer of size bytes holds them (each with its NUL, and one
// NUL closing the list): a name that does not fit whole, and all after it,
// are not seen.
std::vector<std::string> GetPrivateProfileSectionNames(const std::string& path, uint32_t size);
std::vector<std::string> GetPrivateProfileKeyNames(std::string_view section, const std::string& path);

// Writes one key (the file is made when missing); false when the file cannot
// be read or written, the text cannot be stored, or another writer kept the
// file's lock past its bound. Writers of one file never lose each other's keys.
bool WritePrivateProfileString(std::string_view section, std::string_view key, std::string_view value,
                               const std::string& path);
// True when the file was left without the key or section.
bool DeletePrivateProfileKey(std::string_view section, std::string_view key, const std::string& path);
bool DeletePrivateProfileSection(std::string_view section, const std::string& path);

} // namespace platform
