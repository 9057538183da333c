#include "hostfolio/site_imports.h"

#include <charconv>

#include "platform/big5.h"
#include "platform/ini_file.h"

namespace {

// The section names a buffer of this size holds.
constexpr uint32_t kSectionNamesBytes = 10240;
constexpr size_t kValueBytes = 1024;

std::string Value(const platform::IniFile& ini, const std::string& section, const char* key)
{
    std::string value = ini.Get(section, key).value_or(std::string());
    if (value.size() >= kValueBytes)
        value.resize(kValueBytes - 1);
    return value;
}

// The number its leading sign and digits make, 0 without any.
int LeadingNumber(std::string_view text)
{
    int value = 0;
    const char* begin = text.data();
    if (!text.empty() && text.front() == '+')
        ++begin;
    const auto [end, error] = std::from_chars(begin, text.data() + text.size(), value);
    return error == std::errc() ? value : 0;
}

int MultiTermPort(const platform::IniFile& ini, const std::string& section)
{
    const std::string text = Value(ini, section, "Port");
    if (!text.empty()) {
        if (platform::Big5CompareNoCase(text, "telnet") == 0)
            return 23;
        const int port = LeadingNumber(text);
        return port == 0 ? 23 : port;
    }
    // Missing gives -1, present but empty 0.
    return ini.Get(section, "Port") ? 0 : -1;
}

} // namespace

std::vector<std::string> ImportedSiteLines(const std::string& path, ImportSource source)
{
    std::vector<std::string> lines;
    const std::optional<platform::IniFile> ini = platform::IniFile::Load(path);
    if (!ini)
        return lines;
    const bool netTerm = source == ImportSource::NetTerm;
    for (const std::string& section : platform::GetPrivateProfileSectionNames(path, kSectionNamesBytes)) {
        const int port = netTerm ? platform::GetPrivateProfileInt(section, "TELNETPORT", -1, path)
                                 : MultiTermPort(*ini, section);
        if (port == -1)
            continue;
        const std::string host = Value(*ini, section, netTerm ? "Phone" : "Hostname");
        if (!host.empty())
            lines.push_back("//" + section + ";" + host + ";" + std::to_string(port));
    }
    return lines;
}
