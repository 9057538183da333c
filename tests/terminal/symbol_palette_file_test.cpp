#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/big5.h"
#include "platform/registry.h"
#include "terminal/symbol_palette_file.h"
#include "tests/support/temp_home.h"

namespace {

using Status = CSymbolPaletteFile::Status;

std::string Big5(const char* utf8) { return platform::Utf8ToBig5(utf8); }

struct ParseCase {
    const char* what;
    std::string bytes;
    Status status;
    std::vector<SymbolCategory> categories;
};

TEST(SymbolPaletteFile, ParsesTheFileForms)
{
    const std::string box = "\xA2\x75";
    const std::vector<ParseCase> cases = {
        {"one category, CR LF", "[A]\r\n\"\xA1\x40\"\r\n", Status::Ok, {{"A", "\xA1\x40"}}},
        {"tabs and blank lines", "\t[" + Big5("框") + "]\n\n\"" + box + box + "\"\t", Status::Ok,
         {{Big5("框"), box + box}}},
        {"empty symbol line", "[E]\n\"\"\n", Status::Ok, {{"E", ""}}},
        // 0xA5 0x5D is one character: its trail byte does not end the name.
        {"trail byte 0x5D in a name", "[\xA5\x5D" "x]\n\"" + box + "\"\n", Status::Ok, {{"\xA5\x5Dx", box}}},
        // A trail byte may be a double quote.
        {"trail byte 0x22 in symbols", "[Q]\"\xA1\x22\"", Status::Ok, {{"Q", "\xA1\x22"}}},
        {"names without symbols are dropped", "[A]\"" + box + "\"[B]", Status::Ok, {{"A", box}}},
        {"stray ASCII byte", "[A]\n\"" + box + "\"\nx", Status::IllegalByte, {}},
        {"ASCII letter in symbols", "[A]\n\"" + box + "A\"\n", Status::NotFullWidth, {}},
        {"lead byte 0xA0 in symbols", "[A]\"\xA0\x40\"", Status::NotFullWidth, {}},
        {"end inside a name", "[A", Status::NotFullWidth, {}},
        {"end inside symbols", "[A]\"" + box, Status::NotFullWidth, {}},
        {"end after a lead byte", "[A]\"\xA2", Status::NotFullWidth, {}},
    };
    for (const ParseCase& c : cases) {
        std::vector<SymbolCategory> got = {{"stale", "\xA1\x40"}};
        EXPECT_EQ(CSymbolPaletteFile::Parse(c.bytes, &got), c.status) << c.what;
        EXPECT_EQ(got, c.categories) << c.what;
    }
}

TEST(SymbolPaletteFile, BuiltinSetRoundTripsByteForByte)
{
    const std::vector<SymbolCategory>& builtin = CSymbolPaletteFile::Builtin();
    const std::vector<size_t> counts = {20, 29, 21, 27, 26, 8, 21, 45, 48, 28, 18, 20, 52, 41};
    ASSERT_EQ(builtin.size(), counts.size());
    for (size_t i = 0; i < counts.size(); ++i) {
        EXPECT_EQ(builtin[i].symbols.size(), counts[i] * 2) << i;
        EXPECT_TRUE(CSymbolPaletteFile::IsValidSymbols(builtin[i].symbols)) << i;
        EXPECT_TRUE(CSymbolPaletteFile::IsValidName(builtin[i].name)) << i;
    }
    EXPECT_EQ(builtin[0].name, Big5("單線框 & 圓框"));
    EXPECT_EQ(builtin[0].symbols.substr(0, 2), "\xA2\x75");
    EXPECT_EQ(builtin[4].symbols.substr(20, 4), Big5("○●"));
    EXPECT_EQ(builtin[4].symbols.substr(28, 4), Big5("○●"));

    const std::string written = CSymbolPaletteFile::Write(builtin);
    EXPECT_EQ(written.substr(0, builtin[0].name.size() + 3), "[" + builtin[0].name + "]\n");
    std::vector<SymbolCategory> back;
    ASSERT_EQ(CSymbolPaletteFile::Parse(written, &back), Status::Ok);
    EXPECT_EQ(back, builtin);
    EXPECT_EQ(CSymbolPaletteFile::Write(back), written);
}

TEST(SymbolPaletteFile, ChecksSymbolsAndNames)
{
    struct Case {
        std::string text;
        bool symbols;
        bool name;
    };
    const std::vector<Case> cases = {
        {"", true, false},
        {"A", false, true},
        {"\xA1", false, false},
        {"\xA1\x40", true, true},
        {"\xA0\x40", false, true},
        {"\xA1\x40\xA2", false, false},
        {"a]b", false, false},
        {"\xA5\x5D", true, true},
        {"line\nend", false, false},
        {"cr\r", false, false},
        {Big5("中文"), true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CSymbolPaletteFile::IsValidSymbols(c.text), c.symbols) << c.text;
        EXPECT_EQ(CSymbolPaletteFile::IsValidName(c.text), c.name) << c.text;
    }
}

TEST(SymbolPaletteFile, SaveReplacesTheFileAndLoadReadsIt)
{
    zelto::test::TempHome home;
    const std::filesystem::path install = home.Root() / "install";
    std::filesystem::create_directories(install);
    platform::HKEY key = nullptr;
    ASSERT_EQ(platform::RegCreateKeyEx(platform::HKEY_LOCAL_MACHINE, "Software\\Zelto", &key), platform::ERROR_SUCCESS);
    const std::string path = install.string();
    ASSERT_EQ(platform::RegSetValueEx(key, "Path", platform::REG_SZ, reinterpret_cast<const uint8_t*>(path.c_str()),
                                      uint32_t(path.size() + 1)),
              platform::ERROR_SUCCESS);
    platform::RegCloseKey(key);

    const std::string file = (install / "Symbol.def").string();
    EXPECT_EQ(CSymbolPaletteFile::ReadPath(), file);
    EXPECT_EQ(CSymbolPaletteFile::WritePath(), file);
    std::vector<SymbolCategory> got = {{"stale", ""}};
    EXPECT_EQ(CSymbolPaletteFile::Load(file, &got), Status::Missing);
    EXPECT_TRUE(got.empty());
    EXPECT_NE(CSymbolPaletteFile::StatusText(Status::Missing, file).find(file), std::string::npos);

    // A longer file replaced by a shorter one leaves nothing of the old.
    ASSERT_TRUE(CSymbolPaletteFile::Save(file, CSymbolPaletteFile::Builtin()));
    const std::vector<SymbolCategory> mine = {{"A", "\xA1\x40"}};
    ASSERT_TRUE(CSymbolPaletteFile::Save(file, mine));
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "[A]\n\"\xA1\x40\"\n");
    EXPECT_EQ(CSymbolPaletteFile::Load(file, &got), Status::Ok);
    EXPECT_EQ(got, mine);
    EXPECT_FALSE(CSymbolPaletteFile::Save("", mine));
}

} // namespace
