#pragma once
// The keyboard of one terminal view without any window system: virtual-key
// codes and characters (as Windows delivers them) become the bytes sent to
// the host, with the key table, the punctuation strings, whole Big5 pairs,
// Enter by the return type, hot-key strings and local echo.
#include <cstdint>
#include <string>

class CTermScreen;

// Virtual-key codes of the key table that the keyboard itself tells apart.
inline constexpr int kVkCancel = 3;
inline constexpr int kVkBack = 8;
inline constexpr int kVkTab = 9;
inline constexpr int kVkReturn = 13;
inline constexpr int kVkEscape = 27;
inline constexpr int kVkSpace = 32;
inline constexpr int kVkPrior = 33;
inline constexpr int kVkNext = 34;
inline constexpr int kVkEnd = 35;
inline constexpr int kVkHome = 36;
inline constexpr int kVkLeft = 37;
inline constexpr int kVkUp = 38;
inline constexpr int kVkRight = 39;
inline constexpr int kVkDown = 40;
inline constexpr int kVkInsert = 45;
inline constexpr int kVkDelete = 46;
inline constexpr int kVkF1 = 112;

// Commands that send one control byte, and the string hot keys.
inline constexpr int kCmdLineStart = 32941;
inline constexpr int kCmdLineEnd = 32942;
inline constexpr int kCmdKillToLineEnd = 32943;
inline constexpr int kCmdDeleteChar = 32944;
inline constexpr int kCmdHotKeyFirst = 10001;
inline constexpr int kCmdHotKeyLast = 10010;

class CTermKeyInput {
public:
    // What the keyboard needs from its terminal view.
    class Host {
    public:
        virtual ~Host() = default;
        virtual bool IsConnected() const = 0;
        // The connection runs over SSH (Enter is always CR there).
        virtual bool IsSshConnection() const = 0;
        // The live screen: cursor, double-byte halves, remote echo, key table.
        virtual CTermScreen& LiveScreen() = 0;
        // Sends through the connection; false when the send failed (the view
        // disconnects once this returns).
        virtual bool SendToHost(const std::string& bytes) = 0;
        // Local echo: the bytes are fed to the screen as if received.
        virtual void FeedReceived(const std::string& bytes) = 0;
        // The user typed: anti-idle skips one period.
        virtual void MarkTyped() = 0;
        virtual void ClearSelection() = 0;
        virtual void ClearLinkHover() = 0;
        virtual void LeaveScrollback() = 0;
        // Enter on an idle view: reset the retry counter and connect again.
        virtual void ReconnectWanted() = 0;
    };

    explicit CTermKeyInput(Host& host);

    // A key went down (ctrl: Ctrl is held). True when it sent a punctuation
    // string, in which case its character must not be sent as well.
    bool OnTermKeyDown(int virtualKey, bool ctrl);
    // One character byte, as WM_CHAR delivers it (a Big5 pair comes as two).
    void OnTermChar(int ch);
    // Commands 10001-10010: the hot-key string of the key table, no echo.
    void OnHotkeyString(int command);
    // Commands 32941-32944: one control byte, no echo; false for other ids.
    bool OnControlCommand(int command);
    // Whether a command of 32941-32944 or 10001-10010 is enabled now.
    bool IsCommandEnabled(int command) const;

    bool HasPendingLead() const { return m_bLeadPending; }

    // The punctuation string Ctrl+key sends, or null when none is enabled.
    static const std::string* PunctuationFor(int virtualKey);
    // The bytes of Enter: always CR on SSH, else by return type.
    static std::string EnterString(int returnType, bool ssh);
    // The control byte of a command of 32941-32944, 0 for any other.
    static uint8_t ControlCommandByte(int command);

private:
    // Sends and, while the host does not echo, shows what was sent.
    void SendWithEcho(const std::string& bytes);

    Host& m_host;
    // The lead byte of a pair waiting for its trail; one per view.
    uint8_t m_nPendingLead = 0;
    bool m_bLeadPending = false;
};
