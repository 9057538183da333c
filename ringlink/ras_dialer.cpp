#include "ringlink/ras_dialer.h"

#include "platform/big5.h"

#include <chrono>
#include <cstdio>
#include <thread>

namespace ringlink {
namespace {

// How long a hang-up waits for the connection to be gone.
constexpr std::chrono::milliseconds kHangUpWait{5000};

bool IsModem(const std::string& type) { return platform::Big5CompareNoCase(type, "modem") == 0; }

struct StateRow {
    uint32_t state;
    const char* text;
};

const StateRow kStateTexts[] = {
    {0, "開啟連接埠..."},
    {1, "連接埠已開啟"},
    {2, "連接裝置中..."},
    {3, "已連接裝置."},
    {4, "All devices in the device chain have successfully connected."},
    {5, "正在確認帳號密碼..."},
    {6, "帳號密碼確認"},
    {7, "Requested another validation attempt with a new user."},
    {8, "Server has requested a callback number."},
    {9, "The client has requested to change the password"},
    {10, "將你的電腦登錄上網路..."},
    {11, "The link-speed calculation phase is starting..."},
    {12, "An authentication request is being acknowledged."},
    {13, "Reauthentication (after callback) is starting. "},
    {14, "已成功完成認證"},
    {15, "The line is about to disconnect for callback."},
    {16, "Delaying to give the modem time to reset for callback."},
    {17, "Waiting for an incoming call from server."},
    {18, "Projection result information is available."},
    {19, "User authentication is being initiated or retried."},
    {20, "Client has been called back and is about to resume authentication."},
    {21, "Logging on to the network..."},
    {22, "Subentry has been connected"},
    {23, "Subentry has been disconnected"},
    {0x1000, "Terminal state supported by RASPHONE.EXE."},
    {0x1001, "Retry authentication state supported by RASPHONE.EXE."},
    {0x1002, "Callback state supported by RASPHONE.EXE."},
    {0x1003, "Change password state supported by RASPHONE.EXE."},
    {0x2000, "連線至遠端主機成功"},
    {0x2001, "斷線"},
};

} // namespace

std::optional<DialStateText> DialStateTextOf(uint32_t state)
{
    for (const StateRow& row : kStateTexts) {
        if (row.state == state)
            return DialStateText{platform::Utf8ToBig5(row.text), state >= platform::RASCS_Connected};
    }
    return std::nullopt;
}

int CRasDialer::CountModems() const
{
    const auto devices = m_service.Devices();
    if (!devices)
        return -1;
    int count = 0;
    for (const auto& device : *devices)
        count += IsModem(device.type) ? 1 : 0;
    return count;
}

std::optional<std::vector<std::string>> CRasDialer::ListModems() const
{
    const auto devices = m_service.Devices();
    if (!devices)
        return std::nullopt;
    std::vector<std::string> names;
    for (const auto& device : *devices) {
        if (IsModem(device.type))
            names.push_back(device.name);
    }
    return names;
}

uint32_t CRasDialer::CreateEntry(const platform::DialEntry& entry, const platform::DialParams& params)
{
    uint32_t first = 0;
    for (const uint32_t rc : {m_service.SetEntry(entry), m_service.SetDialParams(params)}) {
        if (rc != 0 && rc != platform::kDialErrorEntryExists && first == 0)
            first = rc;
    }
    return first;
}

uint32_t CRasDialer::Dial(const platform::DialParams& params, platform::DialNotifier notifier)
{
    m_connection = 0;
    return m_service.Dial(params, std::move(notifier), &m_connection);
}

std::string CRasDialer::GetErrorText(uint32_t error, uint32_t extended) const
{
    std::string text = "Fail to get error string";
    if (error != 0) {
        const std::string platformText = m_service.ErrorText(error);
        if (!platformText.empty())
            text = platformText;
    }
    if (extended != 0)
        text += " Extended Error Code: " + std::to_string(extended);
    return text;
}

DialProgress CRasDialer::GetStatus()
{
    DialProgress progress;
    const auto status = m_service.Status(m_connection);
    if (!status || status->error == platform::kDialErrorInvalidHandle) {
        progress.ended = true;
        progress.invalidHandle = true;
        return progress;
    }
    if (const auto row = DialStateTextOf(status->state)) {
        progress.text = row->text;
        progress.ended = row->ends;
        progress.connected = status->state == platform::RASCS_Connected;
    }
    return progress;
}

bool CRasDialer::HangUp(platform::DialConnection connection)
{
    if (connection == 0 || m_service.HangUp(connection) != 0)
        return false;
    return m_service.WaitForDisconnection(connection, kHangUpWait);
}

bool CRasDialer::HangUpEntry(const std::string& entryName)
{
    platform::DialConnection connection = m_connection;
    if (connection == 0 || !m_service.Status(connection)) {
        const auto found = FindConnection(entryName);
        connection = found ? *found : 0;
    }
    const bool done = HangUp(connection);
    if (connection == m_connection)
        m_connection = 0;
    return done;
}

std::optional<platform::DialConnection> CRasDialer::FindConnection(const std::string& entryName) const
{
    for (const auto& active : m_service.Connections()) {
        if (platform::Big5CompareNoCase(active.entryName, entryName) == 0)
            return active.handle;
    }
    return std::nullopt;
}

std::optional<platform::ActiveConnection> CRasDialer::FindModemConnection() const
{
    for (const auto& active : m_service.Connections()) {
        if (IsModem(active.deviceType))
            return active;
    }
    return std::nullopt;
}

} // namespace ringlink
