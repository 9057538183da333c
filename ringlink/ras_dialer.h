#pragma once
// Everything the dial-up manager asks of the dial-up service: modems,
// phonebook entries, the asynchronous dial, the state texts, hang-up and the
// lookup of connections. Texts are CP950 bytes.
#include "platform/dialup.h"

#include <atomic>
#include <optional>
#include <string>
#include <vector>

namespace ringlink {

// The text shown for a connection state, and whether the state ends the
// dial; nothing for a state without a text (the shown text stays).
struct DialStateText {
    std::string text;
    bool ends = false;
};
std::optional<DialStateText> DialStateTextOf(uint32_t state);

// The first error of a dial and its extended code, written by the service's
// notifier thread and read by the dial loop.
struct DialErrorRecord {
    std::atomic<uint32_t> error{0};
    std::atomic<uint32_t> extended{0};

    void Clear()
    {
        error = 0;
        extended = 0;
    }
    // Keeps only the first non-zero error.
    void Record(uint32_t code, uint32_t extendedCode)
    {
        uint32_t none = 0;
        if (code != 0 && error.compare_exchange_strong(none, code))
            extended = extendedCode;
    }
};

// The outcome of reading a connection's state.
struct DialProgress {
    std::string text;       // the state's text; empty when it has none
    bool ended = false;     // the dial is over (connected, gone or invalid)
    bool connected = false;
    bool invalidHandle = false;
};

class CRasDialer {
public:
    explicit CRasDialer(platform::DialupService& service) : m_service(service) {}

    // -1 when the devices cannot be listed.
    int CountModems() const;
    std::optional<std::vector<std::string>> ListModems() const;
    // Writes the entry and its dial parameters. Errors other than "exists"
    // come back so the caller can show them; 0 when all went well.
    uint32_t CreateEntry(const platform::DialEntry& entry, const platform::DialParams& params);
    uint32_t Dial(const platform::DialParams& params, platform::DialNotifier notifier);
    std::string GetErrorText(uint32_t error, uint32_t extended) const;
    DialProgress GetStatus();
    // Hangs up and waits (bounded) until the connection is gone.
    bool HangUp(platform::DialConnection connection);
    // With this object's connection, else one found for the entry name.
    bool HangUpEntry(const std::string& entryName);
    std::optional<platform::DialConnection> FindConnection(const std::string& entryName) const;
    std::optional<platform::ActiveConnection> FindModemConnection() const;

    platform::DialConnection Connection() const { return m_connection; }

private:
    platform::DialupService& m_service;
    platform::DialConnection m_connection = 0;
};

} // namespace ringlink
