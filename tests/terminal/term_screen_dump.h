#pragma once
// A text picture of a screen, every cell's byte and attributes, for
// comparing a fed stream with a golden screen.
#include <string>
#include <string_view>

class CTermScreen;

namespace zelto::test {

// First a line with size, cursor, scroll region and rendition; then per row
// its text between bars, its cells as runs "first-last fg/bg/attr" (attr
// in hex) and, when any cell is double-byte, a digit per cell for its half.
// Rows that are blank with default cells are joined into one "blank" line.
std::string DumpScreen(const CTermScreen& screen);
// Bytes as two-digit hex, separated by blanks.
std::string HexBytes(std::string_view bytes);
// Compares text with a golden file under the fixtures folder; with
// ZELTO_UPDATE_GOLDEN set, writes the file instead. Empty when equal, else
// a message that shows the first differing line.
std::string CompareWithGolden(const std::string& text, const std::string& relativePath);
std::string ReadFixture(const std::string& relativePath);

} // namespace zelto::test
