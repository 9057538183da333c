#pragma once
// Reading and writing single registry values the way Hostfolio uses them:
// a value is taken only when it is there, with its type.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/registry.h"

bool RegistryKeyExists(platform::HKEY root, std::string_view subKey);
// A REG_SZ or REG_EXPAND_SZ value without its NUL, cut to maxBytes - 1 bytes.
std::optional<std::string> ReadRegistryString(platform::HKEY root, std::string_view subKey, std::string_view name,
                                              size_t maxBytes = 1024);
std::optional<uint32_t> ReadRegistryDword(platform::HKEY root, std::string_view subKey, std::string_view name);
// Into an existing key only; false when it is missing or the write failed.
bool WriteRegistryString(platform::HKEY root, std::string_view subKey, std::string_view name,
                         std::string_view text);
bool WriteRegistryDword(platform::HKEY root, std::string_view subKey, std::string_view name, uint32_t value);
