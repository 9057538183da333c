// The saved-tabs text of "lastopen.ini": split, rebuilt and split again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "shell/saved_session.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> entries = SplitSessionText(text);
    for (const std::string& entry : entries) {
        if (entry.empty())
            std::abort();
        SessionEntryOpens(entry, false);
    }
    // Entries holding no separator survive a save and a restore unchanged.
    if (text.find("#Zelto") == std::string::npos && SplitSessionText(BuildSessionText(entries)) != entries)
        std::abort();
    return 0;
}
