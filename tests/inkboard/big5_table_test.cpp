// The Big5 table built beside the programs: each code's character stands in
// its row and column.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/atomic_file.h"

namespace {

// The cells of every row, keyed by the row's first code.
std::map<std::string, std::vector<std::string>> Rows(const std::string& text)
{
    std::map<std::string, std::vector<std::string>> rows;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        if (line.size() < 6 || line.compare(4, 2, "  ") != 0)
            continue;
        std::vector<std::string>& cells = rows[line.substr(0, 4)];
        // Each cell is one UTF-8 character and a blank.
        for (size_t i = 6; i < line.size();) {
            size_t next = i + 1;
            while (next < line.size() && (static_cast<unsigned char>(line[next]) & 0xC0) == 0x80)
                ++next;
            cells.push_back(line.substr(i, next - i));
            i = next + 1;
        }
    }
    return rows;
}

TEST(Big5TableTest, EveryCodeStandsInItsRowAndColumn)
{
    std::string text;
    ASSERT_EQ(platform::ReadWholeFile(std::string(ZELTO_BINARY_DIR) + "/bin/big5.txt", &text), platform::FileRead::Ok);
    EXPECT_NE(text.find("\nA440  一 乙 丁"), std::string::npos);
    const auto rows = Rows(text);
    const std::string blank = "\u3000";
    const struct {
        const char* row;
        size_t column;
        std::string character;
    } cases[] = {
        {"A440", 0, "一"}, {"A4A0", 4, "中"}, {"A4E0", 5, "文"}, {"A140", 1, "，"},
        {"F9F0", 14, "▓"},
        // No code ends in 7F or A0, nor has a character in the user-defined area.
        {"A470", 15, blank}, {"A4A0", 0, blank},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        const auto row = rows.find(c.row);
        ASSERT_NE(row, rows.end());
        ASSERT_EQ(row->second.size(), 16u);
        EXPECT_EQ(row->second[c.column], c.character);
    }
    EXPECT_EQ(rows.count("8140"), 0u);
    // One block a lead byte, from A1 to F9.
    EXPECT_NE(text.find("\n[A1]\n"), std::string::npos);
    EXPECT_NE(text.find("\n[F9]\n"), std::string::npos);
    EXPECT_EQ(text.find("\n[FA]\n"), std::string::npos);
}

} // namespace
