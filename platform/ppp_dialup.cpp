#include "platform/ppp_dialup.h"

#include "platform/big5.h"
#include "platform/modem_devices.h"
#include "platform/path_list.h"

#include <cstdlib>
#include <unistd.h>

namespace platform {
namespace {

constexpr const char* kExitTexts[] = {
    "pppd 已結束",
    "pppd 發生嚴重錯誤",
    "pppd 的設定選項有誤",
    "pppd 不是 setuid root，一般使用者不能執行",
    "核心不支援 PPP",
    "pppd 收到結束訊號",
    "無法鎖定連接埠",
    "無法開啟連接埠",
    "連線腳本失敗",
    "無法執行 pty 命令",
    "PPP 協商失敗",
    "對方未通過認證",
    "閒置過久，已斷線",
    "已達連線時間上限",
    "已協商回撥",
    "對方沒有回應",
    "數據機已掛斷",
    "偵測到線路迴路",
    "初始化腳本失敗",
    "無法向對方完成認證",
};

constexpr int kNotStarted = 127;

std::optional<std::string> FindProgram(const std::string& folders, const std::string& name)
{
    for (const std::string& folder : SplitPathList(folders, ':')) {
        // Present is enough: pppd may be for the dip group only, and the
        // dial then says so.
        if (folder.front() != '/')
            continue;
        const std::string candidate = folder + "/" + name;
        if (::access(candidate.c_str(), F_OK) == 0)
            return candidate;
    }
    return std::nullopt;
}

} // namespace

std::string PppDialup::ProgramFolders()
{
    // pppd lives in sbin, which a user's PATH often lacks.
    std::string folders = "/usr/sbin:/sbin:/usr/bin:/bin";
    if (const char* path = std::getenv("PATH"); path && *path)
        folders = std::string(path) + ":" + folders;
    return folders;
}

std::optional<PppPrograms> PppDialup::FindPrograms(const std::string& folders)
{
    auto pppd = FindProgram(folders, "pppd");
    auto chat = FindProgram(folders, "chat");
    if (!pppd || !chat)
        return std::nullopt;
    return PppPrograms{std::move(*pppd), std::move(*chat)};
}

std::string PppDialup::PppExitText(int status)
{
    const std::string head = "pppd 結束 (狀態 " + std::to_string(status) + ")";
    if (status == kNotStarted)
        return "無法執行 pppd";
    if (status >= 0 && status < static_cast<int>(std::size(kExitTexts)))
        return head + "：" + kExitTexts[status];
    return head;
}

PppDialup::PppDialup(PppPrograms programs, PppEntryFiles files, DialPhonebook phonebook)
    : m_programs(std::move(programs)), m_files(std::move(files)), m_phonebook(std::move(phonebook))
{
}

PppDialup::~PppDialup()
{
    std::vector<std::unique_ptr<PppLink>> links;
    {
        std::lock_guard guard(m_mutex);
        for (auto& [handle, link] : m_links) {
            link.link->HangUp();
            links.push_back(std::move(link.link));
        }
        m_links.clear();
    }
    links.clear();
}

std::optional<std::vector<DialDevice>> PppDialup::Devices() { return ModemDevices(); }

uint32_t PppDialup::WriteFiles(const std::string& entryName, const std::string* dialString, const std::string* userName)
{
    const auto entry = m_phonebook.Entry(entryName);
    if (!entry)
        return kDialErrorInvalidHandle;
    const auto params = m_phonebook.Params(entryName);
    const std::string dial = dialString && !dialString->empty() ? *dialString : entry->phoneNumber;
    const std::string user = userName ? *userName : params ? params->userName : std::string();
    std::string error;
    if (m_files.Write(entryName, dial, user, &error))
        return 0;
    std::lock_guard guard(m_mutex);
    m_details[kDialErrorPhonebookFile] = error;
    return kDialErrorPhonebookFile;
}

uint32_t PppDialup::SetEntry(const DialEntry& entry)
{
    const uint32_t rc = m_phonebook.SetEntry(entry);
    if (rc != 0 && rc != kDialErrorEntryExists)
        return rc;
    const uint32_t written = WriteFiles(entry.name, &entry.phoneNumber, nullptr);
    return written != 0 ? written : rc;
}

uint32_t PppDialup::SetDialParams(const DialParams& params)
{
    const uint32_t rc = m_phonebook.SetDialParams(params);
    return rc != 0 ? rc : WriteFiles(params.entryName, &params.phoneNumber, &params.userName);
}

std::vector<std::unique_ptr<PppLink>> PppDialup::TakeEnded()
{
    std::vector<std::unique_ptr<PppLink>> ended;
    std::lock_guard guard(m_mutex);
    for (auto it = m_links.begin(); it != m_links.end();) {
        if (it->second.ended) {
            ended.push_back(std::move(it->second.link));
            it = m_links.erase(it);
        } else {
            ++it;
        }
    }
    return ended;
}

uint32_t PppDialup::Dial(const DialParams& params, DialNotifier notifier, DialConnection* connection)
{
    *connection = 0;
    // Earlier dials are over once a new one starts; their threads end here.
    TakeEnded().clear();
    const auto entry = m_phonebook.Entry(params.entryName);
    if (!entry)
        return kDialErrorInvalidHandle;
    if (const uint32_t rc = WriteFiles(params.entryName, &params.phoneNumber, &params.userName); rc != 0)
        return rc;
    PppLinkSetup setup;
    setup.device = entry->deviceName;
    const PppEntryPaths paths = m_files.PathsOf(params.entryName);
    setup.chatScript = paths.chatScript;
    setup.optionsFile = paths.options;
    setup.pipeFolder = m_files.Folder();
    setup.password = params.password;
    if (setup.password.empty()) {
        if (const auto stored = m_phonebook.Params(params.entryName))
            setup.password = stored->password;
    }
    setup.programs = m_programs;
    setup.hangUpBound = m_hangUpBound;
    std::lock_guard guard(m_mutex);
    const DialConnection handle = m_nextHandle++;
    Link& link = m_links[handle];
    link.entryName = params.entryName;
    link.deviceName = entry->deviceName;
    link.link = std::make_unique<PppLink>(std::move(setup), [this, handle, notifier](const PppLinkReport& report) {
        OnReport(handle, report, notifier);
    });
    link.link->Start();
    *connection = handle;
    return 0;
}

void PppDialup::OnReport(DialConnection handle, const PppLinkReport& report, const DialNotifier& notifier)
{
    {
        std::lock_guard guard(m_mutex);
        const auto it = m_links.find(handle);
        if (it == m_links.end())
            return;
        it->second.state = report.state;
        if (report.ended) {
            it->second.ended = true;
            it->second.error = report.error;
            if (report.error != 0)
                m_details[report.error] = report.detail;
        }
    }
    m_changed.notify_all();
    if (report.ended && report.error != 0 && notifier)
        notifier(handle, report.state, report.error, 0);
}

std::optional<DialStatus> PppDialup::Status(DialConnection connection)
{
    std::lock_guard guard(m_mutex);
    const auto it = m_links.find(connection);
    if (it == m_links.end() || (it->second.ended && it->second.hungUp))
        return std::nullopt;
    return DialStatus{it->second.state, it->second.error};
}

uint32_t PppDialup::HangUp(DialConnection connection)
{
    std::lock_guard guard(m_mutex);
    const auto it = m_links.find(connection);
    if (it == m_links.end())
        return kDialErrorInvalidHandle;
    it->second.hungUp = true;
    it->second.link->HangUp();
    return 0;
}

std::vector<ActiveConnection> PppDialup::Connections()
{
    std::lock_guard guard(m_mutex);
    std::vector<ActiveConnection> list;
    for (const auto& [handle, link] : m_links) {
        if (!link.ended)
            list.push_back({handle, link.entryName, "modem", link.deviceName});
    }
    return list;
}

bool PppDialup::WaitForDisconnection(DialConnection connection, std::chrono::milliseconds timeout)
{
    std::unique_ptr<PppLink> finished;
    bool gone = false;
    {
        std::unique_lock guard(m_mutex);
        gone = m_changed.wait_for(guard, timeout, [&] {
            const auto it = m_links.find(connection);
            return it == m_links.end() || it->second.ended;
        });
        const auto it = m_links.find(connection);
        if (gone && it != m_links.end() && it->second.hungUp) {
            finished = std::move(it->second.link);
            m_links.erase(it);
        }
    }
    finished.reset();
    return gone;
}

pid_t PppDialup::PppdPid(DialConnection connection)
{
    std::lock_guard guard(m_mutex);
    const auto it = m_links.find(connection);
    return it == m_links.end() ? 0 : it->second.link->PppdPid();
}

std::string PppDialup::ErrorText(uint32_t error)
{
    std::string text;
    if (error >= kDialErrorPppExit && error <= kDialErrorPppExitLast)
        text = Utf8ToBig5(PppExitText(static_cast<int>(error - kDialErrorPppExit)));
    else
        text = DialErrorText(error);
    if (text.empty())
        return text;
    std::lock_guard guard(m_mutex);
    if (const auto it = m_details.find(error); it != m_details.end() && !it->second.empty())
        text += Utf8ToBig5("（") + it->second + Utf8ToBig5("）");
    return text;
}

} // namespace platform
