#pragma once
// The dial-up service on a real modem: serial devices, phonebook entries as
// pppd options files and chat scripts, and a dial that runs chat and then
// pppd on the same open line (see PppLink). The password reaches pppd only
// through a pipe; the phonebook keeps it protected.
#include "platform/dial_phonebook.h"
#include "platform/dialup.h"
#include "platform/ppp_entry_files.h"
#include "platform/ppp_link.h"

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>

namespace platform {

class PppDialup : public DialupService {
public:
    // pppd and chat from the ":"-separated folders (by default PATH and the
    // system folders); nothing when either is missing.
    static std::optional<PppPrograms> FindPrograms(const std::string& folders = ProgramFolders());
    static std::string ProgramFolders();

    explicit PppDialup(PppPrograms programs, PppEntryFiles files = PppEntryFiles(),
                       DialPhonebook phonebook = DialPhonebook());
    ~PppDialup() override;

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

    // The pppd of a connection, 0 when none runs.
    pid_t PppdPid(DialConnection connection);
    // How long pppd and chat may take to end after SIGTERM.
    void SetHangUpBound(std::chrono::milliseconds bound) { m_hangUpBound = bound; }

    // The text of pppd's exit status.
    static std::string PppExitText(int status);

private:
    struct Link {
        std::string entryName;
        std::string deviceName;
        std::unique_ptr<PppLink> link;
        uint32_t state = RASCS_OpenPort;
        uint32_t error = 0;
        bool ended = false;
        bool hungUp = false;
    };

    // Writes the entry's files from the phonebook; 0 or kDialErrorPhonebookFile.
    uint32_t WriteFiles(const std::string& entryName, const std::string* dialString, const std::string* userName);
    void OnReport(DialConnection handle, const PppLinkReport& report, const DialNotifier& notifier);
    // Takes the links that have ended out of the map, to be joined unlocked.
    std::vector<std::unique_ptr<PppLink>> TakeEnded();

    PppPrograms m_programs;
    PppEntryFiles m_files;
    DialPhonebook m_phonebook;
    std::chrono::milliseconds m_hangUpBound{3000};
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::map<DialConnection, Link> m_links;
    std::map<uint32_t, std::string> m_details;
    DialConnection m_nextHandle = 1;
};

} // namespace platform
