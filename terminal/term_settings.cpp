#include "terminal/term_settings.h"

#include <algorithm>
#include <vector>

#include "platform/big5.h"
#include "platform/data_protection.h"
#include "platform/hex_digit.h"
#include "platform/registry.h"
#include "platform/registry_key.h"

CTermSettings g_TermSettings;

namespace {

constexpr std::string_view kFontValue = "Font";
constexpr std::string_view kPunctuationValue = "Pronuncation String";
constexpr std::string_view kSocksPasswordValue = "SocksV5 password";

struct KeyTextDefault {
    size_t virtualKey;
    const char* text;
};

constexpr KeyTextDefault kKeyTextDefaults[] = {
    {8, "^H"},       // Backspace
    {33, "^[[5~"},   // Page Up
    {34, "^[[6~"},   // Page Down
    {35, "^[[4~"},   // End
    {36, "^[[1~"},   // Home
    {37, "^[OD"},    // Left
    {38, "^[OA"},    // Up
    {39, "^[OC"},    // Right
    {40, "^[OB"},    // Down
    {45, "^[[2~"},   // Insert
    {46, "\\x7F"},   // Delete
};

std::string HotKeyValueName(size_t virtualKey)
{
    return "HotKey " + std::to_string(virtualKey + 1);
}

std::string Limit(std::string_view text, size_t capacity)
{
    return std::string(platform::Big5Truncate(text, capacity - 1));
}

// The value of the leading hex digits of two characters; 0 when the first
// is not a hex digit.
uint8_t LeadingHexByte(char first, char second)
{
    int high = platform::HexDigit(first);
    if (high < 0)
        return 0;
    int low = platform::HexDigit(second);
    return uint8_t(low < 0 ? high : high * 16 + low);
}

// A double-byte character starts at text[i]; its trail byte may look like
// "\" or "^" and must not start an escape.
bool IsPairAt(std::string_view text, size_t i)
{
    return i + 1 < text.size() && platform::IsBig5LeadByte(uint8_t(text[i])) &&
           platform::IsBig5TrailByte(uint8_t(text[i + 1]));
}

bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Reads or writes the fields of one group in a single list of calls, so the
// load and the save of a group never disagree about names or order.
class Exchange {
public:
    Exchange(CRegistryKey& key, bool saving)
        : m_key(key)
        , m_saving(saving)
    {
    }

    bool Saving() const { return m_saving; }

    void Dword(std::string_view name, uint32_t& field)
    {
        if (m_saving)
            m_key.WriteDword(name, field);
        else
            m_key.ReadDword(name, field);
    }

    void Dword(std::string_view name, int& field)
    {
        uint32_t value = uint32_t(field);
        Dword(name, value);
        field = int(value);
    }

    void Text(std::string_view name, std::string& field, size_t capacity)
    {
        field = Limit(field, capacity);
        if (m_saving) {
            m_key.WriteString(name, field);
        } else {
            m_key.ReadString(name, &field);
            field = Limit(field, capacity);
        }
    }

private:
    CRegistryKey& m_key;
    bool m_saving;
};

int LowHalf(int packed)
{
    return int16_t(uint32_t(packed) & 0xFFFF);
}

int HighHalf(int packed)
{
    return int16_t(uint32_t(packed) >> 16);
}

int Pack(int high, int low)
{
    return int((uint32_t(high) & 0xFFFF) << 16 | (uint32_t(low) & 0xFFFF));
}

// The older stored form: every byte complemented, up to the first NUL.
std::string UncomplementPassword(const uint8_t* data, size_t size)
{
    std::string plain;
    for (size_t i = 0; i < size && data[i] != 0; ++i)
        plain.push_back(char(~data[i]));
    return plain;
}

} // namespace

CTermSettings::CTermSettings()
    : m_crHttpUnderline(0x004080FF)
    , m_crFtpUnderline(0x0080FF80)
    , m_crEmailUnderline(0x00FF0080)
    , m_crHighlightUrl(0x000000FF)
    , m_bUrlDetect(1)
    , m_bUrlUnderline(1)
    , m_bUrlHighlight(1)
    , m_bUrlSelection(1)
    , m_bSelectAutoCopy(0)
    , m_bCopyDeselect(1)
    , m_bConnectionFailedMessage(1)
    , m_bConfirmDisconnect(1)
    , m_bDisconnectClearScreen(0)
    , m_bDisconnectCloseWindow(0)
    , m_nWindowPosition(0)
    , m_nWindowSize(0)
    , m_nWindowSetting(0)
    , m_bCopyPasteDbcsDetect(1)
    , m_font(DefaultFont())
    , m_nWindowLeft(0)
    , m_nWindowTop(0)
    , m_nWindowWidth(0)
    , m_nWindowHeight(0)
    , m_nSoundType(2)
    , m_bDbcsEnable(1)
    , m_nDbcsFlag(23)
    , m_bPunctuationEnable(1)
    , m_nPunctuationFlag(0x6FF)
    , m_nSocksPort(1080)
    , m_nSocksAuthType(0)
    , m_nSocksVersion(5)
    , m_bSocksEnable(0)
    , m_nRetryCount(0)
    , m_nRetryDelay(2)
    , m_nRetryInterval(10)
    , m_nBlinkTimer(1000)
    , m_nTransparency(30)
    , m_nCursorType(0)
    , m_nTextSelectMode(0)
    , m_nBackgroundMode(0)
    , m_bAntiIdle(0)
    , m_nAntiIdleTime(300)
    , m_strAntiIdle("\\x00")
    , m_bDynamicFont(1)
    , m_nDesktopRefreshTime(100)
    , m_nHiColorMode(0)
    , m_bHyperBbs(0)
    , m_nPrintMode(0)
    , m_nTermWidth(80)
    , m_nTermHeight(24)
    , m_nHistoryLineLimit(1000)
    , m_nReturnType(1)
{
    for (const KeyTextDefault& entry : kKeyTextDefaults)
        m_strKeyText[entry.virtualKey] = entry.text;
    static const char* const kPunctuation[kPunctuationCount] = {
        "，", "。", "；", "－", "＝", "／", "＼", "〔", "〕", "‘", "’",
    };
    for (size_t i = 0; i < kPunctuationCount; ++i)
        m_strPunctuation[i] = platform::Utf8ToBig5(kPunctuation[i]);
}

LogFont CTermSettings::DefaultFont()
{
    LogFont font;
    font.lfHeight = -24;
    font.lfWidth = 0;
    font.lfWeight = 400;
    font.lfCharSet = 136;
    font.lfOutPrecision = 3;
    font.lfClipPrecision = 2;
    font.lfQuality = 1;
    font.lfPitchAndFamily = 0x31;
    font.lfFaceName = platform::Utf8ToBig5("華康少女文字W3");
    return font;
}

void CTermSettings::LoadAll()
{
    LoadGeneral();
    LoadDisplay();
    LoadDbcs();
    LoadLaunchers();
    LoadNetwork();
    LoadMisc();
    LoadTermSize();
    LoadHotKeys();
}

void CTermSettings::SaveAll()
{
    SaveGeneral();
    SaveDisplay();
    SaveDbcs();
    SaveLaunchers();
    SaveNetwork();
    SaveMisc();
    SaveTermSize();
    SaveHotKeys();
}

void CTermSettings::LoadGeneral() { ExchangeGeneral(false); }
void CTermSettings::SaveGeneral() { ExchangeGeneral(true); }
void CTermSettings::LoadDisplay() { ExchangeDisplay(false); }
void CTermSettings::SaveDisplay() { ExchangeDisplay(true); }
void CTermSettings::LoadDbcs() { ExchangeDbcs(false); }
void CTermSettings::SaveDbcs() { ExchangeDbcs(true); }
void CTermSettings::LoadLaunchers() { ExchangeLaunchers(false); }
void CTermSettings::SaveLaunchers() { ExchangeLaunchers(true); }
void CTermSettings::LoadNetwork() { ExchangeNetwork(false); }
void CTermSettings::SaveNetwork() { ExchangeNetwork(true); }
void CTermSettings::LoadMisc() { ExchangeMisc(false); }
void CTermSettings::SaveMisc() { ExchangeMisc(true); }
void CTermSettings::LoadTermSize() { ExchangeTermSize(false); }
void CTermSettings::SaveTermSize() { ExchangeTermSize(true); }
void CTermSettings::LoadHotKeys() { ExchangeHotKeys(false); }
void CTermSettings::SaveHotKeys() { ExchangeHotKeys(true); }

void CTermSettings::ExchangeGeneral(bool saving)
{
    if (!m_pKey)
        return;
    if (saving) {
        m_nWindowPosition = Pack(m_nWindowTop, m_nWindowLeft);
        m_nWindowSize = Pack(m_nWindowHeight, m_nWindowWidth);
    }
    Exchange x(*m_pKey, saving);
    x.Dword("URL detect Enable", m_bUrlDetect);
    x.Dword("Enable URL underline", m_bUrlUnderline);
    x.Dword("HTTP underline color", m_crHttpUnderline);
    x.Dword("FTP underline color", m_crFtpUnderline);
    x.Dword("EMAIL underline color", m_crEmailUnderline);
    x.Dword("Window Position", m_nWindowPosition);
    x.Dword("Window Size", m_nWindowSize);
    x.Dword("Window Setting", m_nWindowSetting);
    x.Dword("Sound type", m_nSoundType);
    x.Text("Custom Sound", m_strCustomSound, kSoundFileSize);
    x.Dword("URL Highlight", m_bUrlHighlight);
    x.Dword("URL Selection", m_bUrlSelection);
    x.Dword("Highlight URL color", m_crHighlightUrl);
    x.Dword("SelectAutoCopy", m_bSelectAutoCopy);
    x.Dword("CopyDeselect", m_bCopyDeselect);
    x.Dword("ConnectionFailedMessage", m_bConnectionFailedMessage);
    x.Dword("ConfirmDisconnect", m_bConfirmDisconnect);
    x.Dword("DisconnectClearScreen", m_bDisconnectClearScreen);
    x.Dword("DisconnectCloseWindow", m_bDisconnectCloseWindow);
    x.Dword("CopyPaste DBCS detect", m_bCopyPasteDbcsDetect);
    ExchangeFont(saving);
    if (!saving) {
        m_nWindowLeft = LowHalf(m_nWindowPosition);
        m_nWindowTop = HighHalf(m_nWindowPosition);
        m_nWindowWidth = LowHalf(m_nWindowSize);
        m_nWindowHeight = HighHalf(m_nWindowSize);
    }
}

void CTermSettings::ExchangeFont(bool saving)
{
    if (!saving) {
        // Anything but a well-formed 60-byte font counts as missing.
        uint32_t size = 0;
        const uint8_t* data = m_pKey->ReadBinary(kFontValue, LogFont::kByteSize, &size);
        if (std::optional<LogFont> stored = data ? LogFont::FromBytes(data, size) : std::nullopt) {
            m_font = *stored;
            return;
        }
    }
    auto bytes = m_font.ToBytes();
    m_pKey->WriteBinary(kFontValue, bytes.data(), uint32_t(bytes.size()));
}

void CTermSettings::ExchangeDisplay(bool saving)
{
    if (!m_pKey)
        return;
    Exchange x(*m_pKey, saving);
    x.Dword("Blink Timer", m_nBlinkTimer);
    x.Dword("Transparency", m_nTransparency);
    x.Dword("Cursor Type", m_nCursorType);
    x.Dword("Text Select Mode", m_nTextSelectMode);
    x.Dword("Start Desktop Type", m_nBackgroundMode);
    x.Text("Wallpaper filename", m_strWallpaper, kWallpaperSize);
}

void CTermSettings::ExchangeDbcs(bool saving)
{
    if (!m_pKey)
        return;
    Exchange x(*m_pKey, saving);
    x.Dword("DBCS Enable", m_bDbcsEnable);
    x.Dword("DBCS Flag", m_nDbcsFlag);
    x.Dword("Pronunciation Mark Enable", m_bPunctuationEnable);
    x.Dword("Pronunciation Flag", m_nPunctuationFlag);

    std::string joined;
    for (std::string& mark : m_strPunctuation) {
        mark = Limit(mark, kPunctuationSize);
        joined += mark;
        joined += ',';
    }
    x.Text(kPunctuationValue, joined, kPunctuationCount * kPunctuationSize + 1);
    if (saving)
        return;
    // Each mark ends at its comma; marks without one stay empty. A comma is
    // never a Big5 trail byte, so a byte search is safe here.
    std::string_view rest = joined;
    for (std::string& mark : m_strPunctuation) {
        size_t comma = rest.find(',');
        if (comma == std::string_view::npos) {
            mark.clear();
            continue;
        }
        mark = Limit(rest.substr(0, comma), kPunctuationSize);
        rest.remove_prefix(comma + 1);
    }
}

void CTermSettings::ExchangeLaunchers(bool saving)
{
    if (!m_pKey)
        return;
    Exchange x(*m_pKey, saving);
    x.Text("WWW browser", m_strWwwBrowser, kLauncherSize);
    x.Text("FTP launcher", m_strFtpLauncher, kLauncherSize);
    x.Text("E-MAIL launcher", m_strEmailLauncher, kLauncherSize);
    x.Text("Editor launcher", m_strEditorLauncher, kLauncherSize);
    if (!saving)
        FillLaunchersFromShell();
}

void CTermSettings::FillLaunchersFromShell()
{
    const std::pair<std::string*, const char*> launchers[] = {
        {&m_strWwwBrowser, "http"},
        {&m_strFtpLauncher, "ftp"},
        {&m_strEmailLauncher, "mailto"},
        {&m_strEditorLauncher, "txtfile"},
    };
    for (const auto& [launcher, scheme] : launchers) {
        if (!launcher->empty())
            continue;
        CRegistryKey command;
        if (!command.Open(platform::HKEY_CLASSES_ROOT, std::string(scheme) + "\\shell\\open\\command"))
            continue;
        if (const char* line = command.ReadString(""))
            *launcher = Limit(line, kLauncherSize);
    }
}

void CTermSettings::ExchangeNetwork(bool saving)
{
    if (!m_pKey)
        return;
    Exchange x(*m_pKey, saving);
    x.Text("SocksV5 server address", m_strSocksServer, kSocksServerSize);
    x.Dword("SocksV5 port", m_nSocksPort);
    x.Text("SocksV5 username", m_strSocksUser, kSocksUserSize);
    ExchangeSocksPassword(saving);
    x.Dword("SocksV5 Auth type", m_nSocksAuthType);
    x.Dword("Retry Count", m_nRetryCount);
    x.Dword("Retry Delay", m_nRetryDelay);
    x.Dword("Retry Interval", m_nRetryInterval);
    x.Dword("Enable Socks", m_bSocksEnable);
    x.Dword("SocksV5 Type", m_nSocksVersion);
}

void CTermSettings::ExchangeSocksPassword(bool saving)
{
    m_strSocksPassword = Limit(m_strSocksPassword, kSocksPasswordSize);
    if (!saving) {
        uint32_t size = 0;
        if (const uint8_t* data = m_pKey->ReadBinary(kSocksPasswordValue, CRegistryKey::kValueBufferSize, &size)) {
            std::vector<uint8_t> stored(data, data + size);
            if (platform::IsProtectedData(stored))
                m_strSocksPassword = platform::UnprotectData(stored).value_or(std::string());
            else
                m_strSocksPassword = UncomplementPassword(stored.data(), stored.size());
            m_strSocksPassword = Limit(m_strSocksPassword, kSocksPasswordSize);
            return;
        }
    }
    // Only the protected form is ever stored; without a protection key the
    // stored value is left as it is rather than written in the clear.
    std::vector<uint8_t> blob = platform::ProtectData(m_strSocksPassword);
    if (!blob.empty())
        m_pKey->WriteBinary(kSocksPasswordValue, blob.data(), uint32_t(blob.size()));
}

void CTermSettings::ExchangeMisc(bool saving)
{
    if (!m_pKey)
        return;
    Exchange x(*m_pKey, saving);
    x.Dword("Enable AntiIdle", m_bAntiIdle);
    x.Dword("AntiIdle Time", m_nAntiIdleTime);
    x.Text("AntiIdle String", m_strAntiIdle, kAntiIdleTextSize);
    x.Dword("Dynamic Font", m_bDynamicFont);
    x.Dword("Desktop Refresh Time", m_nDesktopRefreshTime);
    x.Dword("HiColorMode", m_nHiColorMode);
    x.Dword("HyperBBS", m_bHyperBbs);
    x.Dword("PrintMode", m_nPrintMode);
    if (!saving)
        DecodeHexEscapes(m_strAntiIdle);
}

void CTermSettings::ExchangeTermSize(bool saving)
{
    if (!m_pKey)
        return;
    Exchange x(*m_pKey, saving);
    x.Dword("Term Width", m_nTermWidth);
    x.Dword("Term Height", m_nTermHeight);
    x.Dword("History Line Limit", m_nHistoryLineLimit);
    x.Dword("Return Type", m_nReturnType);
    if (!saving) {
        // The screen allocates from these.
        m_nTermWidth = std::clamp(m_nTermWidth, 1, kMaxTermColumns);
        m_nTermHeight = std::clamp(m_nTermHeight, 1, kMaxTermRows);
        m_nHistoryLineLimit = std::clamp(m_nHistoryLineLimit, 0, kMaxHistoryLines);
    }
}

void CTermSettings::ExchangeHotKeys(bool saving)
{
    if (!m_pKey)
        return;
    Exchange x(*m_pKey, saving);
    for (size_t key = 0; key < kKeyDefCount; ++key)
        x.Text(HotKeyValueName(key), m_strKeyText[key], kKeyTextSize);
    for (size_t key = 0; key < kKeyDefCount; ++key)
        m_KeyDef[key] = DecodeKeyText(m_strKeyText[key]);
}

std::string CTermSettings::DecodeKeyText(std::string_view raw)
{
    std::string out;
    size_t i = 0;
    while (i < raw.size()) {
        char c = raw[i];
        if (IsPairAt(raw, i)) {
            out.append(raw.substr(i, 2));
            i += 2;
        } else if (c == '^' && i + 1 < raw.size() && raw[i + 1] == '[') {
            out.push_back('\x1B');
            i += 2;
        } else if (c == '^' && i + 1 < raw.size() && IsLetter(raw[i + 1])) {
            out.push_back(char((raw[i + 1] | 0x20) - 'a' + 1));
            i += 2;
        } else if (c == '\\' && i + 1 < raw.size() && raw[i + 1] == 'x') {
            if (i + 3 >= raw.size()) {
                // Too short for an escape: drop the backslash, keep the rest.
                ++i;
            } else if (raw[i + 2] == ' ' && raw[i + 3] == ' ') {
                out.push_back(c);
                ++i;
            } else {
                uint8_t byte = LeadingHexByte(raw[i + 2], raw[i + 3]);
                if (byte == 0)
                    break;
                out.push_back(char(byte));
                i += 4;
            }
        } else {
            out.push_back(c);
            ++i;
        }
    }
    return out;
}

void CTermSettings::DecodeHexEscapes(std::string_view text)
{
    m_antiIdleBytes.clear();
    size_t i = 0;
    while (i < text.size() && m_antiIdleBytes.size() < kAntiIdleBytesSize) {
        if (IsPairAt(text, i)) {
            if (m_antiIdleBytes.size() + 2 > kAntiIdleBytesSize)
                break;
            m_antiIdleBytes.append(text.substr(i, 2));
            i += 2;
        } else if (text[i] == '\\' && i + 3 < text.size() && text[i + 1] == 'x') {
            m_antiIdleBytes.push_back(char(LeadingHexByte(text[i + 2], text[i + 3])));
            i += 4;
        } else {
            m_antiIdleBytes.push_back(text[i]);
            ++i;
        }
    }
}

void CTermSettings::SetDisplayOptions(int blinkTimer, int transparency, int cursorType, int textSelectMode)
{
    m_nBlinkTimer = blinkTimer;
    m_nTransparency = transparency;
    m_nCursorType = cursorType;
    m_nTextSelectMode = textSelectMode;
}

void CTermSettings::SetGeneralOptions(int urlDetect, int urlUnderline, COLORREF httpColor, COLORREF ftpColor,
                                      COLORREF emailColor, int windowSetting, uint8_t b1, uint8_t b2, uint8_t b3,
                                      uint8_t b4)
{
    m_bUrlDetect = urlDetect;
    m_bUrlUnderline = urlUnderline;
    m_crHttpUnderline = httpColor;
    m_crFtpUnderline = ftpColor;
    m_crEmailUnderline = emailColor;
    m_nWindowSetting = windowSetting;
    m_nWindowPosition = b2 * 256 + b1;
    m_nWindowSize = b4 * 256 + b3;
}
