// Ini text in: every listed key reads back, and writing or deleting one key
// or section is seen by the next read while the other sections keep their
// keys.
#include "platform/ini_file.h"

#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

using KeyLists = std::map<std::string, std::vector<std::string>>;

KeyLists OtherSections(const platform::IniFile& file, const std::string& skip)
{
    KeyLists lists;
    for (const auto& section : file.SectionNames()) {
        if (section != skip)
            lists[section] = file.KeyNames(section);
    }
    return lists;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    platform::IniFile file(std::string(reinterpret_cast<const char*>(data), size));
    const auto sections = file.SectionNames();
    for (const auto& section : sections) {
        for (const auto& key : file.KeyNames(section)) {
            if (!file.Get(section, key))
                std::abort();
        }
    }
    const std::string section = sections.empty() ? "Zelto" : sections.front();
    const KeyLists others = OtherSections(file, section);
    if (file.Set(section, "FuzzKey", "fuzz value")) {
        if (file.Get(section, "fuzzkey") != "fuzz value" || OtherSections(file, section) != others)
            std::abort();
        if (!file.DeleteKey(section, "FUZZKEY") || file.Get(section, "FuzzKey"))
            std::abort();
    }
    file.DeleteSection(section);
    for (const auto& name : file.SectionNames()) {
        if (name == section)
            std::abort();
    }
    if (OtherSections(file, section) != others)
        std::abort();
    return 0;
}
