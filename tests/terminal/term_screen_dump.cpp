#include "tests/terminal/term_screen_dump.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "terminal/term_screen.h"

namespace zelto::test {

namespace {

bool IsBlankRow(const CTermScreen& screen, int row)
{
    for (int column = 1; column <= screen.Columns(); ++column)
        if (screen.Char(column, row) != ' ' || !(screen.Cell(column, row) == kBlankCell))
            return false;
    return true;
}

bool SameLook(const TermCell& a, const TermCell& b)
{
    return a.fg == b.fg && a.bg == b.bg && a.attr == b.attr;
}

// One digit per cell, empty when every cell is single-byte.
std::string Halves(const CTermScreen& screen, int row)
{
    std::string out;
    bool any = false;
    for (int column = 1; column <= screen.Columns(); ++column) {
        const uint8_t half = screen.Cell(column, row).half;
        out += static_cast<char>('0' + half);
        any = any || half != kHalfSingle;
    }
    return any ? out : std::string();
}

std::string CellRuns(const CTermScreen& screen, int row)
{
    std::string out;
    int first = 1;
    for (int column = 2; column <= screen.Columns() + 1; ++column) {
        if (column <= screen.Columns() && SameLook(screen.Cell(column, row), screen.Cell(first, row)))
            continue;
        const TermCell& cell = screen.Cell(first, row);
        char run[64];
        std::snprintf(run, sizeof run, " %d-%d %d/%d/%02x", first, column - 1, cell.fg, cell.bg, cell.attr);
        out += run;
        first = column;
    }
    return out;
}

std::string FixturePath(const std::string& relativePath)
{
    return std::string(ZELTO_FIXTURES_DIR) + "/" + relativePath;
}

} // namespace

std::string DumpScreen(const CTermScreen& screen)
{
    std::ostringstream out;
    out << "screen " << screen.Columns() << "x" << screen.Rows() << " cursor " << screen.CursorColumn() << ","
        << screen.CursorRow() << " region " << screen.RegionTop() << "-" << screen.RegionBottom() << " rendition "
        << screen.Foreground() << "/" << screen.Background() << "/" << screen.Attributes()
        << (screen.IsBold() ? " bold" : "") << "\n";
    int blankFrom = 0;
    auto flushBlank = [&](int upTo) {
        if (blankFrom != 0)
            out << "blank " << blankFrom << "-" << upTo << "\n";
        blankFrom = 0;
    };
    for (int row = 1; row <= screen.Rows(); ++row) {
        if (IsBlankRow(screen, row)) {
            if (blankFrom == 0)
                blankFrom = row;
            continue;
        }
        flushBlank(row - 1);
        out << "row " << row << " |";
        out.write(reinterpret_cast<const char*>(screen.TextRow(row) + 1), screen.Columns());
        out << "|\n    " << CellRuns(screen, row) << "\n";
        const std::string halves = Halves(screen, row);
        if (!halves.empty())
            out << "     halves " << halves << "\n";
    }
    flushBlank(screen.Rows());
    return out.str();
}

std::string HexBytes(std::string_view bytes)
{
    std::string out;
    for (unsigned char b : bytes) {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02x", b);
        if (!out.empty())
            out += ' ';
        out += hex;
    }
    return out;
}

std::string ReadFixture(const std::string& relativePath)
{
    std::ifstream in(FixturePath(relativePath), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string CompareWithGolden(const std::string& text, const std::string& relativePath)
{
    if (std::getenv("ZELTO_UPDATE_GOLDEN")) {
        std::ofstream(FixturePath(relativePath), std::ios::binary) << text;
        return {};
    }
    const std::string golden = ReadFixture(relativePath);
    if (golden == text)
        return {};
    std::istringstream a(text), b(golden);
    std::string lineA, lineB;
    for (int line = 1;; ++line) {
        const bool moreA = static_cast<bool>(std::getline(a, lineA));
        const bool moreB = static_cast<bool>(std::getline(b, lineB));
        if (!moreA && !moreB)
            break;
        if (!moreA || !moreB || lineA != lineB)
            return relativePath + " line " + std::to_string(line) + ":\n  got:    " + (moreA ? lineA : "<end>") +
                   "\n  golden: " + (moreB ? lineB : "<end>");
    }
    return relativePath + " differs";
}

} // namespace zelto::test
