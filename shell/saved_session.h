#pragma once
// The saved tabs of "lastopen.ini": one text of addresses, each followed by
// "#Zelto#", and the rules for reopening them.
#include <functional>
#include <string>
#include <vector>

inline constexpr char kSessionSeparator[] = "#Zelto#";
// More saved tabs than this may exhaust the machine; the user is asked once.
inline constexpr int kSessionAskAfter = 16;

// Every entry followed by the separator, the last one too.
std::string BuildSessionText(const std::vector<std::string>& addresses);
// The entries of a saved text; empty entries are skipped.
std::vector<std::string> SplitSessionText(const std::string& text);
// Whether a saved entry reopens as a tab: terminal entries always, web ones
// only with the embedded browser.
bool SessionEntryOpens(const std::string& entry, bool embeddedBrowser);

struct SessionRestoreResult {
    int queued = 0;
    bool restored = false;       // at least one entry queued that opens
    bool startWithOneTab = false; // the user asked for one tab next time
};

struct SessionRestoreHooks {
    std::function<void(const std::string&)> queue; // push and post the open
    // Questions asked once after kSessionAskAfter entries; true = Yes.
    std::function<bool()> askContinue;
    std::function<bool()> askOneTabNextTime;
};

SessionRestoreResult RestoreSessionEntries(const std::vector<std::string>& entries, bool embeddedBrowser,
                                           const SessionRestoreHooks& hooks);
