#include "terminal/term_selection.h"

#include <algorithm>
#include <utility>

#include "platform/big5.h"
#include "terminal/term_ansi_text.h"
#include "terminal/term_rows.h"

namespace {

// Full-width punctuation a double click selects alone, and that bounds a
// double-byte word.
const std::string& Punctuation()
{
    static const std::string marks = platform::Utf8ToBig5("，。　﹑：；？。【】「」『』〈〉《》｛｝﹃﹄﹂﹁（）﹗！");
    return marks;
}

bool IsPunctuation(uint8_t lead, uint8_t trail)
{
    const std::string& marks = Punctuation();
    for (size_t i = 0; i + 1 < marks.size(); i += 2)
        if (static_cast<uint8_t>(marks[i]) == lead && static_cast<uint8_t>(marks[i + 1]) == trail)
            return true;
    return false;
}

bool IsWordByte(uint8_t byte)
{
    return (byte >= '0' && byte <= '9') || (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
           byte == '-' || byte == '/' || byte == '.';
}

std::vector<uint8_t> Pairs(const CTermRows& rows, int row)
{
    std::vector<uint8_t> pairs(static_cast<size_t>(rows.Columns()) + 2);
    MarkPairs(rows.Text(row), rows.Columns(), pairs.data());
    return pairs;
}

char Shown(uint8_t byte)
{
    return byte == 0 ? ' ' : static_cast<char>(byte);
}

} // namespace

void CTermSelection::Normalise(const CTermRows& rows, int& c1, int& r1, int& c2, int& r2) const
{
    const int columns = std::max(1, rows.Columns());
    const int count = std::max(1, rows.Rows());
    c1 = std::clamp(c1, 1, columns);
    c2 = std::clamp(c2, 1, columns);
    r1 = std::clamp(r1, 1, count);
    r2 = std::clamp(r2, 1, count);
    if (c2 < c1) {
        std::swap(c1, c2);
        std::swap(r1, r2);
    }
    if (r2 < r1) {
        std::swap(c1, c2);
        std::swap(r1, r2);
    }
    if (m_bDbcs && rows.Rows() > 0) {
        if (c1 > 1 && Pairs(rows, r1)[static_cast<size_t>(c1)] == kHalfTrail)
            --c1;
        if (c2 < columns && Pairs(rows, r2)[static_cast<size_t>(c2)] == kHalfLead)
            ++c2;
    }
}

void CTermSelection::Extract(const CTermRows& rows, int anchorColumn, int anchorRow, int endColumn, int endRow)
{
    Normalise(rows, anchorColumn, anchorRow, endColumn, endRow);
    m_nFirstColumn = anchorColumn;
    m_nFirstRow = anchorRow;
    m_nLastColumn = endColumn;
    m_nLastRow = endRow;
    m_strText = rows.Rows() == 0 ? std::string() : m_nMode == kSelectBlock ? BlockText(rows) : StreamText(rows);
}

std::string CTermSelection::StreamText(const CTermRows& rows) const
{
    std::string text;
    if (m_nFirstRow == m_nLastRow) {
        const uint8_t* bytes = rows.Text(m_nFirstRow);
        for (int column = m_nFirstColumn; column <= m_nLastColumn; ++column)
            text += Shown(bytes[column]);
        return text;
    }
    for (int row = m_nFirstRow; row <= m_nLastRow; ++row) {
        const uint8_t* bytes = rows.Text(row);
        const int first = row == m_nFirstRow ? m_nFirstColumn : 1;
        const int last = row == m_nLastRow ? m_nLastColumn : rows.Columns();
        std::string line;
        for (int column = first; column <= last; ++column)
            line += Shown(bytes[column]);
        const size_t end = line.find_last_not_of(' ');
        if (end != std::string::npos) {
            text.append(line, 0, end + 1);
            text += "\r\n";
        } else {
            text += line;
            if (row != m_nLastRow)
                text += "\r\n";
        }
    }
    return text;
}

std::string CTermSelection::BlockText(const CTermRows& rows) const
{
    const int left = std::min(m_nFirstColumn, m_nLastColumn);
    const int right = std::max(m_nFirstColumn, m_nLastColumn);
    std::string text;
    for (int row = m_nFirstRow; row <= m_nLastRow; ++row) {
        if (row != m_nFirstRow)
            text += "\r\n";
        const uint8_t* bytes = rows.Text(row);
        const std::vector<uint8_t> pairs = Pairs(rows, row);
        for (int column = left; column <= right; ++column) {
            // A character cut by the block's edge is shown as a blank.
            const bool cut = (column == left && pairs[static_cast<size_t>(column)] == kHalfTrail) ||
                             (column == right && pairs[static_cast<size_t>(column)] == kHalfLead);
            text += cut ? ' ' : Shown(bytes[column]);
        }
    }
    return text;
}

std::vector<CTermSelection::CellRect> CTermSelection::Rects(const CTermRows& rows, int anchorColumn, int anchorRow,
                                                            int endColumn, int endRow) const
{
    if (rows.Rows() == 0)
        return {};
    Normalise(rows, anchorColumn, anchorRow, endColumn, endRow);
    if (m_nMode == kSelectBlock)
        return {{std::min(anchorColumn, endColumn), std::max(anchorColumn, endColumn), anchorRow, endRow}};
    if (anchorRow == endRow)
        return {{anchorColumn, endColumn, anchorRow, anchorRow}};
    std::vector<CellRect> rects{{anchorColumn, rows.Columns(), anchorRow, anchorRow}};
    if (endRow - anchorRow > 1)
        rects.push_back({1, rows.Columns(), anchorRow + 1, endRow - 1});
    rects.push_back({1, endColumn, endRow, endRow});
    return rects;
}

std::string CTermSelection::AnsiText(const CTermRows& rows) const
{
    CTermAnsiWriter writer;
    if (rows.Rows() == 0)
        return writer.Finish();
    const bool block = m_nMode == kSelectBlock;
    const int left = std::min(m_nFirstColumn, m_nLastColumn);
    const int right = std::max(m_nFirstColumn, m_nLastColumn);
    for (int row = m_nFirstRow; row <= m_nLastRow; ++row) {
        if (row != m_nFirstRow)
            writer.AppendText("\r\n");
        int first = block ? left : (row == m_nFirstRow ? m_nFirstColumn : 1);
        int last = block ? right : (row == m_nLastRow ? m_nLastColumn : rows.Columns());
        if (!block && m_nFirstRow == m_nLastRow) {
            first = m_nFirstColumn;
            last = m_nLastColumn;
        }
        const TermCell* cells = rows.Cells(row);
        const uint8_t* bytes = rows.Text(row);
        for (int column = first; column <= last; ++column)
            writer.AppendCell(cells[column], static_cast<uint8_t>(Shown(bytes[column])));
    }
    return writer.Finish();
}

void CTermSelection::WordAt(const CTermRows& rows, int column, int row, int& first, int& last)
{
    const int columns = rows.Columns();
    column = std::clamp(column, 1, std::max(1, columns));
    first = last = column;
    if (rows.Rows() == 0 || row < 1 || row > rows.Rows())
        return;
    const uint8_t* text = rows.Text(row);
    const std::vector<uint8_t> pairs = Pairs(rows, row);
    auto byteAt = [&](int c) { return text[c] == 0 ? uint8_t(' ') : text[c]; };
    auto half = [&](int c) { return pairs[static_cast<size_t>(c)]; };

    if (half(column) != kHalfSingle) {
        const int lead = half(column) == kHalfTrail ? column - 1 : column;
        auto punctuation = [&](int c) { return IsPunctuation(text[c], text[c + 1]); };
        first = lead;
        last = lead + 1;
        if (punctuation(lead))
            return;
        while (first > 2 && half(first - 1) == kHalfTrail && !punctuation(first - 2))
            first -= 2;
        while (last + 2 <= columns && half(last + 1) == kHalfLead && !punctuation(last + 1))
            last += 2;
        return;
    }
    const uint8_t byte = byteAt(column);
    auto same = [&](int c) {
        if (half(c) != kHalfSingle)
            return false;
        return byte == ' ' ? byteAt(c) == ' ' : IsWordByte(byteAt(c));
    };
    if (byte != ' ' && !IsWordByte(byte))
        return;
    while (first > 1 && same(first - 1))
        --first;
    while (last < columns && same(last + 1))
        ++last;
}
