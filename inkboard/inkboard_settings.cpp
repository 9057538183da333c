#include "inkboard/inkboard_settings.h"

#include <algorithm>

namespace {

constexpr const char* kSection = "Settings";
constexpr const char* kRecentSection = "Recent File List";

struct IntField {
    const char* entry;
    int EditFont::*field;
};

constexpr IntField kFontFields[] = {
    {"Height", &EditFont::height},
    {"Width", &EditFont::width},
    {"Escapement", &EditFont::escapement},
    {"Orientation", &EditFont::orientation},
    {"Weight", &EditFont::weight},
    {"Italic", &EditFont::italic},
    {"Underline", &EditFont::underline},
    {"StrikeOut", &EditFont::strikeOut},
    {"CharSet", &EditFont::charSet},
    {"OutPrecision", &EditFont::outPrecision},
    {"ClipPrecision", &EditFont::clipPrecision},
    {"Quality", &EditFont::quality},
    {"PitchAndFamily", &EditFont::pitchAndFamily},
};

std::string RecentEntry(int i)
{
    return "File" + std::to_string(i + 1);
}

} // namespace

CInkboardSettings::CInkboardSettings() : m_profile("Orvane Interactive Group", "Inkboard") {}

void CInkboardSettings::LoadSettings()
{
    const EditFont defaults;
    m_strVersion = m_profile.GetProfileString(kSection, "Version", "1.0");
    m_nWrapHead = m_profile.GetProfileInt(kSection, "WrapHead", 0);
    m_nWrapTail = m_profile.GetProfileInt(kSection, "WrapTail", 80);
    for (const IntField& f : kFontFields)
        m_font.*f.field = m_profile.GetProfileInt(kSection, f.entry, defaults.*f.field);
    m_font.faceName = m_profile.GetProfileString(kSection, "FaceName", defaults.faceName);
    m_recent.clear();
    for (int i = 0; i < kRecentFiles; ++i) {
        std::string path = m_profile.GetProfileString(kRecentSection, RecentEntry(i));
        if (!path.empty())
            m_recent.push_back(std::move(path));
    }
}

void CInkboardSettings::SaveSettings()
{
    platform::Profile& profile = m_profile;
    profile.WriteProfileString(kSection, "Version", "1.0");
    profile.WriteProfileInt(kSection, "WrapHead", m_nWrapHead);
    profile.WriteProfileInt(kSection, "WrapTail", m_nWrapTail);
    for (const IntField& f : kFontFields)
        profile.WriteProfileInt(kSection, f.entry, m_font.*f.field);
    profile.WriteProfileString(kSection, "FaceName", m_font.faceName);
    for (int i = 0; i < kRecentFiles; ++i)
        profile.WriteProfileString(kRecentSection, RecentEntry(i),
                                   i < static_cast<int>(m_recent.size()) ? m_recent[i] : std::string());
}

void CInkboardSettings::AddRecentFile(const std::string& path)
{
    RemoveRecentFile(path);
    m_recent.insert(m_recent.begin(), path);
    if (m_recent.size() > kRecentFiles)
        m_recent.resize(kRecentFiles);
}

void CInkboardSettings::RemoveRecentFile(const std::string& path)
{
    m_recent.erase(std::remove(m_recent.begin(), m_recent.end(), path), m_recent.end());
}
