// Hive text in; a hive that parses must serialise to text that parses back to
// the same hive.
#include "platform/registry_hive.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto hive = platform::RegistryHive::Parse(text);
    if (!hive)
        return 0;
    const std::string once = hive->Serialize();
    auto again = platform::RegistryHive::Parse(once);
    if (!again || again->Serialize() != once)
        std::abort();
    return 0;
}
