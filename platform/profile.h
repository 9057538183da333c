#pragma once
// The class library's application profile: section/entry values kept in the
// registry under HKCU "Software\<root>\<app>\<section>". Section and entry
// names compare without letter case.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Profile {
public:
    // root is the maker's name given to SetRegistryKey, app the program's name.
    Profile(std::string root, std::string app);

    int GetProfileInt(std::string_view section, std::string_view entry, int defaultValue) const;
    std::string GetProfileString(std::string_view section, std::string_view entry,
                                 std::string_view defaultValue = {}) const;
    std::optional<std::vector<uint8_t>> GetProfileBinary(std::string_view section, std::string_view entry) const;

    bool WriteProfileInt(std::string_view section, std::string_view entry, int value);
    bool WriteProfileString(std::string_view section, std::string_view entry, std::string_view value);
    bool WriteProfileBinary(std::string_view section, std::string_view entry, const uint8_t* data, size_t size);

    // "Software\<root>\<app>", the key the sections live under.
    std::string KeyPath() const;

private:
    std::string m_root;
    std::string m_app;
};

} // namespace platform
