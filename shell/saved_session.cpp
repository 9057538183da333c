#include "shell/saved_session.h"

#include <string_view>

#include "platform/big5.h"

namespace {

bool StartsWithNoCase(const std::string& text, std::string_view prefix)
{
    return text.size() >= prefix.size()
        && platform::Big5CompareNoCase(std::string_view(text).substr(0, prefix.size()), prefix) == 0;
}

} // namespace

std::string BuildSessionText(const std::vector<std::string>& addresses)
{
    std::string text;
    for (const std::string& address : addresses) {
        text += address;
        text += kSessionSeparator;
    }
    return text;
}

std::vector<std::string> SplitSessionText(const std::string& text)
{
    std::vector<std::string> entries;
    const std::string_view separator(kSessionSeparator);
    size_t start = 0;
    while (start < text.size()) {
        size_t end = platform::Big5Find(text, separator, start);
        if (end == std::string::npos)
            end = text.size();
        if (end > start)
            entries.push_back(text.substr(start, end - start));
        start = end + (end < text.size() ? separator.size() : 0);
    }
    return entries;
}

bool SessionEntryOpens(const std::string& entry, bool embeddedBrowser)
{
    for (std::string_view scheme : {"telnet://", "bbs://", "ssh://"}) {
        if (StartsWithNoCase(entry, scheme))
            return true;
    }
    return embeddedBrowser;
}

SessionRestoreResult RestoreSessionEntries(const std::vector<std::string>& entries, bool embeddedBrowser,
                                           const SessionRestoreHooks& hooks)
{
    SessionRestoreResult result;
    bool opens = false;
    for (const std::string& entry : entries) {
        opens = opens || SessionEntryOpens(entry, embeddedBrowser);
        hooks.queue(entry);
        ++result.queued;
        if (result.queued == kSessionAskAfter && !hooks.askContinue()) {
            result.startWithOneTab = hooks.askOneTabNextTime();
            result.restored = true;
            return result;
        }
    }
    result.restored = result.queued > 0 && opens;
    return result;
}
