#pragma once
// The types of registry values, as the hive files name them.
#include <cstdint>

namespace platform {

enum RegType : uint32_t {
    REG_NONE = 0,
    REG_SZ = 1,
    REG_EXPAND_SZ = 2,
    REG_BINARY = 3,
    REG_DWORD = 4,
};

} // namespace platform
