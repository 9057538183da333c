#include "inkboard/ansi_cell_buffer.h"

#include <algorithm>

#include "inkboard/ansi_text.h"

namespace {

AnsiCell RowBreakMarker()
{
    AnsiCell cell;
    cell.byte = kRowBreakByte;
    return cell;
}

AnsiCell MarginBlank()
{
    AnsiCell cell;
    cell.cls = kClassMargin;
    cell.byte = ' ';
    return cell;
}

bool SameWordGroup(int32_t a, int32_t b)
{
    auto group = [](int32_t cls) {
        switch (cls) {
        case kClassDigit:
            return 1;
        case kClassLower:
        case kClassUpper:
            return 2;
        case kClassLead:
        case kClassTrail:
            return 3;
        default:
            return 0;
        }
    };
    return group(a) != 0 && group(a) == group(b);
}

} // namespace

CAnsiCellBuffer::CAnsiCellBuffer(int wrapWidth)
{
    ResetBuffer(wrapWidth);
    m_nUndoPosition = 0;
}

void CAnsiCellBuffer::ResetBuffer(int wrapWidth)
{
    m_nWrapWidth = (wrapWidth < kMinWrapWidth || wrapWidth > kMaxWrapWidth) ? kMaxWrapWidth : wrapWidth;
    m_bPendingTrail = 0;
    m_current = kDefaultCell;
    m_caret = {};
    m_display = {};
    m_rows.assign(1, CellRow{});
}

void CAnsiCellBuffer::ClearUndo()
{
    m_undo.clear();
    m_nUndoPosition = 0;
    m_nSavedUndoPosition = 0;
}

void CAnsiCellBuffer::MarkSaved()
{
    m_bDirty = 0;
    m_nSavedUndoPosition = m_nUndoPosition;
}

void CAnsiCellBuffer::SyncDirtyWithUndo()
{
    m_bDirty = m_nUndoPosition == m_nSavedUndoPosition ? 0 : 1;
}

void CAnsiCellBuffer::SetWrapWidth(int width)
{
    m_nWrapWidth = std::clamp(width, kMinWrapWidth, kMaxWrapWidth);
}

// The break rule: a pair or a tab never splits; the break moves back before it.
int CAnsiCellBuffer::LineEnd(const CellRow& row, int start) const
{
    const int n = static_cast<int>(row.size());
    const int b = start + m_nWrapWidth;
    if (b >= n)
        return n;
    int end = b;
    if (row[end].IsTrail())
        --end;
    while (end > start && row[end].IsTabFiller())
        --end;
    return end > start ? end : b;
}

std::vector<int> CAnsiCellBuffer::LineStarts(const CellRow& row) const
{
    std::vector<int> starts{0};
    const int n = static_cast<int>(row.size());
    for (int s = 0;;) {
        const int e = LineEnd(row, s);
        if (e >= n)
            break;
        starts.push_back(e);
        s = e;
    }
    return starts;
}

int CAnsiCellBuffer::CountDisplayLines(int row) const
{
    if (row < 0 || row >= RowCount())
        return 0;
    const CellRow& cells = m_rows[row];
    const int n = static_cast<int>(cells.size());
    int count = 1;
    for (int s = 0;; ++count) {
        const int e = LineEnd(cells, s);
        if (e >= n)
            break;
        s = e;
    }
    return count;
}

int CAnsiCellBuffer::TotalDisplayLines() const
{
    int total = 0;
    for (int r = 0; r < RowCount(); ++r)
        total += CountDisplayLines(r);
    return total;
}

DisplayPos CAnsiCellBuffer::BufferToDisplay(int row, int column) const
{
    if (row < 0 || row >= RowCount() || column < 0 || column > static_cast<int>(m_rows[row].size()))
        return {-1, -1};
    int line = 0;
    for (int r = 0; r < row; ++r)
        line += CountDisplayLines(r);
    const CellRow& cells = m_rows[row];
    const int n = static_cast<int>(cells.size());
    for (int s = 0;; ++line) {
        const int e = LineEnd(cells, s);
        if (column < e || e >= n)
            return {line, column - s};
        s = e;
    }
}

CAnsiCellBuffer::LineSpan CAnsiCellBuffer::SpanOfLine(int line) const
{
    line = std::max(line, 0);
    for (int r = 0; r < RowCount(); ++r) {
        const std::vector<int> starts = LineStarts(m_rows[r]);
        const int count = static_cast<int>(starts.size());
        if (line < count || r == RowCount() - 1) {
            const int i = std::min(line, count - 1);
            const int end = i + 1 < count ? starts[i + 1] : static_cast<int>(m_rows[r].size());
            return {r, starts[i], end};
        }
        line -= count;
    }
    return {};
}

CAnsiCellBuffer::LineSpan CAnsiCellBuffer::NextSpan(const LineSpan& span) const
{
    const CellRow& row = m_rows[span.row];
    if (span.end < static_cast<int>(row.size()))
        return {span.row, span.end, LineEnd(row, span.end)};
    if (span.row + 1 >= RowCount())
        return {-1, 0, 0};
    return {span.row + 1, 0, LineEnd(m_rows[span.row + 1], 0)};
}

int CAnsiCellBuffer::SnapColumn(const CellRow& row, int column) const
{
    const int n = static_cast<int>(row.size());
    column = std::clamp(column, 0, n);
    if (column < n && column > 0 && row[column].IsTrail())
        --column;
    while (column < n && column > 0 && row[column].IsTabFiller())
        --column;
    return column;
}

BufferPos CAnsiCellBuffer::DisplayToBuffer(int line, int column) const
{
    column = std::clamp(column, 0, m_nWrapWidth);
    const LineSpan span = SpanOfLine(line);
    const CellRow& row = m_rows[span.row];
    return {span.row, SnapColumn(row, span.start + column)};
}

BufferPos CAnsiCellBuffer::ClampPos(BufferPos pos) const
{
    pos.row = std::clamp(pos.row, 0, RowCount() - 1);
    pos.column = std::clamp(pos.column, 0, static_cast<int>(m_rows[pos.row].size()));
    return pos;
}

void CAnsiCellBuffer::UpdateDisplayPosition()
{
    m_caret = ClampPos(m_caret);
    m_display = BufferToDisplay(m_caret.row, m_caret.column);
}

DisplayPos CAnsiCellBuffer::EndDisplay() const
{
    const int last = RowCount() - 1;
    return BufferToDisplay(last, static_cast<int>(m_rows[last].size()));
}

void CAnsiCellBuffer::CollapseSelectionToCaret()
{
    const DisplayPos at{m_display.line, m_display.column + m_nWrapHead};
    m_selection = {at, at};
}

void CAnsiCellBuffer::SetCaret(BufferPos pos)
{
    pos = ClampPos(pos);
    pos.column = SnapColumn(m_rows[pos.row], pos.column);
    m_caret = pos;
    UpdateDisplayPosition();
}

void CAnsiCellBuffer::InsertCell(const AnsiCell& cell)
{
    CellRow& row = m_rows[m_caret.row];
    row.insert(row.begin() + m_caret.column, cell);
    ++m_caret.column;
}

bool CAnsiCellBuffer::InsertTypedChar(uint8_t byte)
{
    const int kind = byte == 0x08 ? kUndoBackspace : byte == kRowBreakByte ? kUndoEnter : kUndoTyped;
    PushUndo(kind, byte);
    bool deleted = false;
    if (!m_selection.Empty()) {
        DeleteSelection();
        EmptySelection();
        deleted = true;
    }
    AnsiCell cell = m_current;
    cell.byte = byte;
    if (m_bPendingTrail) {
        cell.cls = kClassTrail;
        InsertCell(cell);
        m_bPendingTrail = 0;
    } else if (byte == 0x08) {
        if (!deleted)
            Backspace();
    } else if (byte == kTabByte) {
        cell.cls = kClassTab;
        InsertCell(cell);
        cell.byte = 0;
        for (int i = 1; i < kTabCells; ++i)
            InsertCell(cell);
    } else if (byte == kRowBreakByte) {
        InsertRowBreak();
    } else {
        cell.cls = ClassOfByte(byte);
        InsertCell(cell);
        if (cell.cls == kClassLead) {
            m_bPendingTrail = 1;
            m_bDirty = 1;
            return true;
        }
    }
    m_bDirty = 1;
    UpdateDisplayPosition();
    return false;
}

void CAnsiCellBuffer::InsertRowBreak()
{
    CellRow& row = m_rows[m_caret.row];
    CellRow tail(row.begin() + m_caret.column, row.end());
    row.erase(row.begin() + m_caret.column, row.end());
    m_rows.insert(m_rows.begin() + m_caret.row + 1, std::move(tail));
    m_caret = {m_caret.row + 1, 0};
    m_bDirty = 1;
    UpdateDisplayPosition();
}

// Cells that Backspace removes before column c: a pair, a whole tab or one cell.
static int CellsBefore(const CellRow& row, int c)
{
    if (c <= 0)
        return 0;
    if (row[c - 1].IsTrail())
        return c >= 2 ? 2 : 1;
    if (!row[c - 1].IsTabFiller())
        return 1;
    int t = c - 1;
    while (t > 0 && row[t].IsTabFiller())
        --t;
    return c - t;
}

// Cells that Delete removes at column c: a pair, a whole tab or one cell.
static int CellsAt(const CellRow& row, int c)
{
    const int n = static_cast<int>(row.size());
    if (c >= n)
        return 0;
    if (row[c].IsLead() && c + 1 < n && row[c + 1].IsTrail())
        return 2;
    int count = 1;
    if (row[c].IsTabCell())
        while (c + count < n && count < kTabCells && row[c + count].IsTabFiller())
            ++count;
    return count;
}

void CAnsiCellBuffer::Backspace()
{
    CellRow& row = m_rows[m_caret.row];
    if (m_caret.column > 0) {
        const int count = CellsBefore(row, m_caret.column);
        row.erase(row.begin() + (m_caret.column - count), row.begin() + m_caret.column);
        m_caret.column -= count;
    } else if (m_caret.row > 0) {
        CellRow& prev = m_rows[m_caret.row - 1];
        const int length = static_cast<int>(prev.size());
        prev.insert(prev.end(), row.begin(), row.end());
        m_rows.erase(m_rows.begin() + m_caret.row);
        m_caret = {m_caret.row - 1, length};
    } else {
        return;
    }
    m_bDirty = 1;
    UpdateDisplayPosition();
}

void CAnsiCellBuffer::DeleteAtCaret()
{
    CellRow& row = m_rows[m_caret.row];
    if (m_caret.column >= static_cast<int>(row.size())) {
        if (m_caret.row + 1 >= RowCount())
            return;
        CellRow& next = m_rows[m_caret.row + 1];
        row.insert(row.end(), next.begin(), next.end());
        m_rows.erase(m_rows.begin() + m_caret.row + 1);
    } else {
        const int count = CellsAt(row, m_caret.column);
        row.erase(row.begin() + m_caret.column, row.begin() + m_caret.column + count);
    }
    m_bDirty = 1;
    UpdateDisplayPosition();
}

BufferPos CAnsiCellBuffer::SelectionToBuffer(DisplayPos pos) const
{
    return DisplayToBuffer(pos.line, pos.column - m_nWrapHead);
}

std::pair<BufferPos, BufferPos> CAnsiCellBuffer::OrderedSelectionRange() const
{
    BufferPos a = SelectionToBuffer(m_selection.First());
    BufferPos b = SelectionToBuffer(m_selection.Last());
    if (b < a)
        std::swap(a, b);
    return {a, b};
}

void CAnsiCellBuffer::DeleteRange(BufferPos from, BufferPos to)
{
    if (!(from < to))
        return;
    CellRow& first = m_rows[from.row];
    if (from.row == to.row) {
        first.erase(first.begin() + from.column, first.begin() + to.column);
        return;
    }
    const CellRow& last = m_rows[to.row];
    CellRow rest(last.begin() + to.column, last.end());
    first.resize(from.column);
    first.insert(first.end(), rest.begin(), rest.end());
    m_rows.erase(m_rows.begin() + from.row + 1, m_rows.begin() + to.row + 1);
}

void CAnsiCellBuffer::CopyRangeCells(BufferPos from, BufferPos to, std::vector<AnsiCell>& target) const
{
    for (int r = from.row; r <= to.row; ++r) {
        const CellRow& row = m_rows[r];
        const int c0 = r == from.row ? from.column : 0;
        const int c1 = r == to.row ? to.column : static_cast<int>(row.size());
        if (c1 > c0)
            target.insert(target.end(), row.begin() + c0, row.begin() + c1);
        if (r != to.row)
            target.push_back(RowBreakMarker());
    }
}

void CAnsiCellBuffer::CopySelectionCells(std::vector<AnsiCell>& target) const
{
    if (m_selection.Empty())
        return;
    const auto [a, b] = OrderedSelectionRange();
    CopyRangeCells(a, b, target);
}

BufferPos CAnsiCellBuffer::InsertCells(BufferPos pos, const std::vector<AnsiCell>& cells)
{
    CellRow& start = m_rows[pos.row];
    CellRow tail(start.begin() + pos.column, start.end());
    start.erase(start.begin() + pos.column, start.end());
    for (const AnsiCell& cell : cells) {
        if (cell.IsRowBreak()) {
            m_rows.insert(m_rows.begin() + pos.row + 1, CellRow{});
            pos = {pos.row + 1, 0};
        } else {
            m_rows[pos.row].push_back(cell);
            ++pos.column;
        }
    }
    CellRow& end = m_rows[pos.row];
    end.insert(end.end(), tail.begin(), tail.end());
    return pos;
}

void CAnsiCellBuffer::DeleteSelection()
{
    if (m_selection.Empty())
        return;
    const auto [a, b] = OrderedSelectionRange();
    DeleteRange(a, b);
    m_caret = a;
    m_bDirty = 1;
    UpdateDisplayPosition();
    CollapseSelectionToCaret();
}

void CAnsiCellBuffer::MoveLeft()
{
    if (m_caret.column > 0) {
        m_caret.column = SnapColumn(m_rows[m_caret.row], m_caret.column - 1);
    } else if (m_caret.row > 0) {
        --m_caret.row;
        m_caret.column = static_cast<int>(m_rows[m_caret.row].size());
    }
    UpdateDisplayPosition();
}

void CAnsiCellBuffer::MoveRight()
{
    const CellRow& row = m_rows[m_caret.row];
    const int n = static_cast<int>(row.size());
    if (m_caret.column < n) {
        int c = m_caret.column + 1;
        if (c < n && row[c].IsTrail())
            ++c;
        while (c < n && row[c].IsTabFiller())
            ++c;
        m_caret.column = c;
    } else if (m_caret.row + 1 < RowCount()) {
        m_caret = {m_caret.row + 1, 0};
    }
    UpdateDisplayPosition();
}

void CAnsiCellBuffer::MoveToLine(int line, int displayColumn, bool clampToLine)
{
    const LineSpan span = SpanOfLine(line);
    const CellRow& row = m_rows[span.row];
    const int n = static_cast<int>(row.size());
    int c = span.start + std::max(displayColumn, 0);
    if (span.end >= n)
        c = std::min(c, n);
    else if (clampToLine && c >= span.end)
        c = span.end - 1; // a position on the break belongs to the next line
    m_caret = {span.row, SnapColumn(row, c)};
    UpdateDisplayPosition();
}

void CAnsiCellBuffer::MoveUp()
{
    if (m_display.line > 0)
        MoveToLine(m_display.line - 1, m_display.column, true);
}

void CAnsiCellBuffer::MoveDown()
{
    if (m_display.line + 1 < TotalDisplayLines())
        MoveToLine(m_display.line + 1, m_display.column, true);
}

void CAnsiCellBuffer::MoveHome()
{
    MoveToLine(m_display.line, 0, true);
}

void CAnsiCellBuffer::MoveEnd()
{
    MoveToLine(m_display.line, m_nWrapWidth, true);
}

void CAnsiCellBuffer::MoveLinesUp(int n)
{
    m_caret = DisplayToBuffer(std::max(m_display.line - n, 0), m_display.column);
    UpdateDisplayPosition();
}

void CAnsiCellBuffer::MoveLinesDown(int n)
{
    m_caret = DisplayToBuffer(m_display.line + n, m_display.column);
    UpdateDisplayPosition();
}

void CAnsiCellBuffer::SetCellAttribute(int row, int column, int kind, const AnsiCell& attribute)
{
    if (row < 0 || row >= RowCount() || column < 0 || column >= static_cast<int>(m_rows[row].size()))
        return;
    AnsiCell& cell = m_rows[row][column];
    switch (kind) {
    case kAttrKindBlink:
        cell.blink = attribute.blink;
        break;
    case kAttrKindBold:
        cell.bold = attribute.bold;
        break;
    case kAttrKindUnderline:
        cell.underline = attribute.underline;
        break;
    case kAttrKindForeground:
        cell.fg = attribute.fg;
        break;
    case kAttrKindBackground:
        cell.bg = attribute.bg;
        break;
    default:
        break;
    }
}

void CAnsiCellBuffer::ApplyAttributeToRange(const Selection& selection, int kind, const AnsiCell& attribute)
{
    BufferPos a = SelectionToBuffer(selection.First());
    BufferPos b = SelectionToBuffer(selection.Last());
    if (b < a)
        std::swap(a, b);
    for (int r = a.row; r <= b.row; ++r) {
        const int c0 = r == a.row ? a.column : 0;
        const int c1 = r == b.row ? b.column : static_cast<int>(m_rows[r].size());
        for (int c = c0; c < c1; ++c)
            SetCellAttribute(r, c, kind, attribute);
    }
    m_bDirty = 1;
    SyncCurrentAttribute();
}

void CAnsiCellBuffer::SyncCurrentAttribute()
{
    const CellRow& row = m_rows[m_caret.row];
    if (row.empty())
        return;
    const AnsiCell& cell = row[m_caret.column > 0 ? m_caret.column - 1 : 0];
    m_current.blink = cell.blink;
    m_current.underline = cell.underline;
    m_current.bold = cell.bold;
    m_current.fg = cell.fg;
    m_current.bg = cell.bg;
    if (m_onAttributeSync)
        m_onAttributeSync(m_current);
}

void CAnsiCellBuffer::SelectWordAt(int line, int column)
{
    m_caret = DisplayToBuffer(line, column);
    UpdateDisplayPosition();
    const CellRow& row = m_rows[m_caret.row];
    const int c = m_caret.column;
    const int n = static_cast<int>(row.size());
    if (c >= n || m_display.line != line)
        return;
    const bool onCell = m_display.column == column || (row[c].IsLead() && m_display.column + 1 == column);
    if (!onCell)
        return;
    const int32_t cls = row[c].cls;
    if (cls == kClassBlank || cls == kClassTab || cls == kClassMargin) {
        m_selection = {{0, m_nWrapHead}, {0, m_nWrapHead}};
        return;
    }
    const LineSpan span = SpanOfLine(line);
    const int limit = std::min(span.end, span.start + 80);
    int s = c;
    int e = c + CellsAt(row, c);
    if (SameWordGroup(cls, cls)) {
        while (s > span.start && SameWordGroup(cls, row[s - 1].cls))
            --s;
        while (e < limit && SameWordGroup(cls, row[e].cls))
            ++e;
    }
    m_selection = {{line, s - span.start + m_nWrapHead}, {line, e - span.start + m_nWrapHead}};
}

void CAnsiCellBuffer::SelectAll()
{
    const DisplayPos end = EndDisplay();
    m_selection = {{0, m_nWrapHead}, {end.line, end.column + m_nWrapHead}};
}

void CAnsiCellBuffer::PushUndo(int kind, uint8_t byte)
{
    // The lead's record already covers its pair.
    if (m_bPendingTrail)
        return;
    UndoRecord record;
    record.kind = kind;
    const bool selected = !m_selection.Empty();
    BufferPos a = m_caret;
    BufferPos b = m_caret;
    if (selected)
        std::tie(a, b) = OrderedSelectionRange();
    BufferPos start = m_caret;
    BufferPos end = m_caret;
    auto saveSelection = [&] {
        start = a;
        CopyRangeCells(a, b, record.cells);
        end = start;
    };
    const CellRow& row = m_rows[m_caret.row];
    switch (kind) {
    case kUndoTyped:
        if (selected)
            saveSelection();
        end = start;
        end.column += IsAnsiLeadByte(byte) ? 2 : byte == kTabByte ? kTabCells : 1;
        break;
    case kUndoBackspace:
        if (selected) {
            saveSelection();
        } else if (m_caret.column > 0) {
            const int count = CellsBefore(row, m_caret.column);
            start.column -= count;
            record.cells.assign(row.begin() + start.column, row.begin() + m_caret.column);
            end = start;
        } else if (m_caret.row > 0) {
            // Joining two rows: undo splits them again.
            start = {m_caret.row - 1, static_cast<int>(m_rows[m_caret.row - 1].size())};
            record.cells.push_back(RowBreakMarker());
            end = start;
        } else {
            return;
        }
        break;
    case kUndoDelete:
        if (selected) {
            saveSelection();
        } else if (m_caret.column < static_cast<int>(row.size())) {
            const int count = CellsAt(row, m_caret.column);
            record.cells.assign(row.begin() + m_caret.column, row.begin() + m_caret.column + count);
        } else if (m_caret.row + 1 < RowCount()) {
            record.cells.push_back(RowBreakMarker());
        } else {
            return;
        }
        break;
    case kUndoEnter:
        if (selected)
            saveSelection();
        end = {start.row + 1, 0};
        break;
    case kUndoCut:
        if (!selected)
            return;
        saveSelection();
        break;
    case kUndoPaste:
        if (selected)
            saveSelection();
        break;
    case kUndoAttribute:
        if (!selected)
            return;
        saveSelection();
        end = b;
        break;
    case kUndoReformat:
        record.margin = m_nWrapHead;
        record.marginPlusWidth = m_nWrapHead + m_nWrapWidth;
        for (int r = 0; r < RowCount(); ++r)
            record.lineCounts.push_back(CountDisplayLines(r));
        break;
    default:
        return;
    }
    record.startRow = start.row;
    record.startColumn = start.column;
    record.endRow = end.row;
    record.endColumn = end.column;
    m_nUndoPosition = std::min(m_nUndoPosition, static_cast<int>(m_undo.size()));
    if (m_nSavedUndoPosition > m_nUndoPosition)
        m_nSavedUndoPosition = -1;
    m_undo.resize(m_nUndoPosition);
    m_undo.push_back(std::move(record));
    ++m_nUndoPosition;
}

bool CAnsiCellBuffer::Undo()
{
    m_nUndoPosition = std::min(m_nUndoPosition, static_cast<int>(m_undo.size()));
    if (m_nUndoPosition <= 0)
        return false;
    UndoRecord& record = m_undo[m_nUndoPosition - 1];
    m_bPendingTrail = 0;
    if (record.kind == kUndoReformat) {
        UndoReformat(record);
    } else {
        BufferPos a = ClampPos({record.startRow, record.startColumn});
        BufferPos b = ClampPos({record.endRow, record.endColumn});
        if (b < a)
            std::swap(a, b);
        std::vector<AnsiCell> aside;
        CopyRangeCells(a, b, aside);
        DeleteRange(a, b);
        const BufferPos after = InsertCells(a, record.cells);
        record.endRow = after.row;
        record.endColumn = after.column;
        record.cells = std::move(aside);
        m_caret = a;
        UpdateDisplayPosition();
        const DisplayPos s = BufferToDisplay(a.row, a.column);
        const DisplayPos e = BufferToDisplay(after.row, after.column);
        m_selection = {{s.line, s.column + m_nWrapHead}, {e.line, e.column + m_nWrapHead}};
    }
    m_nLastUndoneKind = record.kind;
    --m_nUndoPosition;
    m_bDirty = 1;
    return true;
}

void CAnsiCellBuffer::UndoReformat(const UndoRecord& record)
{
    const int margin = record.margin;
    auto dropMargin = [margin](CellRow& row) {
        int k = 0;
        while (k < margin && k < static_cast<int>(row.size()) && row[k].cls == kClassMargin)
            ++k;
        row.erase(row.begin(), row.begin() + k);
    };
    for (size_t i = 0; i < record.lineCounts.size() && i < m_rows.size(); ++i) {
        dropMargin(m_rows[i]);
        for (int k = 1; k < record.lineCounts[i] && i + 1 < m_rows.size(); ++k) {
            CellRow next = std::move(m_rows[i + 1]);
            m_rows.erase(m_rows.begin() + static_cast<long>(i) + 1);
            dropMargin(next);
            m_rows[i].insert(m_rows[i].end(), next.begin(), next.end());
        }
    }
    SetWrapWidth(record.marginPlusWidth - record.margin);
    m_nWrapHead = margin;
    m_selection = {};
    m_caret = {record.startRow, record.startColumn};
    UpdateDisplayPosition();
}

void CAnsiCellBuffer::Reformat()
{
    if (m_nWrapHead == 0)
        return;
    const CellRow margin(m_nWrapHead, MarginBlank());
    std::vector<CellRow> result;
    for (const CellRow& row : m_rows) {
        const int n = static_cast<int>(row.size());
        int s = 0;
        for (;;) {
            const int e = LineEnd(row, s);
            CellRow line = margin;
            line.insert(line.end(), row.begin() + s, row.begin() + e);
            result.push_back(std::move(line));
            if (e >= n)
                break;
            s = e;
        }
    }
    m_rows = std::move(result);
    m_bDirty = 1;
    UpdateDisplayPosition();
}

void CAnsiCellBuffer::ParseAnsiText(std::string_view text)
{
    if (!m_selection.Empty())
        DeleteSelection();
    m_current = kDefaultCell;
    // The rest of the caret row waits aside, so each cell is appended, not inserted.
    CellRow& first = m_rows[m_caret.row];
    CellRow tail(first.begin() + m_caret.column, first.end());
    first.erase(first.begin() + m_caret.column, first.end());
    auto put = [this](const AnsiCell& cell) {
        m_rows[m_caret.row].push_back(cell);
        ++m_caret.column;
    };
    auto breakRow = [this] {
        m_rows.insert(m_rows.begin() + m_caret.row + 1, CellRow{});
        m_caret = {m_caret.row + 1, 0};
    };
    bool afterLead = false;
    bool afterCr = false;
    for (size_t i = 0; i < text.size();) {
        const auto b = static_cast<uint8_t>(text[i]);
        AnsiCell cell = m_current;
        cell.byte = b;
        if (afterLead) {
            cell.cls = kClassTrail;
            put(cell);
            afterLead = false;
            afterCr = false;
            ++i;
            continue;
        }
        const bool lfAfterCr = b == '\n' && afterCr;
        afterCr = false;
        if (b == kEsc) {
            i = ReadSgrSequence(text, i, m_current);
            continue;
        }
        ++i;
        if (b == '\r' || b == '\n') {
            if (!lfAfterCr)
                breakRow();
            afterCr = b == '\r';
            continue;
        }
        cell.cls = ClassOfByte(b);
        put(cell);
        if (b == kTabByte) {
            cell.byte = 0;
            for (int k = 1; k < kTabCells; ++k)
                put(cell);
        }
        afterLead = cell.cls == kClassLead;
    }
    CellRow& last = m_rows[m_caret.row];
    last.insert(last.end(), tail.begin(), tail.end());
    m_bDirty = 1;
    UpdateDisplayPosition();
}

void CAnsiCellBuffer::PasteAnsiText(std::string_view text)
{
    const int before = m_nUndoPosition;
    PushUndo(kUndoPaste);
    ParseAnsiText(text);
    if (m_nUndoPosition == before)
        return;
    UndoRecord& record = m_undo[m_nUndoPosition - 1];
    record.endRow = m_caret.row;
    record.endColumn = m_caret.column;
    if (record.cells.empty() && record.endRow == record.startRow && record.endColumn == record.startColumn) {
        m_undo.pop_back();
        --m_nUndoPosition;
    }
}

std::optional<std::string> CAnsiCellBuffer::ExportSelection(bool sendMode) const
{
    if (m_selection.Empty())
        return std::nullopt;
    const auto [a, b] = OrderedSelectionRange();
    if (a == b)
        return std::nullopt;
    const SendLayout layout{m_nWrapHead, m_nWrapWidth, BufferToDisplay(a.row, a.column).column};
    return WriteAnsiText(m_rows, a.row, a.column, b.row, b.column, sendMode ? &layout : nullptr);
}

std::string CAnsiCellBuffer::ExportDocument() const
{
    const int last = RowCount() - 1;
    return WriteAnsiText(m_rows, 0, 0, last, static_cast<int>(m_rows[last].size()), nullptr);
}
