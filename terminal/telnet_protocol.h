#pragma once
// The telnet layer between a terminal view's connection and its screens:
// answers option negotiation, collects escape sequences for the screen,
// carries out the control characters and writes every other byte.
#include <cstddef>
#include <cstdint>
#include <string>

#include "terminal/term_screen.h"

class CTermConnection;
class CTermScreenOwner;

// Telnet commands and options.
inline constexpr uint8_t kTelnetSe = 240;
inline constexpr uint8_t kTelnetBrk = 243;
inline constexpr uint8_t kTelnetSb = 250;
inline constexpr uint8_t kTelnetWill = 251;
inline constexpr uint8_t kTelnetWont = 252;
inline constexpr uint8_t kTelnetDo = 253;
inline constexpr uint8_t kTelnetDont = 254;
inline constexpr uint8_t kTelnetIac = 255;
inline constexpr uint8_t kOptionEcho = 1;
inline constexpr uint8_t kOptionSga = 3;
inline constexpr uint8_t kOptionTtype = 24;
inline constexpr uint8_t kOptionNaws = 31;
inline constexpr uint8_t kOptionTspeed = 32;

// Plays the bell of a kind of the settings record: 1 and 2 the default
// beep, 3 the warning beep, 4 the custom wave file (CP950 path), others
// nothing.
void PlayBellSound(int soundType, const std::string& customSound);

class CTelnetProtocol {
public:
    // Longest escape sequence or subnegotiation kept; a longer one is dropped.
    static constexpr size_t kBufferSize = 1024;

    // Creates the live screen (Term Width x Term Height) and the history
    // (Term Width x History Line Limit) of the settings record.
    explicit CTelnetProtocol(CTermScreenOwner& owner);
    CTelnetProtocol(const CTelnetProtocol&) = delete;
    CTelnetProtocol& operator=(const CTelnetProtocol&) = delete;

    // The connection replies go to; null while not connected. The view must
    // attach null before it destroys a connection.
    void Attach(CTermConnection* connection)
    {
        m_pConnection = connection;
        m_bNawsAgreed = false;
    }
    // The terminal took a new size: a host that asked for the window size
    // (DO NAWS) is told at once.
    void OnTermResized(int columns, int rows);

    // Received bytes, in order; partial commands and sequences carry over
    // to the next call.
    void ParseIncoming(const uint8_t* bytes, size_t count);
    void AnswerSubnegotiation(uint8_t option);

    void SendDo(uint8_t option) { SendTriple(kTelnetDo, option); }
    void SendWill(uint8_t option) { SendTriple(kTelnetWill, option); }
    void SendDont(uint8_t option) { SendTriple(kTelnetDont, option); }
    void SendWont(uint8_t option) { SendTriple(kTelnetWont, option); }
    void SendCommand(uint8_t command);
    void SendBreak() { SendCommand(kTelnetBrk); }
    void SendRaw(const uint8_t* bytes, size_t count);

    CTermScreen& Screen() { return m_screen; }
    const CTermScreen& Screen() const { return m_screen; }
    CTermScreen& History() { return m_history; }
    const CTermScreen& History() const { return m_history; }

private:
    void SendTriple(uint8_t command, uint8_t option);
    void SubnegotiationByte(uint8_t b);
    void Negotiate(uint8_t command, uint8_t option);
    void SendWindowSize(int columns, int rows);
    void DataByte(uint8_t b);
    void SequenceByte(uint8_t b);
    void AppendToSequence(uint8_t b);
    // Executes the collected sequence, its final byte included, unless it overflowed.
    void FinishSequence(uint8_t finalByte);
    void ControlByte(uint8_t b);
    void RingBell();

    CTermScreenOwner& m_owner;
    CTermScreen m_screen;
    CTermScreen m_history;
    CTermConnection* m_pConnection = nullptr;

    // Telnet command state.
    bool m_bCommand = false;
    bool m_bOption = false;
    uint8_t m_nCommand = 0;
    bool m_bSubnegotiation = false;
    bool m_bSubIac = false;
    int m_nSubOption = -1;
    size_t m_nSubLength = 0;
    bool m_bSubOverflow = false;
    bool m_bNawsAgreed = false;

    // Escape sequence being collected; count 0 = none.
    char m_sequence[kBufferSize];
    size_t m_nSequenceCount = 0;
    bool m_bSequenceOverflow = false;
};
