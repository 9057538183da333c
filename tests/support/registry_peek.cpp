#include "tests/support/registry_peek.h"

#include <gtest/gtest.h>

namespace zelto::test {

using namespace platform;

StoredValue ReadStoredValue(std::string_view subKey, std::string_view name)
{
    StoredValue v;
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, subKey, &key) != ERROR_SUCCESS)
        return v;
    uint32_t size = 0;
    v.status = RegQueryValueEx(key, name, &v.type, nullptr, &size);
    if (v.status == ERROR_SUCCESS) {
        v.data.resize(size);
        v.status = RegQueryValueEx(key, name, &v.type, v.data.data(), &size);
    }
    RegCloseKey(key);
    return v;
}

void StoreValue(std::string_view subKey, std::string_view name, uint32_t type, const std::vector<uint8_t>& data)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, subKey, &key), ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueEx(key, name, type, data.data(), uint32_t(data.size())), ERROR_SUCCESS);
    RegCloseKey(key);
}

} // namespace zelto::test
