#include "platform/scripted_dialup.h"

#include "platform/atomic_file.h"
#include "platform/big5.h"
#include "platform/json_value.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace platform {
namespace {

constexpr size_t kMaxScriptSize = 1 << 20;

bool ReadDial(const JsonValue& item, std::vector<uint32_t>* states, uint32_t* error, int* dropAfterMs)
{
    if (!item.IsObject())
        return false;
    if (const JsonValue* e = item.Member("error")) {
        if (!e->IsNumber() || e->Number() < 1 || e->Number() > 0xFFFF)
            return false;
        *error = static_cast<uint32_t>(e->Number());
        return true;
    }
    const JsonValue* list = item.Member("states");
    if (!list || !list->IsArray() || list->Items().empty())
        return false;
    for (const JsonValue& state : list->Items()) {
        if (!state.IsNumber() || state.Number() < 0 || state.Number() > 0xFFFF)
            return false;
        states->push_back(static_cast<uint32_t>(state.Number()));
    }
    if (const JsonValue* drop = item.Member("drop_after_ms")) {
        if (!drop->IsNumber() || drop->Number() < 0 || drop->Number() > 86400000)
            return false;
        *dropAfterMs = static_cast<int>(drop->Number());
    }
    return true;
}

// Two strings of a [a, b] list, in CP950.
bool ReadPair(const JsonValue& item, std::string* first, std::string* second)
{
    if (!item.IsArray() || item.Items().size() != 2 || !item.Items()[0].IsString() || !item.Items()[1].IsString())
        return false;
    *first = Utf8ToBig5(item.Items()[0].String());
    *second = Utf8ToBig5(item.Items()[1].String());
    return true;
}

} // namespace

std::unique_ptr<ScriptedDialup> ScriptedDialup::Load(const std::string& path, std::string* error)
{
    auto fail = [&](const std::string& why) -> std::unique_ptr<ScriptedDialup> {
        if (error)
            *error = "dial-up script " + path + ": " + why;
        return nullptr;
    };
    std::string text;
    if (ReadWholeFile(path, &text) != FileRead::Ok)
        return fail("cannot be read");
    if (text.size() > kMaxScriptSize)
        return fail("too large");
    std::string parseError;
    const auto script = JsonValue::Parse(text, &parseError);
    if (!script || !script->IsObject())
        return fail(script ? "not an object" : parseError);
    std::unique_ptr<ScriptedDialup> dialup(new ScriptedDialup);
    if (const JsonValue* devices = script->Member("devices")) {
        if (!devices->IsArray())
            return fail("\"devices\" is not a list");
        for (const JsonValue& device : devices->Items()) {
            DialDevice read;
            if (!ReadPair(device, &read.name, &read.type))
                return fail("a device is not [name, type]");
            dialup->m_devices.push_back(std::move(read));
        }
    }
    if (const JsonValue* dials = script->Member("dials")) {
        if (!dials->IsArray())
            return fail("\"dials\" is not a list");
        for (const JsonValue& item : dials->Items()) {
            ScriptedDial dial;
            if (!ReadDial(item, &dial.states, &dial.error, &dial.dropAfterMs))
                return fail("a dial is neither {\"error\": n} nor {\"states\": [...]}");
            dialup->m_dials.push_back(std::move(dial));
        }
    }
    if (const JsonValue* up = script->Member("connections")) {
        if (!up->IsArray())
            return fail("\"connections\" is not a list");
        for (const JsonValue& item : up->Items()) {
            Connection connection;
            if (!ReadPair(item, &connection.entryName, &connection.deviceName))
                return fail("a connection is not [entry, device]");
            connection.script.states = {RASCS_Connected};
            connection.connected = true;
            dialup->m_connections.emplace(dialup->m_nextHandle++, std::move(connection));
        }
    }
    if (const JsonValue* log = script->Member("log")) {
        if (!log->IsString())
            return fail("\"log\" is not a path");
        dialup->m_logPath = log->String();
    }
    return dialup;
}

void ScriptedDialup::Log(const std::vector<std::string>& fields)
{
    if (m_logPath.empty())
        return;
    std::string line;
    for (const auto& field : fields) {
        if (!line.empty())
            line += '\t';
        line += Big5ToUtf8(field);
    }
    line += '\n';
    // One write of a whole line in append mode, so lines of two processes never mix.
    const int fd = ::open(m_logPath.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    (void)::write(fd, line.data(), line.size());
    ::close(fd);
}

std::optional<std::vector<DialDevice>> ScriptedDialup::Devices()
{
    std::lock_guard guard(m_mutex);
    return m_devices;
}

uint32_t ScriptedDialup::SetEntry(const DialEntry& entry)
{
    std::lock_guard guard(m_mutex);
    Log({"entry", entry.name, entry.phoneNumber, entry.deviceName});
    return m_phonebook.SetEntry(entry);
}

uint32_t ScriptedDialup::SetDialParams(const DialParams& params)
{
    std::lock_guard guard(m_mutex);
    return m_phonebook.SetDialParams(params);
}

uint32_t ScriptedDialup::Dial(const DialParams& params, DialNotifier notifier, DialConnection* connection)
{
    uint32_t error = 0;
    DialConnection handle = 0;
    {
        std::lock_guard guard(m_mutex);
        Log({"dial", params.entryName, params.phoneNumber, params.userName});
        Connection dial;
        dial.entryName = params.entryName;
        const auto entry = m_phonebook.Entry(params.entryName);
        dial.deviceName = entry ? entry->deviceName : std::string();
        if (m_nextDial < m_dials.size())
            dial.script = m_dials[m_nextDial];
        else
            dial.script.error = kDialErrorNoDialTone;
        ++m_nextDial;
        error = dial.script.error;
        handle = m_nextHandle++;
        m_connections.emplace(handle, std::move(dial));
    }
    *connection = handle;
    if (error != 0 && notifier)
        notifier(handle, RASCS_OpenPort, error, 0);
    return 0;
}

void ScriptedDialup::CheckDrop(Connection& connection)
{
    if (connection.connected && !connection.ended && connection.script.dropAfterMs >= 0
        && std::chrono::steady_clock::now() - connection.connectedAt
               >= std::chrono::milliseconds(connection.script.dropAfterMs))
        connection.ended = true;
}

std::optional<DialStatus> ScriptedDialup::Status(DialConnection connection)
{
    std::lock_guard guard(m_mutex);
    const auto it = m_connections.find(connection);
    if (it == m_connections.end())
        return std::nullopt;
    Connection& dial = it->second;
    CheckDrop(dial);
    if (dial.ended)
        return std::nullopt;
    DialStatus status;
    if (dial.script.error != 0) {
        status.error = dial.script.error;
        return status;
    }
    status.state = dial.script.states[std::min(dial.next, dial.script.states.size() - 1)];
    if (dial.next < dial.script.states.size())
        ++dial.next;
    if (status.state == RASCS_Connected && !dial.connected) {
        dial.connected = true;
        dial.connectedAt = std::chrono::steady_clock::now();
    }
    return status;
}

uint32_t ScriptedDialup::HangUp(DialConnection connection)
{
    {
        std::lock_guard guard(m_mutex);
        const auto it = m_connections.find(connection);
        if (it == m_connections.end())
            return kDialErrorInvalidHandle;
        Log({"hangup", it->second.entryName});
        m_connections.erase(it);
    }
    m_changed.notify_all();
    return 0;
}

std::vector<ActiveConnection> ScriptedDialup::Connections()
{
    std::lock_guard guard(m_mutex);
    std::vector<ActiveConnection> list;
    for (auto& [handle, dial] : m_connections) {
        CheckDrop(dial);
        if (!dial.ended && dial.script.error == 0)
            list.push_back({handle, dial.entryName, "modem", dial.deviceName});
    }
    return list;
}

bool ScriptedDialup::WaitForDisconnection(DialConnection connection, std::chrono::milliseconds timeout)
{
    std::unique_lock guard(m_mutex);
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        const auto it = m_connections.find(connection);
        if (it == m_connections.end())
            return true;
        CheckDrop(it->second);
        if (it->second.ended)
            return true;
        auto until = deadline;
        if (it->second.connected && it->second.script.dropAfterMs >= 0)
            until = std::min(until, it->second.connectedAt + std::chrono::milliseconds(it->second.script.dropAfterMs));
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        m_changed.wait_until(guard, until);
    }
}

std::string ScriptedDialup::ErrorText(uint32_t error) { return DialErrorText(error); }

} // namespace platform
