#pragma once
// Protection of stored secrets: authenticated encryption under a per-user key
// file (mode 0600) that is made on first use.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The protected form of plain; empty only when no key could be had.
std::vector<uint8_t> ProtectData(std::string_view plain);
// The plain text again, or nothing when blob was not made by ProtectData with
// this user's key or was altered.
std::optional<std::string> UnprotectData(const std::vector<uint8_t>& blob);
// Whether blob looks like ProtectData output (its marker), so callers can tell
// a protected value from an older plain one.
bool IsProtectedData(const std::vector<uint8_t>& blob);

} // namespace platform
