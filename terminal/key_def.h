#pragma once
// The terminal's key table: the byte string sent for each Windows
// virtual-key code, decoded from the raw key texts of the settings record.
#include <array>
#include <cstddef>
#include <string>

inline constexpr size_t kKeyDefCount = 256;
// Entries 240-249 are the string hot keys 1-10.
inline constexpr size_t kHotKeyStringFirst = 240;
inline constexpr size_t kHotKeyStringCount = 10;

// Indexed by virtual-key code; an empty string means the key sends nothing.
using KeyDef = std::array<std::string, kKeyDefCount>;

