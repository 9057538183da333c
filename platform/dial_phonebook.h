#pragma once
// The dial-up phonebook of the user: entries (device, number) and their dial
// parameters in an ini file in the user's config folder. Passwords are kept
// only in their protected form. Names and texts are CP950 bytes.
#include "platform/dialup.h"

#include <optional>
#include <string>

namespace platform {

class DialPhonebook {
public:
    // The file; by default "dialup/phonebook.ini" in the user's config folder.
    explicit DialPhonebook(std::string path = DefaultPath());
    static std::string DefaultPath();

    // 0 for a new entry, kDialErrorEntryExists when one was rewritten, else
    // kDialErrorInvalidHandle (a name the file cannot hold, a failed write).
    uint32_t SetEntry(const DialEntry& entry);
    // For an existing entry; kDialErrorInvalidHandle otherwise.
    uint32_t SetDialParams(const DialParams& params);
    std::optional<DialEntry> Entry(const std::string& name) const;
    // The password comes back in the clear only for this user's key.
    std::optional<DialParams> Params(const std::string& name) const;

private:
    std::string m_path;
};

} // namespace platform
