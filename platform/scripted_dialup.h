#pragma once
// A dial-up back-end that plays a script, for tests and demonstrations:
//
//   {"devices": [["Scripted Modem", "modem"]],
//    "dials": [{"error": 676}, {"states": [0, 2, 5, 14, 8192], "drop_after_ms": 500}],
//    "connections": [["Other ISP", "Scripted Modem"]],
//    "log": "/path/to/log"}
//
// Dials take the list in order (a dial past its end meets no dial tone). A
// dial with "error" fails with it at once; one with "states" moves one state
// further at every status read; a connected one ends by itself after
// "drop_after_ms" when given. "connections" are up from the start (another
// program's, say) and end only when hung up. Each call appends one tab-separated UTF-8 line
// to the log: entry, name, number, device / dial, entry, number, user /
// hangup, entry. Entries go into the user's phonebook like real ones;
// passwords are never logged.
#include "platform/dial_phonebook.h"
#include "platform/dialup.h"

#include <condition_variable>
#include <map>
#include <mutex>

namespace platform {

class ScriptedDialup : public DialupService {
public:
    // Nothing, with the reason in *error, when the script cannot be read.
    static std::unique_ptr<ScriptedDialup> Load(const std::string& path, std::string* error = nullptr);

    bool Available() const override { return true; }
    std::optional<std::vector<DialDevice>> Devices() override;
    uint32_t SetEntry(const DialEntry& entry) override;
    uint32_t SetDialParams(const DialParams& params) override;
    uint32_t Dial(const DialParams& params, DialNotifier notifier, DialConnection* connection) override;
    std::optional<DialStatus> Status(DialConnection connection) override;
    uint32_t HangUp(DialConnection connection) override;
    std::vector<ActiveConnection> Connections() override;
    bool WaitForDisconnection(DialConnection connection, std::chrono::milliseconds timeout) override;
    std::string ErrorText(uint32_t error) override;

private:
    struct ScriptedDial {
        uint32_t error = 0;
        std::vector<uint32_t> states;
        int dropAfterMs = -1;
    };
    struct Connection {
        std::string entryName;
        std::string deviceName;
        ScriptedDial script;
        size_t next = 0;
        bool connected = false;
        bool ended = false;
        std::chrono::steady_clock::time_point connectedAt;
    };

    ScriptedDialup() = default;
    void Log(const std::vector<std::string>& fields);
    // Marks a connection whose drop time has come as ended.
    void CheckDrop(Connection& connection);

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<DialDevice> m_devices;
    std::vector<ScriptedDial> m_dials;
    size_t m_nextDial = 0;
    std::string m_logPath;
    DialPhonebook m_phonebook;
    std::map<DialConnection, Connection> m_connections;
    DialConnection m_nextHandle = 1;
};

} // namespace platform
