// The stored history value: parsed, written and parsed again, unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "shell/typed_history.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CTypedHistory history;
    history.LoadValue(std::string(reinterpret_cast<const char*>(data), size));
    if (history.Count() > CTypedHistory::kMaxEntries)
        std::abort();
    const std::string value = history.Value();
    CTypedHistory again;
    again.LoadValue(value);
    if (again.Value() != value)
        std::abort();
    for (int i = 0; i < history.Count(); ++i) {
        if (history.Find(history.FullAddress(i)) != i)
            std::abort();
    }
    history.SetPrefix(std::string(reinterpret_cast<const char*>(data), size < 8 ? size : 8));
    history.Fill(CTypedHistory::kCompletion, false);
    return 0;
}
