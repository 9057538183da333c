#include "terminal/term_screen.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "terminal/term_screen_owner.h"
#include "terminal/term_settings.h"

namespace {

// Past this a parameter stops growing, so cursor arithmetic cannot overflow.
constexpr int kMaxParameter = 65535;

// Virtual-key codes the screen knows by name.
constexpr int kVkCancel = 3;
constexpr int kVkBack = 8;
constexpr int kVkPrior = 33;
constexpr int kVkNext = 34;
constexpr int kVkEnd = 35;
constexpr int kVkHome = 36;
constexpr int kVkLeft = 37;
constexpr int kVkUp = 38;
constexpr int kVkRight = 39;
constexpr int kVkDown = 40;
constexpr int kVkInsert = 45;
constexpr int kVkDelete = 46;
constexpr int kCtrlD = 4;

// Keys whose strings a host can put into hot text with 500-509.
constexpr int kHotTextKeys[10] = {kVkPrior, kVkNext, kVkHome, kVkEnd, kVkUp,
                                  kVkDown,  kVkLeft, kVkRight, kVkInsert, kVkDelete};

// Double-byte flag bits of the keyboard.
constexpr int kDbcsBackspace = 0x01;
constexpr int kDbcsDelete = 0x02;
constexpr int kDbcsLeftRight = 0x04;
constexpr int kDbcsUpDown = 0x08;
constexpr int kDbcsCtrlD = 0x10;

// Bold and hot colours can name 18 or 19; those map onto entries 8 and 9.
int PaletteIndex(int index)
{
    return index >= kPaletteSize ? index - 10 : index;
}

} // namespace

CTermScreen::CTermScreen(CTermScreenOwner* owner, int columns, int rows)
    : m_pOwner(owner)
{
    Resize(columns, rows);
    m_nChangedFirstRow = 1;
    m_nChangedLastRow = m_nRows;
    m_nChangedFirstColumn = 1;
    m_nChangedLastColumn = m_nColumns;
}

void CTermScreen::Resize(int columns, int rows)
{
    // What still fits is kept: the host does not redraw a page for a size
    // the user chose.
    const int oldColumns = m_nColumns;
    const int oldRows = m_nRows;
    const std::vector<TermCell*> oldCellRows = std::move(m_cellRows);
    const std::vector<uint8_t*> oldTextRows = std::move(m_textRows);
    const std::vector<RowDirty> oldDirty = std::move(m_dirty);
    // The old rows stay alive here until they are copied.
    const std::vector<TermCell> oldCells = std::move(m_cellStore);
    const std::vector<uint8_t> oldText = std::move(m_textStore);

    m_nPrevColumns = oldColumns;
    m_nPrevRows = oldRows;
    m_nColumns = std::max(columns, 1);
    m_nRows = std::max(rows, 0);
    m_nRegionTop = 1;
    m_nRegionBottom = m_nRows;

    const size_t slots = static_cast<size_t>(m_nRows) + 1;
    m_cellStore.assign(slots * RowCells(), kBlankCell);
    m_textStore.assign(slots * RowText(), ' ');
    m_paintedCells.assign(slots * RowCells(), kBlankCell);
    m_paintedText.assign(slots * RowText(), ' ');
    m_cellRows.assign(slots, nullptr);
    m_textRows.assign(slots, nullptr);
    m_dirty.assign(slots, RowDirty{});
    const int keptRows = std::min(oldRows, m_nRows);
    const int keptColumns = std::min(oldColumns, m_nColumns);
    for (int row = 1; row <= m_nRows; ++row) {
        m_cellRows[row] = &m_cellStore[row * RowCells()];
        m_textRows[row] = &m_textStore[row * RowText()];
        m_textRows[row][m_nColumns + 1] = 0;
        m_paintedText[row * RowText() + m_nColumns + 1] = 0;
        CleanRecord(m_dirty[row]);
        if (row > keptRows)
            continue;
        std::copy_n(oldCellRows[row] + 1, keptColumns, m_cellRows[row] + 1);
        std::memcpy(m_textRows[row] + 1, oldTextRows[row] + 1, static_cast<size_t>(keptColumns));
        if (oldDirty[row].firstBlink <= keptColumns) {
            m_dirty[row].firstBlink = oldDirty[row].firstBlink;
            m_dirty[row].lastBlink = std::min(oldDirty[row].lastBlink, keptColumns);
        }
    }
    m_halfScratch.assign(RowText(), kHalfSingle);
    m_nCursorColumn = std::clamp(m_nCursorColumn, 1, m_nColumns);
    m_nCursorRow = std::clamp(m_nCursorRow, 1, std::max(m_nRows, 1));
    m_nSavedColumn = std::clamp(m_nSavedColumn, 1, m_nColumns);
    m_nSavedRow = std::clamp(m_nSavedRow, 1, std::max(m_nRows, 1));
    m_scrolled = ScrollRecord{};
    m_scrolled.mixed = true;
}

void CTermScreen::CleanRecord(RowDirty& record) const
{
    record.dirty = 0;
    record.firstDirty = m_nColumns;
    record.lastDirty = 1;
}

void CTermScreen::ResetRowDirty()
{
    for (int row = 1; row <= m_nRows; ++row)
        CleanRecord(m_dirty[row]);
}

CTermScreen::ScrollRecord CTermScreen::TakeScrollRecord()
{
    return std::exchange(m_scrolled, ScrollRecord{});
}

void CTermScreen::WidenChangedRows(int first, int last)
{
    m_nChangedFirstRow = std::min(m_nChangedFirstRow, first);
    m_nChangedLastRow = std::max(m_nChangedLastRow, last);
}

void CTermScreen::PutChars(const uint8_t* bytes, size_t count)
{
    if (m_nRows == 0)
        return;
    while (count > 0) {
        if (m_nCursorColumn > m_nColumns) {
            m_nCursorColumn = 1;
            LineDown();
        }
        const int room = m_nColumns - m_nCursorColumn + 1;
        const int n = count < static_cast<size_t>(room) ? static_cast<int>(count) : room;
        WriteCells(m_nCursorColumn, m_nCursorRow, bytes, n);
        m_nCursorColumn += n;
        bytes += n;
        count -= static_cast<size_t>(n);
    }
}

void CTermScreen::WriteCell(int column, int row, uint8_t byte)
{
    if (column < 1 || column > m_nColumns || row < 1 || row > m_nRows)
        return;
    WriteCells(column, row, &byte, 1);
}

// Columns column..column+count-1 of the row, all within the row.
void CTermScreen::WriteCells(int column, int row, const uint8_t* bytes, int count)
{
    const TermCell cell{static_cast<uint8_t>(m_nForeground), static_cast<uint8_t>(m_nBackground),
                        static_cast<uint8_t>(m_nAttributes), kHalfSingle};
    std::fill_n(m_cellRows[row] + column, count, cell);
    std::memcpy(m_textRows[row] + column, bytes, static_cast<size_t>(count));

    const int last = column + count - 1;
    RowDirty& record = m_dirty[row];
    record.dirty = 1;
    record.firstDirty = std::min(record.firstDirty, column);
    record.lastDirty = std::max(record.lastDirty, last);
    if (m_nAttributes & kAttrBlink) {
        record.firstBlink = std::min(record.firstBlink, column);
        record.lastBlink = std::max(record.lastBlink, last);
    }
    WidenChangedRows(row, row);
}

void CTermScreen::LineDown()
{
    if (m_nCursorRow == m_nRegionBottom)
        ScrollUp();
    else if (m_nCursorRow < m_nRows)
        ++m_nCursorRow;
}

void CTermScreen::MarkRowFull(int row)
{
    RowDirty& record = m_dirty[row];
    record.dirty = 1;
    record.firstDirty = 1;
    record.lastDirty = m_nColumns;
}

void CTermScreen::BlankRow(int row)
{
    std::fill_n(m_cellRows[row] + 1, m_nColumns, kBlankCell);
    std::memset(m_textRows[row] + 1, ' ', static_cast<size_t>(m_nColumns));
    m_dirty[row].firstBlink = kNoBlink;
    m_dirty[row].lastBlink = 0;
}

void CTermScreen::ClearRow(int row)
{
    if (row < 1 || row > m_nRows)
        return;
    BlankRow(row);
    MarkRowFull(row);
    WidenChangedRows(row, row);
}

void CTermScreen::ShiftRows(int first, int last, int n, bool up)
{
    n = std::min(n, last - first + 1);
    // Row pointers and their records travel together; the rows that open are
    // the ones rotated out, blanked.
    auto rotate = [&](auto& rows) {
        auto begin = rows.begin() + first;
        auto end = rows.begin() + last + 1;
        if (up)
            std::rotate(begin, begin + n, end);
        else
            std::rotate(begin, end - n, end);
    };
    rotate(m_cellRows);
    rotate(m_textRows);
    rotate(m_dirty);
    const int openFirst = up ? last - n + 1 : first;
    for (int row = openFirst; row < openFirst + n; ++row)
        BlankRow(row);
    for (int row = first; row <= last; ++row)
        MarkRowFull(row);
    if (m_scrolled.up == 0 && !m_scrolled.mixed) {
        m_scrolled.top = first;
        m_scrolled.bottom = last;
    } else if (m_scrolled.top != first || m_scrolled.bottom != last) {
        m_scrolled.mixed = true;
    }
    // Past the region's height nothing of it is kept.
    const int height = last - first + 1;
    m_scrolled.up = std::clamp(m_scrolled.up + (up ? n : -n), -height, height);
    m_nChangedFirstColumn = 1;
    m_nChangedLastColumn = m_nColumns;
    WidenChangedRows(first, last);
}

void CTermScreen::ScrollRegion(int n, bool up)
{
    if (m_nRows == 0 || n <= 0)
        return;
    ShiftRows(m_nRegionTop, m_nRegionBottom, n, up);
}

void CTermScreen::EraseToLineEnd()
{
    if (m_nRows == 0 || m_nCursorColumn > m_nColumns)
        return;
    const int row = m_nCursorRow;
    const int count = m_nColumns - m_nCursorColumn + 1;
    std::fill_n(m_cellRows[row] + m_nCursorColumn, count, kBlankCell);
    std::memset(m_textRows[row] + m_nCursorColumn, ' ', static_cast<size_t>(count));
    RowDirty& record = m_dirty[row];
    record.dirty = 1;
    record.lastDirty = m_nColumns;
    record.firstDirty = std::min(record.firstDirty, m_nCursorColumn);
    WidenChangedRows(row, row);
}

void CTermScreen::EraseBelow()
{
    for (int row = m_nCursorRow; row <= m_nRows; ++row)
        ClearRow(row);
}

void CTermScreen::Reset()
{
    m_nForeground = kDefaultForeground;
    m_nBackground = kDefaultBackground;
    m_nAttributes = 0;
    m_bBold = false;
    for (int row = 1; row <= m_nRows; ++row)
        ClearRow(row);
    m_nCursorColumn = m_nCursorRow = 1;
    m_nSavedColumn = m_nSavedRow = 1;
}

void CTermScreen::SetScrollRegion(int top, int bottom)
{
    if (top <= 0 || top > m_nRows || bottom <= 0 || bottom > m_nRows)
        return;
    if (bottom < top)
        std::swap(top, bottom);
    m_nRegionTop = top;
    m_nRegionBottom = bottom;
}

void CTermScreen::SetCursor(int column, int row)
{
    m_nCursorColumn = std::clamp(column, 1, m_nColumns + 1);
    m_nCursorRow = std::clamp(row, 1, std::max(m_nRows, 1));
}

void CTermScreen::SetChangedRect(int firstColumn, int lastColumn, int firstRow, int lastRow)
{
    m_nChangedFirstColumn = firstColumn;
    m_nChangedLastColumn = lastColumn;
    m_nChangedFirstRow = firstRow;
    m_nChangedLastRow = lastRow;
}

void CTermScreen::AppendHistoryRow(const TermCell* cells, const uint8_t* text, int columns)
{
    if (m_nRows == 0)
        return;
    if (m_nCursorRow > m_nRows)
        m_nCursorRow = 1;
    const int row = m_nCursorRow;
    const int copied = std::clamp(columns, 0, m_nColumns);
    std::copy_n(cells + 1, copied, m_cellRows[row] + 1);
    std::memcpy(m_textRows[row] + 1, text + 1, static_cast<size_t>(copied));
    std::fill_n(m_cellRows[row] + 1 + copied, m_nColumns - copied, kBlankCell);
    std::memset(m_textRows[row] + 1 + copied, ' ', static_cast<size_t>(m_nColumns - copied));
    MarkRowFull(row);
    // The ring's write position may stand one past the last row.
    ++m_nCursorRow;
}

void CTermScreen::CellFromPoint(int x, int y, int& column, int& row) const
{
    const int width = m_pOwner ? m_pOwner->CellWidth() : 0;
    const int height = m_pOwner ? m_pOwner->CellHeight() : 0;
    column = width > 0 ? x / width + 1 : 1;
    row = height > 0 ? y / height + 1 : 1;
}

void CTermScreen::MarkDoubleByteHalves(int row, int lastColumn)
{
    if (row < 1 || row > m_nRows)
        return;
    lastColumn = std::min(lastColumn, m_nColumns);
    TermCell* cells = m_cellRows[row];
    const uint8_t* text = m_textRows[row];
    for (int column = 1; column <= lastColumn; ++column) {
        if (text[column] < 0xA1) {
            cells[column].half = m_halfScratch[column] = kHalfSingle;
            continue;
        }
        cells[column].half = m_halfScratch[column] = kHalfLead;
        if (column < m_nColumns) {
            ++column;
            cells[column].half = m_halfScratch[column] = kHalfTrail;
        }
    }
}

int CTermScreen::ParseNumber(std::string_view text, size_t& pos)
{
    const char* p = text.data() + pos;
    const char* end = text.data() + text.size();
    auto digit = [](char c) { return static_cast<unsigned>(c - '0') <= 9; };
    while (p < end && !digit(*p))
        ++p;
    int value = 0;
    bool any = false;
    for (; p < end && digit(*p); ++p) {
        value = std::min(value * 10 + (*p - '0'), kMaxParameter);
        any = true;
    }
    pos = static_cast<size_t>(p - text.data());
    return any && p < end ? value : -1;
}

void CTermScreen::ExecuteCsi(char finalChar, std::string_view sequence)
{
    if (m_nRows == 0)
        return;
    const char introducer = sequence.size() > 1 ? sequence[1] : 0;
    const bool bracket = introducer == '[';
    const bool designation = introducer == '(' || introducer == ')';
    size_t pos = 0;
    auto count = [](int n) { return n == -1 ? 1 : n; };

    switch (finalChar) {
    case '7':
    case 's':
        m_nSavedColumn = m_nCursorColumn;
        m_nSavedRow = m_nCursorRow;
        break;
    case '8':
    case 'u':
        // Clamped: a resize since the save may have shrunk the screen.
        SetCursor(m_nSavedColumn, m_nSavedRow);
        break;
    case 'A':
        if (!designation)
            m_nCursorRow = std::max(m_nCursorRow - count(ParseNumber(sequence, pos)), 1);
        break;
    case 'B':
        if (!designation)
            m_nCursorRow = std::min(m_nCursorRow + count(ParseNumber(sequence, pos)), m_nRows);
        break;
    case 'C':
        m_nCursorColumn = std::min(m_nCursorColumn + count(ParseNumber(sequence, pos)), m_nColumns);
        break;
    case 'D':
        if (bracket) {
            m_nCursorColumn = std::max(m_nCursorColumn - count(ParseNumber(sequence, pos)), 1);
        } else {
            const int n = count(ParseNumber(sequence, pos));
            ScrollRegion(std::min(n, m_nRegionBottom - m_nRegionTop + 1), true);
        }
        break;
    case 'H':
    case 'f': {
        const int row = ParseNumber(sequence, pos);
        m_nCursorRow = row > 0 ? std::min(row, m_nRows) : 1;
        const int column = ParseNumber(sequence, pos);
        m_nCursorColumn = column > 0 ? std::min(column, m_nColumns) : 1;
        break;
    }
    case 'J':
    case 'j':
        if (ParseNumber(sequence, pos) == 2)
            Reset();
        else
            EraseBelow();
        break;
    case 'K':
        EraseToLineEnd();
        break;
    case 'L':
    case 'M':
        if (bracket) {
            const int n = count(ParseNumber(sequence, pos));
            if (n > 0 && m_nCursorRow >= m_nRegionTop && m_nCursorRow <= m_nRegionBottom)
                ShiftRows(m_nCursorRow, m_nRegionBottom, n, finalChar == 'M');
        } else if (finalChar == 'M') {
            ScrollDown();
        }
        break;
    case 'm':
        SelectGraphicRendition(sequence);
        break;
    case 'r': {
        const int top = ParseNumber(sequence, pos);
        SetScrollRegion(top, ParseNumber(sequence, pos));
        break;
    }
    default:
        break;
    }
}

void CTermScreen::SelectGraphicRendition(std::string_view sequence)
{
    size_t pos = 0;
    int p = ParseNumber(sequence, pos);
    if (p == -1) {
        m_nForeground = kDefaultForeground;
        m_nBackground = kDefaultBackground;
        m_nAttributes = 0;
        m_bBold = false;
        return;
    }
    const bool hyperBbs = g_TermSettings.m_bHyperBbs != 0;
    for (; p != -1; p = ParseNumber(sequence, pos)) {
        const int tens = p / 10;
        const int units = p % 10;
        if (tens == 0) {
            switch (units) {
            case 0:
                m_nForeground = kDefaultForeground;
                m_nBackground = kDefaultBackground;
                m_nAttributes = 0;
                m_bBold = false;
                break;
            case 1:
                if (!m_bBold)
                    m_nForeground = PaletteIndex(m_nForeground + 10);
                m_nAttributes |= kAttrBold;
                m_bBold = true;
                break;
            case 4:
                m_nAttributes |= kAttrUnderline;
                break;
            case 5:
                m_nAttributes |= kAttrBlink;
                break;
            case 7:
                m_nForeground = 0;
                m_nBackground = 7;
                m_nAttributes |= kAttrReverse;
                break;
            case 8:
                m_nForeground = 0;
                m_nBackground = 0;
                m_nAttributes |= kAttrConcealed;
                break;
            default:
                break;
            }
        } else if (tens == 3) {
            m_nForeground = PaletteIndex(units + (m_bBold ? 10 : 0));
        } else if (tens == 4) {
            m_nBackground = units;
        } else if (hyperBbs) {
            ApplyHotText(p);
        }
    }
}

void CTermScreen::AppendHotText(std::string_view bytes)
{
    const size_t room = kMaxHotText - m_strHotText.size();
    m_strHotText.append(bytes.substr(0, room));
}

void CTermScreen::ApplyHotText(int p)
{
    if (p == 200) {
        if (m_bHotActive)
            AddHotText();
        m_nHotStart = m_nCursorColumn;
        m_strHotText.clear();
        m_nHotForeground = m_nHotBackground = -1;
        m_bHotWholeLine = false;
        m_bHotActive = true;
    } else if (p == 201) {
        m_bHotActive = false;
        AddHotText();
    } else if (p == 300) {
        m_nHotCopyStart = m_nCursorColumn;
    } else if (p >= 301 && p <= 309) {
        const int first = std::clamp(m_nHotCopyStart, 1, m_nColumns + 1);
        const int end = std::min(m_nCursorColumn, m_nColumns + 1);
        m_strHotText.clear();
        if (end > first)
            AppendHotText({reinterpret_cast<const char*>(m_textRows[m_nCursorRow] + first),
                           static_cast<size_t>(end - first)});
        for (int i = 0; i < p - 301; ++i)
            AppendHotText("\r\n");
    } else if (p >= 500 && p <= 509) {
        if (m_pOwner)
            AppendHotText(m_pOwner->KeyTable()[kHotTextKeys[p - 500]]);
    } else if (p == 400) {
        m_bHotWholeLine = true;
    } else if (p >= 430 && p <= 439) {
        m_nHotForeground = p % 100 - 30;
    } else if (p >= 440 && p <= 449) {
        m_nHotBackground = p % 100 - 40;
    } else if (p >= 600 && p <= 855) {
        const char byte = static_cast<char>(p - 600);
        AppendHotText({&byte, 1});
    } else if (p == 989) {
        m_bHotActive = false;
        m_bHotWholeLine = true;
        AddHotText();
    } else if (p >= 900 && p <= 997) {
        const int foreground = (p / 10) % 10;
        const int background = p % 10;
        if (foreground != 8)
            m_nHotForeground = foreground;
        if (background != 8)
            m_nHotBackground = background;
    } else if (p == 998 || p == 999) {
        m_bHotActive = false;
        AddHotText();
    } else if (p >= 1430 && p <= 1439) {
        m_nHotForeground = PaletteIndex(p - 1420);
    } else if (p >= 1440 && p <= 1449) {
        m_nHotBackground = PaletteIndex(p - 1430);
    }
}

void CTermScreen::AddHotText()
{
    const int row = m_nCursorRow;
    const int end = m_bHotWholeLine ? m_nColumns + 1 : std::min(m_nCursorColumn, m_nColumns + 1);
    // An empty run makes no link, even where the start is clamped into the
    // row (a run opened and closed after the last column was written).
    if (!m_pOwner || (!m_bHotWholeLine && m_nHotStart >= end))
        return;
    const int start = m_bHotWholeLine ? 1 : std::clamp(m_nHotStart, 1, m_nColumns);
    const int length = end - start;
    if (length <= 0)
        return;

    int covered = -1;
    for (int i = 0; i < m_pOwner->LinkCount() && covered < 0; ++i) {
        const LinkRegion& link = m_pOwner->LinkAt(i);
        const int last = link.firstColumn + link.length - 1;
        if (link.kind == kLinkHotText && link.row == row &&
            ((link.firstColumn >= start && link.firstColumn <= m_nCursorColumn) ||
             (last >= start && last <= m_nCursorColumn)))
            covered = i;
    }

    const int width = m_pOwner->CellWidth();
    const int height = m_pOwner->CellHeight();
    LinkRegion link;
    link.kind = kLinkHotText;
    link.row = row;
    link.firstColumn = start;
    link.length = length;
    link.left = (start - 1) * width;
    link.top = (row - 1) * height;
    link.right = (end - 1) * width;
    link.bottom = row * height - 1;
    link.text = m_strHotText;
    link.hotForeground = m_nHotForeground < 0 ? kHotColorUnchanged : static_cast<uint8_t>(m_nHotForeground);
    link.hotBackground = m_nHotBackground < 0 ? kHotColorUnchanged : static_cast<uint8_t>(m_nHotBackground);
    link.wholeLine = m_bHotWholeLine ? 1 : 0;
    // A run the full table drops changes nothing, not even the link it covers.
    if (!m_pOwner->AddLink(link))
        return;
    if (covered >= 0)
        m_pOwner->LinkAt(covered).kind = kLinkSpentHotText;

    TermCell* cells = m_cellRows[row];
    cells[start].attr |= kAttrHotFirst;
    cells[start + length - 1].attr |= kAttrHotLast;
    RowDirty& record = m_dirty[row];
    record.dirty = 1;
    record.firstDirty = std::min(record.firstDirty, start);
    record.lastDirty = std::max(record.lastDirty, start + length - 1);
    WidenChangedRows(row, row);
}

std::string CTermScreen::KeyToString(int virtualKey)
{
    if (virtualKey == kVkCancel) {
        if (m_pOwner)
            m_pOwner->SendBreak();
        return {};
    }
    switch (virtualKey) {
    case kVkBack:
    case kVkLeft:
    case kVkUp:
    case kVkRight:
    case kVkDown:
    case kVkDelete:
        return CursorKeyString(virtualKey);
    default:
        break;
    }
    if (virtualKey < 0 || virtualKey >= static_cast<int>(kKeyDefCount) || !m_pOwner)
        return {};
    return m_pOwner->KeyTable()[virtualKey];
}

std::string CTermScreen::CursorKeyString(int virtualKey) const
{
    if (!m_pOwner || m_nRows == 0)
        return {};
    const KeyDef& keys = m_pOwner->KeyTable();
    const int c = m_nCursorColumn;
    const int r = m_nCursorRow;
    // A cell past the last column is never a half of anything.
    auto half = [&](int column, int row) -> uint8_t {
        if (column < 1 || column > m_nColumns || row < 1 || row > m_nRows)
            return kHalfSingle;
        return m_cellRows[row][column].half;
    };
    auto flag = [](int bit) {
        return g_TermSettings.m_bDbcsEnable != 0 && (g_TermSettings.m_nDbcsFlag & bit) != 0;
    };
    auto twice = [](const std::string& s) { return s + s; };

    switch (virtualKey) {
    case kVkBack:
        return flag(kDbcsBackspace) && c > 1 && half(c - 1, r) == kHalfTrail ? twice(keys[kVkBack])
                                                                             : keys[kVkBack];
    case kVkLeft:
        return flag(kDbcsLeftRight) && c > 1 && half(c - 1, r) == kHalfTrail ? twice(keys[kVkLeft])
                                                                             : keys[kVkLeft];
    case kVkRight:
        return flag(kDbcsLeftRight) && half(c, r) == kHalfLead ? twice(keys[kVkRight]) : keys[kVkRight];
    case kVkUp:
        return flag(kDbcsUpDown) && r > 1 && half(c, r - 1) == kHalfTrail ? keys[kVkUp] + keys[kVkLeft]
                                                                          : keys[kVkUp];
    case kVkDown:
        return flag(kDbcsUpDown) && r < m_nRows && half(c, r + 1) == kHalfTrail
                   ? keys[kVkDown] + keys[kVkLeft]
                   : keys[kVkDown];
    case kVkDelete:
        return flag(kDbcsDelete) && half(c, r) == kHalfLead ? twice(keys[kVkDelete]) : keys[kVkDelete];
    case kCtrlD:
        return flag(kDbcsCtrlD) && half(c, r) == kHalfLead ? std::string(2, '\x04') : std::string(1, '\x04');
    default:
        return {};
    }
}
