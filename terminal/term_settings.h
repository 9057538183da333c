#pragma once
// Every setting of the BBS terminal, one registry value each under
// HKCU "Software\Zelto\Termix". Fields are read and edited directly by the
// terminal and the settings pages; texts are CP950 bytes, kept within the
// capacities below (NUL included, as the stored values always were).
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "terminal/key_def.h"
#include "terminal/term_color_profile.h"

class CRegistryKey;

class CTermSettings {
public:
    static constexpr size_t kSoundFileSize = 80;
    static constexpr size_t kKeyTextSize = 80;
    static constexpr size_t kPunctuationCount = 11;
    static constexpr size_t kPunctuationSize = 30;
    static constexpr size_t kLauncherSize = 100;
    static constexpr size_t kSocksServerSize = 82;
    static constexpr size_t kSocksUserSize = 80;
    static constexpr size_t kSocksPasswordSize = 80;
    static constexpr size_t kWallpaperSize = 100;
    static constexpr size_t kAntiIdleTextSize = 200;
    // Bounds for a damaged stored terminal size: well above anything a user
    // sets, low enough that the screen and history can always be allocated.
    static constexpr int kMaxTermColumns = 300;
    static constexpr int kMaxTermRows = 200;
    static constexpr int kMaxHistoryLines = 50000;
    static constexpr size_t kAntiIdleBytesSize = 200;

    CTermSettings();
    CTermSettings(const CTermSettings&) = delete;
    CTermSettings& operator=(const CTermSettings&) = delete;

    void SetRegistryKey(CRegistryKey* key) { m_pKey = key; }

    void LoadAll();
    void SaveAll();
    void LoadGeneral();
    void SaveGeneral();
    void LoadDisplay();
    void SaveDisplay();
    void LoadDbcs();
    void SaveDbcs();
    void LoadLaunchers();
    void SaveLaunchers();
    void LoadNetwork();
    void SaveNetwork();
    void LoadMisc();
    void SaveMisc();
    void LoadTermSize();
    void SaveTermSize();
    void LoadHotKeys();
    void SaveHotKeys();

    // Rebuilds m_antiIdleBytes from text: "\x" and two characters become one
    // byte read as hexadecimal, every other byte is copied.
    void DecodeHexEscapes(std::string_view text);
    // Decodes one raw key text into the bytes the key sends; never longer
    // than raw.
    static std::string DecodeKeyText(std::string_view raw);

    void SetDisplayOptions(int blinkTimer, int transparency, int cursorType, int textSelectMode);
    // Window position = b2 * 256 + b1, window size = b4 * 256 + b3.
    void SetGeneralOptions(int urlDetect, int urlUnderline, COLORREF httpColor, COLORREF ftpColor,
                           COLORREF emailColor, int windowSetting, uint8_t b1, uint8_t b2, uint8_t b3,
                           uint8_t b4);

    static LogFont DefaultFont();

    // Link colours.
    COLORREF m_crHttpUnderline;
    COLORREF m_crFtpUnderline;
    COLORREF m_crEmailUnderline;
    COLORREF m_crHighlightUrl;

    // Link and session switches.
    int m_bUrlDetect;
    int m_bUrlUnderline;
    int m_bUrlHighlight;
    int m_bUrlSelection;
    int m_bSelectAutoCopy;
    int m_bCopyDeselect;
    int m_bConnectionFailedMessage;
    int m_bConfirmDisconnect;
    int m_bDisconnectClearScreen;
    int m_bDisconnectCloseWindow;

    // Packed: top (or height) in the high 16 bits, left (or width) in the low.
    int m_nWindowPosition;
    int m_nWindowSize;
    // 0-2; 2 records the main window's rectangle when a terminal closes.
    int m_nWindowSetting;
    int m_bCopyPasteDbcsDetect;

    LogFont m_font;

    // The unpacked window rectangle; each half is a signed 16-bit number.
    int m_nWindowLeft;
    int m_nWindowTop;
    int m_nWindowWidth;
    int m_nWindowHeight;

    // Decoded key strings; empty until the key group is loaded or saved.
    KeyDef m_KeyDef;

    // Bell kind 0-4 and the wave file of kind 4.
    int m_nSoundType;
    std::string m_strCustomSound;

    int m_bDbcsEnable;
    int m_nDbcsFlag;
    int m_bPunctuationEnable;
    int m_nPunctuationFlag;

    // Raw key texts in the escape syntax, by virtual-key code.
    std::array<std::string, kKeyDefCount> m_strKeyText;
    std::array<std::string, kPunctuationCount> m_strPunctuation;

    // Command lines of the outside programs.
    std::string m_strWwwBrowser;
    std::string m_strFtpLauncher;
    std::string m_strEmailLauncher;
    std::string m_strEditorLauncher;

    std::string m_strSocksServer;
    int m_nSocksPort;
    // 0 none, 1 user name and password.
    int m_nSocksAuthType;
    // 4 or 5.
    int m_nSocksVersion;
    int m_bSocksEnable;
    std::string m_strSocksUser;
    // Plain only in memory; stored protected.
    std::string m_strSocksPassword;

    int m_nRetryCount;
    int m_nRetryDelay;
    int m_nRetryInterval;

    int m_nBlinkTimer;
    int m_nTransparency;
    int m_nCursorType;
    int m_nTextSelectMode;
    // 0 none, 1 transparent, 2 centred, 3 tiled, 4 stretched picture.
    int m_nBackgroundMode;
    std::string m_strWallpaper;

    int m_bAntiIdle;
    int m_nAntiIdleTime;
    std::string m_strAntiIdle;
    // The decoded anti-idle text; may hold NUL bytes, at most
    // kAntiIdleBytesSize of them.
    std::string m_antiIdleBytes;

    int m_bDynamicFont;
    int m_nDesktopRefreshTime;
    int m_nHiColorMode;
    int m_bHyperBbs;
    int m_nPrintMode;

    int m_nTermWidth;
    int m_nTermHeight;
    int m_nHistoryLineLimit;
    // Enter sends 0 CR LF, 1 CR, 2 LF.
    int m_nReturnType;

private:
    // Each group's values in one list, read when loading, written when saving.
    void ExchangeGeneral(bool saving);
    void ExchangeDisplay(bool saving);
    void ExchangeDbcs(bool saving);
    void ExchangeLaunchers(bool saving);
    void ExchangeNetwork(bool saving);
    void ExchangeMisc(bool saving);
    void ExchangeTermSize(bool saving);
    void ExchangeHotKeys(bool saving);
    void ExchangeFont(bool saving);
    void ExchangeSocksPassword(bool saving);
    void FillLaunchersFromShell();

    CRegistryKey* m_pKey = nullptr;
};

extern CTermSettings g_TermSettings;
