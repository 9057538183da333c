#pragma once
// The dial-up service the dial-up manager calls: modem devices, phonebook
// entries with their dial parameters, an asynchronous dial that reports
// errors through a notifier, the state of a connection, hang-up, the list of
// connections and a wait for a connection to end. States and error numbers
// are the platform's own, so the program's texts and checks stay as they are.
// Names and texts are CP950 bytes.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

enum DialState : uint32_t {
    RASCS_OpenPort = 0,
    RASCS_PortOpened = 1,
    RASCS_ConnectDevice = 2,
    RASCS_DeviceConnected = 3,
    RASCS_AllDevicesConnected = 4,
    RASCS_Authenticate = 5,
    RASCS_AuthNotify = 6,
    RASCS_AuthProject = 10,
    RASCS_Authenticated = 14,
    RASCS_Connected = 0x2000,
    RASCS_Disconnected = 0x2001,
};

inline constexpr uint32_t kDialErrorInvalidHandle = 6;
inline constexpr uint32_t kDialErrorEntryExists = 183;
inline constexpr uint32_t kDialErrorBusy = 676;
inline constexpr uint32_t kDialErrorNoAnswer = 678;
inline constexpr uint32_t kDialErrorNoCarrier = 679;
inline constexpr uint32_t kDialErrorNoDialTone = 680;
inline constexpr uint32_t kDialErrorAuthentication = 691;
inline constexpr uint32_t kDialErrorPhonebookFile = 621;
inline constexpr uint32_t kDialErrorPortBusy = 633;
inline constexpr uint32_t kDialErrorDeviceFailure = 692;
// pppd ended with status n before the link was up: kDialErrorPppExit + n.
inline constexpr uint32_t kDialErrorPppExit = 1900;
inline constexpr uint32_t kDialErrorPppExitLast = kDialErrorPppExit + 255;

using DialConnection = uint64_t;   // 0: none

struct DialDevice {
    std::string name;
    std::string type;   // "modem" for modems, in any letter case
};

struct DialEntry {
    std::string name;
    std::string deviceType;
    std::string deviceName;
    std::string phoneNumber;
};

struct DialParams {
    std::string entryName;
    std::string phoneNumber;
    std::string userName;
    std::string password;
};

struct DialStatus {
    uint32_t state = RASCS_OpenPort;
    uint32_t error = 0;
};

struct ActiveConnection {
    DialConnection handle = 0;
    std::string entryName;
    std::string deviceType;
    std::string deviceName;
};

// Called on a thread of the service with the connection, the state, the
// error and the extended error.
using DialNotifier = std::function<void(DialConnection, uint32_t, uint32_t, uint32_t)>;

class DialupService {
public:
    virtual ~DialupService() = default;

    // Whether this machine can dial at all (a back-end was found).
    virtual bool Available() const = 0;
    // Nothing when the devices cannot be listed.
    virtual std::optional<std::vector<DialDevice>> Devices() = 0;
    // 0, kDialErrorEntryExists when an entry was rewritten, or an error.
    virtual uint32_t SetEntry(const DialEntry& entry) = 0;
    // Stores the parameters of an existing entry; the password is protected.
    virtual uint32_t SetDialParams(const DialParams& params) = 0;
    // Starts a dial; *connection gets its handle. Errors after the start
    // reach the notifier.
    virtual uint32_t Dial(const DialParams& params, DialNotifier notifier, DialConnection* connection) = 0;
    // The state of a connection; nothing when the handle is not (or no
    // longer) valid.
    virtual std::optional<DialStatus> Status(DialConnection connection) = 0;
    virtual uint32_t HangUp(DialConnection connection) = 0;
    virtual std::vector<ActiveConnection> Connections() = 0;
    // True when the connection ended (dropped or hung up) within timeout.
    virtual bool WaitForDisconnection(DialConnection connection, std::chrono::milliseconds timeout) = 0;
    // The platform's text for an error; empty when it has none.
    virtual std::string ErrorText(uint32_t error) = 0;
};

// The platform's own text for the errors every back-end meets; empty for
// others.
std::string DialErrorText(uint32_t error);

} // namespace platform
