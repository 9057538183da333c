#pragma once
// The dial-up manager's options and ISP table, kept under HKCU
// "Software\ZEdialup": loading and saving, the first-run clean-up, the
// installation identifier, the default connection and the start of the main
// program.
#include "ringlink/isp_entry.h"
#include "ringlink/registry_key.h"

#include <array>
#include <ctime>
#include <string>
#include <vector>

namespace ringlink {

inline constexpr char kDialupKey[] = "Software\\ZEdialup";
inline constexpr char kCurrentVersion[] = "30";

// The ranges the options dialog enforces; stored values are held to them.
inline constexpr int kRedialMaxLow = 1;
inline constexpr int kRedialMaxHigh = 20;
inline constexpr int kRedialIntervalLow = 0;
inline constexpr int kRedialIntervalHigh = 30;
inline constexpr int kIdleTimeoutLow = 0;
inline constexpr int kIdleTimeoutHigh = 1000;

struct DialupOptions {
    int AutoMinimize = 1;
    int AutoLaunch = 1;
    int IdleTimeout = 20;
    int UsePrefix = 0;
    std::string PrefixNum = "0";
    int AutoRedial = 1;
    int AutoSwitchISP = 1;
    int RedialMax = 20;
    int RedialInterval = 10;
    int NoPromptSMTP = 0;

    bool operator==(const DialupOptions&) const = default;
};

class CDialupSettings {
public:
    CDialupSettings();

    // Opens the key and loads it; a missing key is created with a new
    // identifier, OEMID 0 and every option. now is seconds since 1970.
    void Open(std::time_t now);

    void LoadSettings(std::time_t now);
    void SaveSettings();
    // True once: writes Runned when it was missing.
    bool IsFirstRun();
    void ClearLegacyValues();
    static std::string MakeUniqueKey(std::time_t now);
    // The selected entry becomes the default connection (existing keys only).
    bool SetDefaultConnection();
    // What the main program is started with after a connection: the install
    // folder's "zelto"; empty when AutoLaunch is off or the folder unknown.
    std::vector<std::string> MainProgramCommand() const;

    std::string BuildDialString(int index) const;
    const IspEntry& Selected() const { return m_isps[static_cast<size_t>(m_ispIndex)]; }
    const IspEntry& Isp(int index) const { return m_isps[static_cast<size_t>(index)]; }
    int NumIsp() const { return m_numIsp; }
    int IspIndex() const { return m_ispIndex; }
    void SetIspIndex(int index);

    DialupOptions& Options() { return m_options; }
    const DialupOptions& Options() const { return m_options; }
    const std::string& UniqueKey() const { return m_uniqueKey; }
    uint32_t ConnCounter() const { return m_connCounter; }
    void CountConnection() { ++m_connCounter; }
    uint32_t OemId() const { return m_oemId; }
    CRegistryKey& Key() { return m_key; }

private:
    CRegistryKey m_key;
    std::array<IspEntry, kMaxIsp> m_isps;
    int m_numIsp = kBuiltInIspCount;
    int m_ispIndex = 0;
    DialupOptions m_options;
    std::string m_uniqueKey;
    uint32_t m_connCounter = 0;
    uint32_t m_oemId = 0;
};

} // namespace ringlink
