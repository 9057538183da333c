#include "terminal/telnet_protocol.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/big5.h"
#include "platform/sound.h"
#include "terminal/term_connection.h"
#include "terminal/term_screen_owner.h"
#include "terminal/term_settings.h"

namespace {

constexpr uint8_t kEsc = 0x1B;
constexpr uint8_t kBel = 0x07;
constexpr uint8_t kBs = 0x08;
constexpr uint8_t kTab = 0x09;
constexpr uint8_t kLf = 0x0A;
constexpr uint8_t kCr = 0x0D;
constexpr uint8_t kSi = 0x0F;

// Bytes that go straight to the screen when no command or sequence is open.
constexpr std::array<bool, 256> MakePlainTable()
{
    std::array<bool, 256> plain{};
    for (int b = 0; b < 256; ++b)
        plain[b] = true;
    for (uint8_t b : {uint8_t{0}, kBel, kBs, kTab, kLf, kCr, kSi, kEsc, kTelnetIac})
        plain[b] = false;
    return plain;
}
constexpr std::array<bool, 256> kPlain = MakePlainTable();

// Bytes that continue an escape sequence.
constexpr std::array<bool, 256> MakeCollectedTable()
{
    std::array<bool, 256> collected{};
    for (int b = '0'; b <= '9'; ++b)
        collected[b] = true;
    for (char b : {'[', '?', ';', '(', ')'})
        collected[static_cast<uint8_t>(b)] = true;
    return collected;
}
constexpr std::array<bool, 256> kCollected = MakeCollectedTable();

bool IsCollected(uint8_t b)
{
    return kCollected[b];
}

// A window size as NAWS sends it: two bytes, high first, 255 doubled.
void AppendSize(std::string& out, int value)
{
    const int size = std::clamp(value, 0, 0xFFFF);
    for (uint8_t b : {static_cast<uint8_t>(size >> 8), static_cast<uint8_t>(size & 0xFF)}) {
        out.push_back(static_cast<char>(b));
        if (b == kTelnetIac)
            out.push_back(static_cast<char>(b));
    }
}

} // namespace

CTelnetProtocol::CTelnetProtocol(CTermScreenOwner& owner)
    : m_owner(owner)
    , m_screen(&owner, g_TermSettings.m_nTermWidth, std::max(g_TermSettings.m_nTermHeight, 1))
    , m_history(&owner, g_TermSettings.m_nTermWidth, g_TermSettings.m_nHistoryLineLimit)
{
}

void CTelnetProtocol::ParseIncoming(const uint8_t* bytes, size_t count)
{
    const uint8_t* end = bytes + count;
    while (bytes < end) {
        const uint8_t b = *bytes;
        if (m_bSubnegotiation) {
            SubnegotiationByte(b);
            ++bytes;
            continue;
        }
        if (b == kTelnetIac) {
            if (m_bCommand) {
                // IAC IAC is one data byte.
                m_bCommand = false;
                DataByte(kTelnetIac);
            } else {
                m_bCommand = true;
                m_bOption = false;
            }
            ++bytes;
            continue;
        }
        if (m_bOption) {
            m_bOption = false;
            Negotiate(m_nCommand, b);
            ++bytes;
            continue;
        }
        if (m_bCommand) {
            m_bCommand = false;
            if (b == kTelnetSb) {
                m_bSubnegotiation = true;
                m_bSubIac = false;
                m_nSubOption = -1;
                m_nSubLength = 2;
                m_bSubOverflow = false;
            } else if (b >= kTelnetWill && b <= kTelnetDont) {
                m_bOption = true;
                m_nCommand = b;
            }
            ++bytes;
            continue;
        }
        if (m_nSequenceCount == 0 && kPlain[b]) {
            const uint8_t* run = bytes;
            while (bytes < end && kPlain[*bytes])
                ++bytes;
            m_screen.PutChars(run, static_cast<size_t>(bytes - run));
            continue;
        }
        if (m_nSequenceCount >= 2 && m_sequence[1] == '[' && IsCollected(b)) {
            // Parameters of a CSI sequence: no designation or immediate
            // form can follow "ESC [", so they are copied in one go.
            while (bytes < end && IsCollected(*bytes))
                AppendToSequence(*bytes++);
            // The final character, unless a command, NUL or ESC comes first.
            if (bytes < end && *bytes != kTelnetIac && *bytes != 0 && *bytes != kEsc) {
                AppendToSequence(*bytes);
                FinishSequence(*bytes++);
            }
            continue;
        }
        DataByte(b);
        ++bytes;
    }
}

void CTelnetProtocol::SubnegotiationByte(uint8_t b)
{
    const bool afterIac = m_bSubIac;
    m_bSubIac = false;
    if (b == kTelnetIac && !afterIac) {
        m_bSubIac = true;
        return;
    }
    // IAC IAC is a data byte 255; SE ends it, with or without an IAC before it.
    if (b == kTelnetSe) {
        m_bSubnegotiation = false;
        if (!m_bSubOverflow && m_nSubOption >= 0)
            AnswerSubnegotiation(static_cast<uint8_t>(m_nSubOption));
        return;
    }
    if (m_nSubOption < 0)
        m_nSubOption = b;
    if (++m_nSubLength > kBufferSize)
        m_bSubOverflow = true;
}

void CTelnetProtocol::AnswerSubnegotiation(uint8_t option)
{
    std::string reply{static_cast<char>(kTelnetIac), static_cast<char>(kTelnetSb), static_cast<char>(option), 0};
    if (option == kOptionTtype)
        reply += m_screen.TerminalType();
    else if (option == kOptionTspeed)
        reply += "9600,9600";
    else
        return;
    reply += static_cast<char>(kTelnetIac);
    reply += static_cast<char>(kTelnetSe);
    SendRaw(reinterpret_cast<const uint8_t*>(reply.data()), reply.size());
}

void CTelnetProtocol::Negotiate(uint8_t command, uint8_t option)
{
    switch (command) {
    case kTelnetDo:
        if (option == kOptionEcho) {
            SendWont(option);
        } else if (option == kOptionTtype) {
            SendWill(option);
        } else if (option == kOptionNaws) {
            m_bNawsAgreed = true;
            SendWill(option);
            SendWindowSize(80, 24);
            const int columns = g_TermSettings.m_nTermWidth;
            const int rows = g_TermSettings.m_nTermHeight;
            SendWindowSize(columns, rows);
            if (m_screen.Columns() != columns || m_screen.Rows() != rows)
                m_owner.ResizeTerm(columns, rows);
        } else {
            SendWont(option);
        }
        break;
    case kTelnetDont:
        if (option == kOptionNaws)
            m_bNawsAgreed = false;
        SendWont(option);
        break;
    case kTelnetWill:
        if (option == kOptionEcho) {
            m_screen.SetRemoteEcho(true);
            SendDo(option);
        } else if (option == kOptionSga || option == kOptionTtype || option == kOptionNaws) {
            SendDo(option);
        } else {
            SendDont(option);
        }
        break;
    case kTelnetWont:
        if (option == kOptionEcho)
            m_screen.SetRemoteEcho(false);
        SendDont(option);
        break;
    default:
        break;
    }
}

void CTelnetProtocol::OnTermResized(int columns, int rows)
{
    if (m_bNawsAgreed && m_pConnection)
        SendWindowSize(columns, rows);
}

void CTelnetProtocol::SendWindowSize(int columns, int rows)
{
    std::string sb{static_cast<char>(kTelnetIac), static_cast<char>(kTelnetSb), static_cast<char>(kOptionNaws)};
    AppendSize(sb, columns);
    AppendSize(sb, rows);
    sb += static_cast<char>(kTelnetIac);
    sb += static_cast<char>(kTelnetSe);
    SendRaw(reinterpret_cast<const uint8_t*>(sb.data()), sb.size());
}

void CTelnetProtocol::DataByte(uint8_t b)
{
    if (b == 0)
        return;
    if (b == kEsc) {
        m_sequence[0] = static_cast<char>(kEsc);
        m_nSequenceCount = 1;
        m_bSequenceOverflow = false;
        return;
    }
    if (m_nSequenceCount > 0) {
        SequenceByte(b);
        return;
    }
    ControlByte(b);
}

void CTelnetProtocol::SequenceByte(uint8_t b)
{
    if (m_nSequenceCount == 1 && (b == '7' || b == '8' || b == '=' || b == '<' || b == '>')) {
        m_sequence[1] = static_cast<char>(b);
        m_nSequenceCount = 0;
        m_screen.ExecuteCsi(static_cast<char>(b), {m_sequence, 2});
        return;
    }
    AppendToSequence(b);
    // Character-set designations have no effect here.
    if (m_nSequenceCount == 3 && (m_sequence[1] == '(' || m_sequence[1] == ')') &&
        (m_sequence[2] == '0' || m_sequence[2] == '1')) {
        m_nSequenceCount = 0;
        return;
    }
    if (!IsCollected(b))
        FinishSequence(b);
}

void CTelnetProtocol::AppendToSequence(uint8_t b)
{
    if (m_nSequenceCount < kBufferSize)
        m_sequence[m_nSequenceCount++] = static_cast<char>(b);
    else
        m_bSequenceOverflow = true;
}

void CTelnetProtocol::FinishSequence(uint8_t finalByte)
{
    const size_t count = m_nSequenceCount;
    m_nSequenceCount = 0;
    if (m_bSequenceOverflow)
        return;
    // An empty first parameter then reads as 0.
    if (count >= 3 && m_sequence[2] == ';')
        m_sequence[1] = '0';
    m_screen.ExecuteCsi(static_cast<char>(finalByte), {m_sequence, count});
}

void CTelnetProtocol::ControlByte(uint8_t b)
{
    switch (b) {
    case kBel:
        RingBell();
        break;
    case kBs:
        if (m_screen.CursorColumn() > 1)
            m_screen.SetCursor(m_screen.CursorColumn() - 1, m_screen.CursorRow());
        break;
    case kTab: {
        const int column = (m_screen.CursorColumn() - 1) / 8 * 8 + 9;
        m_screen.SetCursor(std::min(column, m_screen.Columns() + 1), m_screen.CursorRow());
        break;
    }
    case kLf: {
        // Every line a line feed leaves is kept in the history.
        const int row = m_screen.CursorRow();
        if (m_history.Rows() > 0 && m_screen.Rows() > 0)
            m_history.AppendHistoryRow(m_screen.CellRow(row), m_screen.TextRow(row), m_screen.Columns());
        m_screen.LineDown();
        break;
    }
    case kCr:
        m_screen.SetCursor(1, m_screen.CursorRow());
        break;
    case kSi:
        break;
    default:
        m_screen.PutChar(b);
        break;
    }
}

void PlayBellSound(int soundType, const std::string& customSound)
{
    switch (soundType) {
    case 1:
        platform::Beep(platform::BeepKind::Simple);
        break;
    case 2:
        platform::Beep(platform::BeepKind::Default);
        break;
    case 3:
        platform::Beep(platform::BeepKind::Exclamation);
        break;
    case 4:
        if (!customSound.empty())
            platform::PlaySoundFileAsync(platform::Big5ToUtf8(customSound));
        break;
    default:
        break;
    }
}

void CTelnetProtocol::RingBell()
{
    PlayBellSound(g_TermSettings.m_nSoundType, g_TermSettings.m_strCustomSound);
    m_owner.NotifyMessageCome();
}

void CTelnetProtocol::SendCommand(uint8_t command)
{
    const uint8_t bytes[] = {kTelnetIac, command};
    SendRaw(bytes, sizeof bytes);
}

void CTelnetProtocol::SendTriple(uint8_t command, uint8_t option)
{
    const uint8_t bytes[] = {kTelnetIac, command, option};
    SendRaw(bytes, sizeof bytes);
}

void CTelnetProtocol::SendRaw(const uint8_t* bytes, size_t count)
{
    if (m_pConnection)
        m_pConnection->Send(bytes, count);
}
