#include "platform/registry_key.h"

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/registry_peek.h"
#include "tests/support/temp_home.h"

using namespace platform;

namespace {

constexpr const char* kSubKey = "Software\\Zelto\\Termix";

using zelto::test::StoredValue;

StoredValue Stored(std::string_view name) { return zelto::test::ReadStoredValue(kSubKey, name); }

void Store(std::string_view name, uint32_t type, const std::vector<uint8_t>& data)
{
    zelto::test::StoreValue(kSubKey, name, type, data);
}

std::vector<uint8_t> Bytes(std::string_view text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}

std::vector<uint8_t> DwordBytes(uint32_t value)
{
    std::vector<uint8_t> bytes(4);
    std::memcpy(bytes.data(), &value, 4);
    return bytes;
}

class RegistryKeyTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_key.Create(HKEY_CURRENT_USER, kSubKey)); }

    zelto::test::TempHome m_home;
    CRegistryKey m_key;
};

TEST_F(RegistryKeyTest, MissingDwordStoresDefaultAndKeepsIt)
{
    uint32_t value = 7;
    EXPECT_EQ(m_key.ReadDword("Retry Count", value), 7u);
    StoredValue stored = Stored("Retry Count");
    ASSERT_EQ(stored.status, ERROR_SUCCESS);
    EXPECT_EQ(stored.type, uint32_t(REG_DWORD));
    EXPECT_EQ(stored.data, DwordBytes(7));

    uint32_t other = 99;
    EXPECT_EQ(m_key.ReadDword("Retry Count", other), 7u);
    EXPECT_EQ(other, 7u);
}

struct DwordCase {
    const char* label;
    uint32_t type;
    std::vector<uint8_t> data;
    uint32_t expected;
    bool rewritten;
};

TEST_F(RegistryKeyTest, DwordOfWrongSizeReadsAsMissing)
{
    const DwordCase cases[] = {
        {"exact dword", REG_DWORD, DwordBytes(0x12345678), 0x12345678, false},
        // The type is not checked, only the size.
        {"four-byte binary", REG_BINARY, {1, 0, 0, 0}, 1, false},
        {"long string", REG_SZ, Bytes(std::string_view("hello\0", 6)), 5, true},
        {"two bytes", REG_BINARY, {1, 2}, 5, true},
        {"empty", REG_BINARY, {}, 5, true},
    };
    for (const DwordCase& c : cases) {
        SCOPED_TRACE(c.label);
        Store("value", c.type, c.data);
        uint32_t value = 5;
        EXPECT_EQ(m_key.ReadDword("value", value), c.expected);
        EXPECT_EQ(value, c.expected);
        StoredValue stored = Stored("value");
        if (c.rewritten) {
            EXPECT_EQ(stored.type, uint32_t(REG_DWORD));
            EXPECT_EQ(stored.data, DwordBytes(5));
        } else {
            EXPECT_EQ(stored.type, c.type);
            EXPECT_EQ(stored.data, c.data);
        }
    }
}

TEST_F(RegistryKeyTest, MissingStringWithoutBufferStoresNothing)
{
    EXPECT_EQ(m_key.ReadString("Custom Sound"), nullptr);
    EXPECT_EQ(Stored("Custom Sound").status, ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryKeyTest, MissingStringWithBufferStoresDefault)
{
    std::string text = "default";
    EXPECT_EQ(m_key.ReadString("Custom Sound", &text), nullptr);
    EXPECT_EQ(text, "default");
    StoredValue stored = Stored("Custom Sound");
    EXPECT_EQ(stored.type, uint32_t(REG_SZ));
    EXPECT_EQ(stored.data, Bytes(std::string_view("default\0", 8)));
}

TEST_F(RegistryKeyTest, EmptyStringReadsEmpty)
{
    ASSERT_TRUE(m_key.WriteString("Custom Sound", ""));
    std::string text = "default";
    const char* read = m_key.ReadString("Custom Sound", &text);
    ASSERT_NE(read, nullptr);
    EXPECT_STREQ(read, "");
    EXPECT_EQ(text, "");
}

TEST_F(RegistryKeyTest, StringIsStoredWithItsNul)
{
    ASSERT_TRUE(m_key.WriteString("Wallpaper filename", "a.bmp"));
    StoredValue stored = Stored("Wallpaper filename");
    EXPECT_EQ(stored.type, uint32_t(REG_SZ));
    EXPECT_EQ(stored.data, Bytes(std::string_view("a.bmp\0", 6)));
}

TEST_F(RegistryKeyTest, StringReadsAreBoundedAndTerminated)
{
    struct Case {
        const char* label;
        std::vector<uint8_t> stored;
        std::string expected;
    };
    std::string big(5000, 'a');
    // A Big5 pair straddling the buffer's end is left out whole.
    std::string straddling = std::string(2046, 'b') + "\xA4\xA4" + "tail";
    const Case cases[] = {
        {"no terminator", Bytes("abc"), "abc"},
        {"embedded nul", Bytes(std::string_view("ab\0cd", 5)), "ab"},
        {"longer than the buffer", Bytes(big), std::string(CRegistryKey::kValueBufferSize - 1, 'a')},
        {"pair at the end", Bytes(straddling), std::string(2046, 'b')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Store("text", REG_SZ, c.stored);
        std::string text = "default";
        const char* read = m_key.ReadString("text", &text);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(std::string(read), c.expected);
        EXPECT_EQ(text, c.expected);
        // A cut value is not replaced in the registry.
        EXPECT_EQ(Stored("text").data, c.stored);
    }
}

TEST_F(RegistryKeyTest, BinaryReadsAtMostTheAskedSize)
{
    std::vector<uint8_t> data(60);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = uint8_t(i);
    ASSERT_TRUE(m_key.WriteBinary("Font", data.data(), uint32_t(data.size())));

    uint32_t size = 0;
    const uint8_t* read = m_key.ReadBinary("Font", 60, &size);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(size, 60u);
    EXPECT_EQ(std::vector<uint8_t>(read, read + size), data);

    read = m_key.ReadBinary("Font", 100, &size);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(size, 60u);

    EXPECT_EQ(m_key.ReadBinary("Font", 59), nullptr);
    EXPECT_EQ(m_key.ReadBinary("missing", 60), nullptr);
    EXPECT_EQ(Stored("missing").status, ERROR_FILE_NOT_FOUND);

    // Asking for more than the value buffer holds never reads past it.
    std::vector<uint8_t> huge(CRegistryKey::kValueBufferSize + 10, 0x5A);
    ASSERT_TRUE(m_key.WriteBinary("huge", huge.data(), uint32_t(huge.size())));
    EXPECT_EQ(m_key.ReadBinary("huge", 100000), nullptr);
}

TEST_F(RegistryKeyTest, OpenClosesTheKeyAlreadyOpen)
{
    ASSERT_TRUE(m_key.Open(HKEY_CURRENT_USER, kSubKey));
    EXPECT_FALSE(m_key.Open(HKEY_CURRENT_USER, "Software\\Zelto\\NoSuchKey"));
    EXPECT_FALSE(m_key.IsOpen());
    EXPECT_FALSE(m_key.WriteDword("after", 1));
    EXPECT_EQ(Stored("after").status, ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryKeyTest, WithoutKeyReadsGiveDefaults)
{
    CRegistryKey none;
    uint32_t value = 42;
    EXPECT_EQ(none.ReadDword("x", value), 42u);
    std::string text = "keep";
    EXPECT_EQ(none.ReadString("x", &text), nullptr);
    EXPECT_EQ(text, "keep");
    EXPECT_EQ(none.ReadBinary("x", 4), nullptr);
    EXPECT_FALSE(none.WriteString("x", "y"));
}

TEST_F(RegistryKeyTest, CreateOpensAnExistingKey)
{
    ASSERT_TRUE(m_key.WriteDword("Term Width", 132));
    CRegistryKey again;
    ASSERT_TRUE(again.Create(HKEY_CURRENT_USER, kSubKey));
    uint32_t value = 80;
    EXPECT_EQ(again.ReadDword("Term Width", value), 132u);
}

} // namespace
