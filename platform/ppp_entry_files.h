#pragma once
// The files pppd and chat read for a phonebook entry: a pppd options file and
// a chat script per entry, and the suite's ip-up script that tells the
// back-end the link is up. They live in "dialup/" of the user's data folder;
// no password is ever written to them.
#include "platform/dialup.h"

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The descriptors pppd finds the password pipe and its log on.
inline constexpr int kPppPasswordFd = 4;
inline constexpr int kPppLogFd = 2;
inline constexpr int kModemSpeed = 115200;

struct PppEntryPaths {
    std::string options;
    std::string chatScript;
};

class PppEntryFiles {
public:
    explicit PppEntryFiles(std::string folder = DefaultFolder());
    static std::string DefaultFolder();

    const std::string& Folder() const { return m_folder; }
    PppEntryPaths PathsOf(const std::string& entryName) const;
    std::string IpUpScriptPath() const { return m_folder + "ppp-up"; }

    // Writes the entry's two files and the ip-up script; false with the
    // reason in *error (a dial string or user name the files cannot hold, a
    // folder that cannot be written).
    bool Write(const std::string& entryName, const std::string& dialString, const std::string& userName,
               std::string* error) const;

    static std::string ChatScript(const std::string& dialString);
    std::string OptionsFile(const std::string& userName) const;
    // The error of a chat that stopped on one of the script's ABORT answers
    // or timed out; nothing for chat's other statuses.
    static std::optional<uint32_t> ChatExitError(int status);

    static bool IsDialString(std::string_view text);

private:
    std::string m_folder;
};

} // namespace platform
