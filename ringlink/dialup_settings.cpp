#include "ringlink/dialup_settings.h"

#include "platform/folders.h"

#include <algorithm>
#include <cstdio>

namespace ringlink {
namespace {

const char* const kLegacyValues[] = {"PhoneNumber",  "PhoneDesc",  "UserName",  "Password",    "PhoneNumber2",
                                     "PhoneDesc2",   "UserName2",  "Password2", "NoPromptSMTP"};

void ReadFlag(CRegistryKey& key, const char* name, int* field)
{
    uint32_t value = 0;
    if (key.ReadDword(name, &value))
        *field = value != 0 ? 1 : 0;
}

void ReadNumber(CRegistryKey& key, const char* name, int* field, int low, int high)
{
    uint32_t value = 0;
    if (key.ReadDword(name, &value))
        *field = static_cast<int>(std::clamp<int64_t>(static_cast<int32_t>(value), low, high));
}

} // namespace

CDialupSettings::CDialupSettings()
{
    std::copy(BuiltInIspTable().begin(), BuiltInIspTable().end(), m_isps.begin());
}

void CDialupSettings::Open(std::time_t now)
{
    if (m_key.Open(platform::HKEY_CURRENT_USER, kDialupKey)) {
        LoadSettings(now);
        return;
    }
    if (!m_key.Create(platform::HKEY_CURRENT_USER, kDialupKey))
        return;
    m_uniqueKey = MakeUniqueKey(now);
    m_key.WriteString("UniqueKey", m_uniqueKey);
    m_oemId = 0;
    m_key.WriteDword("OEMID", m_oemId);
    SaveSettings();
}

void CDialupSettings::LoadSettings(std::time_t now)
{
    uint32_t runned = 0;
    if (!m_key.ReadDword("Runned", &runned))
        ClearLegacyValues();
    ReadFlag(m_key, "AutoMinimize", &m_options.AutoMinimize);
    uint32_t launch = 0;
    if (m_key.ReadDword("AutoLaunch", &launch))
        m_options.AutoLaunch = static_cast<int>(launch);
    ReadFlag(m_key, "UsePrefix", &m_options.UsePrefix);
    ReadFlag(m_key, "AutoRedial", &m_options.AutoRedial);
    ReadFlag(m_key, "AutoSwitchISP", &m_options.AutoSwitchISP);
    ReadNumber(m_key, "RedialMax", &m_options.RedialMax, kRedialMaxLow, kRedialMaxHigh);
    ReadNumber(m_key, "RedialInterval", &m_options.RedialInterval, kRedialIntervalLow, kRedialIntervalHigh);
    ReadFlag(m_key, "NoPromptSMTP", &m_options.NoPromptSMTP);
    m_key.ReadString("PrefixNum", &m_options.PrefixNum);
    m_key.ReadDword("ConnCounter", &m_connCounter);
    ReadNumber(m_key, "IdleTimeout", &m_options.IdleTimeout, kIdleTimeoutLow, kIdleTimeoutHigh);

    if (!m_key.ReadString("UniqueKey", &m_uniqueKey)) {
        m_uniqueKey = MakeUniqueKey(now);
        m_key.WriteString("UniqueKey", m_uniqueKey);
    }
    if (!m_key.ReadDword("OEMID", &m_oemId)) {
        m_oemId = 0;
        m_key.WriteDword("OEMID", 0);
    }

    uint32_t stored = 0;
    if (!m_key.ReadDword("NumISP", &stored))
        return;
    if (stored < 1 || stored > static_cast<uint32_t>(kMaxIsp)) {
        m_key.DeleteValue("NumISP");
        return;
    }
    // Only complete entries count: the list must not show entries that the
    // stored table did not give.
    int complete = 0;
    for (; complete < static_cast<int>(stored); ++complete) {
        IspEntry entry;
        const auto names = IspValueNames(complete);
        const auto fields = IspFields(entry);
        bool whole = true;
        for (size_t i = 0; i < names.size() && whole; ++i)
            whole = m_key.ReadString(names[i], fields[i]);
        if (!whole)
            break;
        m_isps[static_cast<size_t>(complete)] = std::move(entry);
    }
    m_numIsp = std::max(complete, std::min(static_cast<int>(stored), kBuiltInIspCount));
    uint32_t index = 0;
    if (m_key.ReadDword("ISPindex", &index))
        m_ispIndex = index < static_cast<uint32_t>(m_numIsp) ? static_cast<int>(index) : 0;
}

void CDialupSettings::SaveSettings()
{
    m_key.WriteDword("AutoMinimize", static_cast<uint32_t>(m_options.AutoMinimize));
    m_key.WriteDword("IdleTimeout", static_cast<uint32_t>(m_options.IdleTimeout));
    m_key.WriteDword("ConnCounter", m_connCounter);
    m_key.WriteDword("UsePrefix", static_cast<uint32_t>(m_options.UsePrefix));
    m_key.WriteString("PrefixNum", m_options.PrefixNum);
    m_key.WriteDword("AutoLaunch", static_cast<uint32_t>(m_options.AutoLaunch));
    m_key.WriteString("CurrVer", kCurrentVersion);
    m_key.WriteDword("ISPindex", static_cast<uint32_t>(m_ispIndex));
    m_key.WriteDword("AutoRedial", static_cast<uint32_t>(m_options.AutoRedial));
    m_key.WriteDword("AutoSwitchISP", static_cast<uint32_t>(m_options.AutoSwitchISP));
    m_key.WriteDword("RedialMax", static_cast<uint32_t>(m_options.RedialMax));
    m_key.WriteDword("RedialInterval", static_cast<uint32_t>(m_options.RedialInterval));
    m_key.WriteDword("NoPromptSMTP", static_cast<uint32_t>(m_options.NoPromptSMTP));
}

bool CDialupSettings::IsFirstRun()
{
    uint32_t runned = 0;
    if (m_key.ReadDword("Runned", &runned))
        return false;
    m_key.WriteDword("Runned", 1);
    return true;
}

void CDialupSettings::ClearLegacyValues()
{
    for (const char* name : kLegacyValues)
        m_key.DeleteValue(name);
    for (int i = 0; i < kMaxIsp; ++i) {
        for (const auto& name : IspValueNames(i))
            m_key.DeleteValue(name);
    }
    m_key.DeleteValue("NumISP");
}

std::string CDialupSettings::MakeUniqueKey(std::time_t now)
{
    char text[32];
    std::snprintf(text, sizeof text, "%llX", static_cast<unsigned long long>(now));
    return text;
}

bool CDialupSettings::SetDefaultConnection()
{
    bool written = false;
    CRegistryKey remote;
    if (remote.Open(platform::HKEY_CURRENT_USER, "RemoteAccess"))
        written |= remote.WriteString("InternetProfile", Selected().EntryName);
    CRegistryKey autodial;
    if (autodial.Open(platform::HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\RAS AutoDial\\Default"))
        written |= autodial.WriteString("DefaultInternet", Selected().EntryName);
    return written;
}

std::vector<std::string> CDialupSettings::MainProgramCommand() const
{
    if (!m_options.AutoLaunch)
        return {};
    CRegistryKey zelto;
    std::string path;
    if (!zelto.Open(platform::HKEY_LOCAL_MACHINE, "SOFTWARE\\Zelto") || !zelto.ReadString("Path", &path)
        || path.empty())
        return {};
    if (path.back() != '/')
        path += '/';
    return {path + "zelto"};
}

std::string CDialupSettings::BuildDialString(int index) const
{
    const std::string& number = m_isps[static_cast<size_t>(index)].PhoneNumber;
    return m_options.UsePrefix ? m_options.PrefixNum + "," + number : number;
}

void CDialupSettings::SetIspIndex(int index)
{
    m_ispIndex = index >= 0 && index < m_numIsp ? index : 0;
}

} // namespace ringlink
