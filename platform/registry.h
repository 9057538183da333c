#pragma once
// Per-user emulation of the Windows registry: typed values in keys under four
// hives, key and value names compared without letter case (their spelling
// kept). Shaped like the Win32 calls so that the code built on it reads the
// way the registry is used. Names and string data are CP950 bytes.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/registry_types.h"

namespace platform {

enum RegStatus : long {
    ERROR_SUCCESS = 0,
    ERROR_FILE_NOT_FOUND = 2,
    ERROR_ACCESS_DENIED = 5,
    ERROR_INVALID_HANDLE = 6,
    ERROR_WRITE_FAULT = 29,
    ERROR_INVALID_PARAMETER = 87,
    ERROR_MORE_DATA = 234,
    ERROR_NO_MORE_ITEMS = 259,
    ERROR_KEY_HAS_CHILDREN = 1020,
    ERROR_REGISTRY_CORRUPT = 1015,
    ERROR_KEY_DELETED = 1018,
};

class RegKeyHandle;
using HKEY = RegKeyHandle*;

// The predefined roots; never closed.
extern HKEY const HKEY_CLASSES_ROOT;
extern HKEY const HKEY_CURRENT_USER;
extern HKEY const HKEY_LOCAL_MACHINE;
extern HKEY const HKEY_USERS;

// subKey uses "\" between its parts; an empty subKey opens root itself.
long RegOpenKeyEx(HKEY root, std::string_view subKey, HKEY* result);
long RegCreateKeyEx(HKEY root, std::string_view subKey, HKEY* result);
long RegCloseKey(HKEY key);
// Deletes a key without subkeys (ERROR_KEY_HAS_CHILDREN otherwise).
long RegDeleteKey(HKEY root, std::string_view subKey);
// Deletes a key with everything below it.
long RegDeleteTree(HKEY root, std::string_view subKey);

// As in Win32: *size is the capacity of data on entry and the value's size on
// return; data may be null to ask for the size; a value larger than the
// capacity gives ERROR_MORE_DATA and copies nothing. An empty name is the
// key's default value.
long RegQueryValueEx(HKEY key, std::string_view name, uint32_t* type, uint8_t* data, uint32_t* size);
long RegSetValueEx(HKEY key, std::string_view name, uint32_t type, const uint8_t* data, uint32_t size);
long RegDeleteValue(HKEY key, std::string_view name);
// Enumerate in a stable order; ERROR_NO_MORE_ITEMS past the end.
long RegEnumValue(HKEY key, uint32_t index, std::string* name, uint32_t* type, std::vector<uint8_t>* data);
long RegEnumKeyEx(HKEY key, uint32_t index, std::string* name);

// Problems met while loading the hives (a damaged file moved aside, say),
// one message each in CP950, for the program to show the user once.
std::vector<std::string> TakeRegistryProblems();

// The text file that holds the hive of a predefined root (empty for any
// other handle).
std::string RegistryHiveFile(HKEY root);

} // namespace platform
