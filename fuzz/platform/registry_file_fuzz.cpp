// Hive text in: a hive that parses must serialise to text that parses back to
// the same hive; whatever can be recovered from damaged text must serialise
// to a whole, undamaged file; and a file that parses cleanly recovers to the
// same hive without a fault, having left nothing out.
#include "platform/registry_hive.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string fault;
    platform::RegistryHive::RecoveryCounts counts;
    auto recovered = platform::RegistryHive::Recover(text, &fault, &counts);
    auto hive = platform::RegistryHive::Parse(text);
    if (hive && (!recovered || !fault.empty() || counts.leftOut != 0 || recovered->Serialize() != hive->Serialize()))
        std::abort();
    if (recovered) {
        const std::string once = recovered->Serialize();
        auto again = platform::RegistryHive::Parse(once);
        if (!again || again->Serialize() != once)
            std::abort();
    }
    return 0;
}
