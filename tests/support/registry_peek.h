#pragma once
// Raw access to registry values for tests, bypassing the code under test.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/registry.h"

namespace zelto::test {

struct StoredValue {
    long status = platform::ERROR_FILE_NOT_FOUND;
    uint32_t type = platform::REG_NONE;
    std::vector<uint8_t> data;
};

// The value name under HKCU subKey as stored, or its error status.
StoredValue ReadStoredValue(std::string_view subKey, std::string_view name);
// Stores a value under HKCU subKey, creating the key; fails the test on error.
void StoreValue(std::string_view subKey, std::string_view name, uint32_t type, const std::vector<uint8_t>& data);

} // namespace zelto::test
