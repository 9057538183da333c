#include "terminal/term_key_input.h"

#include "terminal/term_screen.h"
#include "terminal/term_settings.h"

namespace {

// The keys of the punctuation strings, by string index.
constexpr int kPunctuationKeys[CTermSettings::kPunctuationCount] = {188, 190, 186, 189, 187, 191,
                                                                    220, 219, 221, 192, 222};

constexpr uint8_t kCtrlD = 4;
constexpr uint8_t kCr = 13;
constexpr uint8_t kLf = 10;

} // namespace

CTermKeyInput::CTermKeyInput(Host& host) : m_host(host) {}

const std::string* CTermKeyInput::PunctuationFor(int virtualKey)
{
    if (!g_TermSettings.m_bPunctuationEnable)
        return nullptr;
    for (size_t i = 0; i < CTermSettings::kPunctuationCount; ++i) {
        if ((g_TermSettings.m_nPunctuationFlag & (1 << i)) != 0 && kPunctuationKeys[i] == virtualKey)
            return &g_TermSettings.m_strPunctuation[i];
    }
    return nullptr;
}

std::string CTermKeyInput::EnterString(int returnType, bool ssh)
{
    if (ssh)
        return std::string(1, static_cast<char>(kCr));
    switch (returnType) {
    case 0:
        return {static_cast<char>(kCr), static_cast<char>(kLf)};
    case 1:
        return std::string(1, static_cast<char>(kCr));
    case 2:
        return std::string(1, static_cast<char>(kLf));
    default:
        return {};
    }
}

uint8_t CTermKeyInput::ControlCommandByte(int command)
{
    switch (command) {
    case kCmdLineStart:
        return 0x01;
    case kCmdLineEnd:
        return 0x05;
    case kCmdKillToLineEnd:
        return 0x0B;
    case kCmdDeleteChar:
        return 0x04;
    default:
        return 0;
    }
}

void CTermKeyInput::SendWithEcho(const std::string& bytes)
{
    if (bytes.empty())
        return;
    if (!m_host.SendToHost(bytes))
        return;
    if (m_host.IsConnected() && !m_host.LiveScreen().RemoteEcho())
        m_host.FeedReceived(bytes);
}

bool CTermKeyInput::OnTermKeyDown(int virtualKey, bool ctrl)
{
    if (!m_host.IsConnected())
        return false;
    m_host.MarkTyped();
    if (ctrl) {
        if (const std::string* punctuation = PunctuationFor(virtualKey)) {
            SendWithEcho(*punctuation);
            return true;
        }
    }
    const std::string bytes = m_host.LiveScreen().KeyToString(virtualKey);
    if (bytes.empty())
        return false;
    m_host.ClearSelection();
    m_host.ClearLinkHover();
    m_host.LeaveScrollback();
    SendWithEcho(bytes);
    return false;
}

void CTermKeyInput::OnTermChar(int ch)
{
    if (!m_host.IsConnected()) {
        if (ch == kCr)
            m_host.ReconnectWanted();
        return;
    }
    m_host.MarkTyped();
    m_host.ClearSelection();
    m_host.ClearLinkHover();
    m_host.LeaveScrollback();

    const auto byte = static_cast<uint8_t>(ch);
    if (m_bLeadPending) {
        m_bLeadPending = false;
        SendWithEcho({static_cast<char>(m_nPendingLead), static_cast<char>(byte)});
        return;
    }
    if (byte > 0x9F) {
        m_nPendingLead = byte;
        m_bLeadPending = true;
        return;
    }
    switch (byte) {
    case kCtrlD:
        SendWithEcho(m_host.LiveScreen().CursorKeyString(kCtrlD));
        break;
    case kVkBack:
        // The key-down path has sent the Backspace string already.
        break;
    case kCr:
        SendWithEcho(EnterString(g_TermSettings.m_nReturnType, m_host.IsSshConnection()));
        break;
    default:
        SendWithEcho(std::string(1, static_cast<char>(byte)));
        break;
    }
}

bool CTermKeyInput::IsCommandEnabled(int command) const
{
    const bool known = ControlCommandByte(command) != 0 ||
                       (command >= kCmdHotKeyFirst && command <= kCmdHotKeyLast);
    return known && m_host.IsConnected();
}

void CTermKeyInput::OnHotkeyString(int command)
{
    if (command < kCmdHotKeyFirst || command > kCmdHotKeyLast || !m_host.IsConnected())
        return;
    m_host.ClearSelection();
    const std::string bytes =
        m_host.LiveScreen().KeyToString(static_cast<int>(kHotKeyStringFirst) + command - kCmdHotKeyFirst);
    if (!bytes.empty())
        m_host.SendToHost(bytes);
}

bool CTermKeyInput::OnControlCommand(int command)
{
    const uint8_t byte = ControlCommandByte(command);
    if (byte == 0)
        return false;
    if (m_host.IsConnected())
        m_host.SendToHost(std::string(1, static_cast<char>(byte)));
    return true;
}
