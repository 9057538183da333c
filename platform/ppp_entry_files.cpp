#include "platform/ppp_entry_files.h"

#include "platform/atomic_file.h"
#include "platform/folders.h"

#include <cerrno>
#include <cstring>

namespace platform {
namespace {

// chat ends with 4 + the index of the ABORT answer it met, so the script
// lists them in this order.
struct AbortAnswer {
    const char* text;
    uint32_t error;
};
constexpr AbortAnswer kAbortAnswers[] = {
    {"BUSY", kDialErrorBusy},
    {"NO CARRIER", kDialErrorNoCarrier},
    {"NO DIALTONE", kDialErrorNoDialTone},
    {"NO ANSWER", kDialErrorNoAnswer},
    {"ERROR", kDialErrorDeviceFailure},
};
constexpr int kChatTimeoutStatus = 3;
constexpr int kChatFirstAbortStatus = 4;

constexpr char kHex[] = "0123456789abcdef";

// Entry names are Big5 text with blanks; file names get their bytes in hex.
std::string FileNameOf(const std::string& entryName)
{
    std::string name;
    for (const unsigned char c : entryName) {
        name += kHex[c >> 4];
        name += kHex[c & 15];
    }
    return name;
}

// A string pppd's option parser reads back as it was.
std::optional<std::string> QuotedOption(const std::string& text)
{
    std::string quoted = "\"";
    for (const char c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return std::nullopt;
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

constexpr char kIpUpScript[] =
    "#!/bin/sh\n"
    "# pppd runs this once the link has its addresses: $1 interface, $4 local,\n"
    "# $5 remote, $6 (ipparam) the pipe the dialling program listens on.\n"
    "[ -p \"$6\" ] && printf 'up %s %s %s\\n' \"$1\" \"$4\" \"$5\" > \"$6\"\n"
    "exit 0\n";

} // namespace

PppEntryFiles::PppEntryFiles(std::string folder) : m_folder(std::move(folder))
{
    if (!m_folder.empty() && m_folder.back() != '/')
        m_folder += '/';
}

std::string PppEntryFiles::DefaultFolder() { return DataFolder() + "dialup/"; }

PppEntryPaths PppEntryFiles::PathsOf(const std::string& entryName) const
{
    const std::string base = m_folder + FileNameOf(entryName);
    return {base + ".options", base + ".chat"};
}

bool PppEntryFiles::IsDialString(std::string_view text)
{
    if (text.empty() || text.size() > 64)
        return false;
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || std::strchr("*#,;!@WwPpTtABCD ()-", c)))
            return false;
    }
    return true;
}

std::string PppEntryFiles::ChatScript(const std::string& dialString)
{
    std::string script;
    for (const AbortAnswer& answer : kAbortAnswers)
        script += std::string("ABORT '") + answer.text + "'\n";
    script += "TIMEOUT 10\n"
              "'' 'ATZ'\n"
              "OK 'ATDT" + dialString + "'\n"
              "TIMEOUT 60\n"
              "CONNECT '\\c'\n";
    return script;
}

std::string PppEntryFiles::OptionsFile(const std::string& userName) const
{
    // No device: pppd takes the line chat dialled on its standard input.
    return "# Written by Ringlink for one phonebook entry; rewritten at every dial.\n" + std::to_string(kModemSpeed)
         + "\nnoauth\ndefaultroute\nusepeerdns\nnodetach\n"
           "user " + QuotedOption(userName).value_or("\"\"") + "\n"
           "plugin passwordfd.so\n"
           "passwordfd " + std::to_string(kPppPasswordFd) + "\n"
           "logfd " + std::to_string(kPppLogFd) + "\n"
           "ip-up-script " + QuotedOption(IpUpScriptPath()).value_or("\"\"") + "\n";
}

std::optional<uint32_t> PppEntryFiles::ChatExitError(int status)
{
    if (status == kChatTimeoutStatus)
        return kDialErrorNoAnswer;
    const int index = status - kChatFirstAbortStatus;
    if (index >= 0 && index < static_cast<int>(std::size(kAbortAnswers)))
        return kAbortAnswers[index].error;
    return std::nullopt;
}

bool PppEntryFiles::Write(const std::string& entryName, const std::string& dialString, const std::string& userName,
                          std::string* error) const
{
    if (!IsDialString(dialString)) {
        *error = "dial string \"" + dialString + "\" holds characters a modem does not dial";
        return false;
    }
    if (!QuotedOption(userName) || !QuotedOption(IpUpScriptPath())) {
        *error = "the user name holds control characters";
        return false;
    }
    if (!MakeDirectories(m_folder, 0700)) {
        *error = "cannot make " + m_folder + ": " + std::strerror(errno);
        return false;
    }
    const PppEntryPaths paths = PathsOf(entryName);
    return WriteFileAtomically(IpUpScriptPath(), kIpUpScript, 0700, error)
        && WriteFileAtomically(paths.chatScript, ChatScript(dialString), 0600, error)
        && WriteFileAtomically(paths.options, OptionsFile(userName), 0600, error);
}

} // namespace platform
