#include "platform/big5.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

// Characters whose trail byte is an ASCII character that the walks look for.
const std::string kXu = "\xB3\x5C";   // 許, trail "\"
const std::string kYe = "\xA4\x5D";   // 也, trail "]"
const std::string kYi = "\xA4\x7C";   // 弋, trail "|"
const std::string kZai = "\xA6\x41";  // 再, trail "A"
const std::string kKan = "\xA5\x5A";  // 刊, trail "Z"

TEST(Big5Conversion, RoundTripsThroughUtf8)
{
    struct Case {
        std::string big5;
        std::string utf8;
    };
    const std::vector<Case> cases = {
        {"", ""},
        {"abc", "abc"},
        {kXu + kYe, "許也"},
        {"C:" + kXu + "\\x", "C:許\\x"},
        {"\xA3\xE1", "€"},
        {"\xA4\x40 " + kZai, "一 再"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::Big5ToUtf8(c.big5), c.utf8) << c.utf8;
        EXPECT_EQ(platform::Utf8ToBig5(c.utf8), c.big5) << c.utf8;
    }
}

TEST(Big5Conversion, BadInputIsReplacedNotDropped)
{
    // A stray lead byte before "/" stands alone and keeps the "/".
    EXPECT_EQ(platform::Big5ToUtf8("a\xB3/b"), "a\xEF\xBF\xBD/b");
    EXPECT_EQ(platform::Big5ToUtf8("\xFF"), "\xEF\xBF\xBD");
    EXPECT_EQ(platform::Big5ToUtf8(std::string("x\0y", 3)), std::string("x\0y", 3));
    // Characters CP950 lacks, and broken UTF-8, become one "?" each.
    EXPECT_EQ(platform::Utf8ToBig5("a\xF0\x9F\x98\x80" "b"), "a?b");
    EXPECT_EQ(platform::Utf8ToBig5("a\xC3(b"), "a?(b");
    EXPECT_EQ(platform::Utf8ToBig5("\xE8\xA8"), "?");
}

TEST(Big5Conversion, PairTableMatchesIconv)
{
    EXPECT_EQ(platform::Big5PairToUnicode(0xB3, 0x5C), U'許');
    EXPECT_EQ(platform::Big5PairToUnicode(0xA4, 0x40), U'一');
    EXPECT_EQ(platform::Big5PairToUnicode(0x41, 0x42), 0u);
    EXPECT_EQ(platform::Big5PairToUnicode(0xA4, 0x20), 0u);
    EXPECT_EQ(platform::UnicodeToBig5(U'許'), kXu);
    EXPECT_EQ(platform::UnicodeToBig5(U'A'), "A");
    EXPECT_EQ(platform::UnicodeToBig5(0x1F600), "");
    EXPECT_EQ(platform::UnicodeToBig5(0), "");

    // Every pair that decodes through the table decodes the same through the
    // string conversion.
    for (int lead = 0xA1; lead <= 0xF9; lead += 7) {
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            const char32_t c = platform::Big5PairToUnicode(uint8_t(lead), uint8_t(trail));
            if (c == 0)
                continue;
            const std::string pair = {char(lead), char(trail)};
            const std::string utf8 = platform::Big5ToUtf8(pair);
            EXPECT_EQ(platform::Utf8ToBig5(utf8).size(), 2u);
            EXPECT_NE(utf8, "\xEF\xBF\xBD");
        }
    }
}

// The ETEN kana, circled numbers and Cyrillic decode to characters a font
// draws, and find their way back to the same bytes.
TEST(Big5Conversion, EtenExtensionDecodesToRealCharacters)
{
    struct Case {
        uint16_t code;
        char32_t unicode;
    };
    const Case cases[] = {
        {0xC6E7, U'ぁ'}, {0xC77A, U'ん'}, {0xC77B, U'ァ'}, {0xC7F2, U'ヶ'}, {0xC6A1, U'①'},
    };
    for (const Case& c : cases) {
        const std::string bytes = {char(c.code >> 8), char(c.code & 0xFF)};
        EXPECT_EQ(platform::Big5PairToUnicode(uint8_t(c.code >> 8), uint8_t(c.code)), c.unicode) << std::hex << c.code;
        const std::string utf8 = platform::Big5ToUtf8(bytes);
        EXPECT_EQ(platform::Utf8ToBig5(utf8), bytes) << std::hex << c.code;
        EXPECT_EQ(platform::UnicodeToBig5(c.unicode), bytes) << std::hex << c.code;
        EXPECT_EQ(platform::Utf8ToBig5("a" + utf8 + "b"), "a" + bytes + "b") << std::hex << c.code;
    }
    // Every kana of the range is a kana (C6E7-C77A hiragana, C77B-C7F2 katakana).
    for (int code = 0xC6E7; code <= 0xC7F2; ++code) {
        if (!platform::IsBig5TrailByte(uint8_t(code)))
            continue;
        const char32_t c = platform::Big5PairToUnicode(uint8_t(code >> 8), uint8_t(code));
        EXPECT_TRUE(c >= 0x3041 && c <= 0x30FF) << std::hex << code << " " << uint32_t(c);
    }
    // Outside the range the code page stays in charge.
    EXPECT_EQ(platform::Big5PairToUnicode(0xC6, 0x40), U'讖');
}

TEST(Big5Conversion, TableIsBuiltOnceAcrossThreads)
{
    std::vector<std::thread> threads;
    std::vector<char32_t> seen(8);
    for (size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&seen, i] { seen[i] = platform::Big5PairToUnicode(0xA4, 0x5D); });
    for (auto& t : threads)
        t.join();
    for (char32_t c : seen)
        EXPECT_EQ(c, U'也');
}

TEST(Big5Walks, SearchesSkipTrailBytes)
{
    const std::string path = "C:\\" + kXu + "\\" + kYe + kYi + "]";
    EXPECT_EQ(platform::Big5FindChar(path, '\\'), 2u);
    EXPECT_EQ(platform::Big5FindChar(path, '\\', 3), 5u);
    EXPECT_EQ(platform::Big5FindLastChar(path, '\\'), 5u);
    EXPECT_EQ(platform::Big5FindChar(path, ']'), 10u);
    EXPECT_EQ(platform::Big5FindChar(path, '|'), std::string::npos);
    EXPECT_EQ(platform::Big5FindLastChar(kXu, '\\'), std::string::npos);

    struct Case {
        std::string text;
        std::string needle;
        size_t from;
        size_t expected;
    };
    const std::vector<Case> cases = {
        {"abcabc", "bc", 0, 1},
        {"abcabc", "bc", 2, 4},
        {kZai + "A", "A", 0, 2},          // the trail "A" of 再 is no match
        {kXu + "\\n", "\\n", 0, 2},
        {kYe + "]", "]", 0, 2},
        {"ab", "", 1, 1},
        {"ab", "x", 0, std::string::npos},
        {kXu, "\\", 0, std::string::npos},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::Big5Find(c.text, c.needle, c.from), c.expected) << c.text << " / " << c.needle;
}

TEST(Big5Walks, TruncateKeepsWholeCharacters)
{
    const std::string text = "a" + kXu + "b";
    EXPECT_EQ(platform::Big5Truncate(text, 10), text);
    EXPECT_EQ(platform::Big5Truncate(text, 4), text);
    EXPECT_EQ(platform::Big5Truncate(text, 3), "a" + kXu);
    EXPECT_EQ(platform::Big5Truncate(text, 2), "a");
    EXPECT_EQ(platform::Big5Truncate(text, 0), "");
}

TEST(Big5Walks, CaseFoldingLeavesTrailBytesAlone)
{
    const std::string mixed = "Ab" + kZai + kKan + "Z";
    EXPECT_EQ(platform::Big5ToLower(mixed), "ab" + kZai + kKan + "z");
    EXPECT_EQ(platform::Big5ToUpper("ab" + kZai + "z"), "AB" + kZai + "Z");

    struct Case {
        std::string a;
        std::string b;
        int sign;
    };
    const std::vector<Case> cases = {
        {"Settings", "SETTINGS", 0},
        {"Zelto" + kZai, "zELTO" + kZai, 0},
        {"\xA6\x61", kZai, 1},   // a different character, not the same one folded
        {"a", "b", -1},
        {"ab", "a", 1},
        {"", "", 0},
        {"\xA4\x40", "a", 1},
    };
    for (const auto& c : cases) {
        const int r = platform::Big5CompareNoCase(c.a, c.b);
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " vs " << c.b;
    }
}

} // namespace
