#pragma once
// The character grid of one terminal: coloured cells with their text, a
// cursor, the current rendition, a scroll region, per-row change records for
// the painter, and the executor of the escape sequences the telnet layer
// collects. Rows and columns are 1-based.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "terminal/term_cell.h"

class CTermScreenOwner;

class CTermScreen {
public:
    // Longest hot text a host can build; more is dropped.
    static constexpr size_t kMaxHotText = 1024;

    CTermScreen(CTermScreenOwner* owner, int columns, int rows);
    CTermScreen(const CTermScreen&) = delete;
    CTermScreen& operator=(const CTermScreen&) = delete;

    // New size; the cells that still fit are kept (from the top left), the
    // rendition kept, the cursor moved inside and the scroll region set to the
    // whole screen. Columns are at least 1.
    void Resize(int columns, int rows);

    // Writes one byte at the cursor, wrapping first when the cursor is past
    // the last column.
    void PutChar(uint8_t byte) { PutChars(&byte, 1); }
    // PutChar for every byte in turn.
    void PutChars(const uint8_t* bytes, size_t count);
    void WriteCell(int column, int row, uint8_t byte);
    // One escape sequence: its text starts with ESC and ends with finalChar.
    void ExecuteCsi(char finalChar, std::string_view sequence);

    // Line feed movement: the region scrolls when the cursor leaves its
    // bottom row; elsewhere the cursor moves down and stops at the last row.
    void LineDown();
    void ScrollUp() { ScrollRegion(1, true); }
    void ScrollDown() { ScrollRegion(1, false); }
    void ClearRow(int row);
    void EraseToLineEnd();
    void EraseBelow();
    void Reset();
    void SetScrollRegion(int top, int bottom);
    void SetCursor(int column, int row);
    void SetChangedRect(int firstColumn, int lastColumn, int firstRow, int lastRow);
    // Every row's change record becomes clean; blink ranges stay.
    void ResetRowDirty();

    // How far scrolls moved the rows since the record was last taken: one
    // region and the rows it moved up (negative: down), so that a painter
    // can move their pixels instead of drawing them again. Scrolls of
    // different regions, a resize, or a whole region's height, leave
    // nothing to move.
    struct ScrollRecord {
        int top = 0;
        int bottom = 0;
        int up = 0;
        bool mixed = false;
        bool Usable() const { return !mixed && up != 0 && up > top - bottom - 1 && up < bottom - top + 1; }
    };
    // The record so far; the next one starts empty.
    ScrollRecord TakeScrollRecord();

    // History ring: copies a row of another screen (columns + 1 cells, entry
    // 0 unused, and its text) into the cursor row and advances it.
    void AppendHistoryRow(const TermCell* cells, const uint8_t* text, int columns);

    void CellFromPoint(int x, int y, int& column, int& row) const;
    // Sets the double-byte halves of a row's cells from its text, columns
    // 1..lastColumn; the same values go into the half scratch row.
    void MarkDoubleByteHalves(int row, int lastColumn);

    // The bytes sent for a virtual-key code; empty when none.
    std::string KeyToString(int virtualKey);
    std::string CursorKeyString(int virtualKey) const;

    // Ends a hot-text run and registers it in the owner's link table.
    void AddHotText();

    int Columns() const { return m_nColumns; }
    int Rows() const { return m_nRows; }
    int PreviousColumns() const { return m_nPrevColumns; }
    int PreviousRows() const { return m_nPrevRows; }
    int CursorColumn() const { return m_nCursorColumn; }
    int CursorRow() const { return m_nCursorRow; }
    int RegionTop() const { return m_nRegionTop; }
    int RegionBottom() const { return m_nRegionBottom; }
    int Foreground() const { return m_nForeground; }
    int Background() const { return m_nBackground; }
    int Attributes() const { return m_nAttributes; }
    bool IsBold() const { return m_bBold; }
    const std::string& TerminalType() const { return m_strTerminalType; }

    bool RemoteEcho() const { return m_bRemoteEcho; }
    void SetRemoteEcho(bool on) { m_bRemoteEcho = on; }

    int ChangedFirstRow() const { return m_nChangedFirstRow; }
    int ChangedLastRow() const { return m_nChangedLastRow; }
    int ChangedFirstColumn() const { return m_nChangedFirstColumn; }
    int ChangedLastColumn() const { return m_nChangedLastColumn; }

    // Row access, row in 1..Rows(): columns + 1 cells (entry 0 unused); text
    // of columns + 2 bytes (entry 0 unused, a NUL after the last column).
    TermCell* CellRow(int row) { return m_cellRows[row]; }
    const TermCell* CellRow(int row) const { return m_cellRows[row]; }
    const uint8_t* TextRow(int row) const { return m_textRows[row]; }
    const TermCell& Cell(int column, int row) const { return m_cellRows[row][column]; }
    uint8_t Char(int column, int row) const { return m_textRows[row][column]; }
    RowDirty& Dirty(int row) { return m_dirty[row]; }
    const RowDirty& Dirty(int row) const { return m_dirty[row]; }
    // Halves of the row last marked, by column.
    const uint8_t* HalfScratch() const { return m_halfScratch.data(); }
    // The painter's copy of what is on the window, same shape as the rows.
    TermCell* PaintedCells(int row) { return &m_paintedCells[row * RowCells()]; }
    uint8_t* PaintedText(int row) { return &m_paintedText[row * RowText()]; }

private:
    size_t RowCells() const { return static_cast<size_t>(m_nColumns) + 1; }
    size_t RowText() const { return static_cast<size_t>(m_nColumns) + 2; }
    void WriteCells(int column, int row, const uint8_t* bytes, int count);
    void BlankRow(int row);
    void MarkRowFull(int row);
    void WidenChangedRows(int first, int last);
    void CleanRecord(RowDirty& record) const;
    // Moves rows first..last by n (up or down), clearing the rows that open.
    void ShiftRows(int first, int last, int n, bool up);
    void ScrollRegion(int n, bool up);
    void SelectGraphicRendition(std::string_view sequence);
    void ApplyHotText(int p);
    void AppendHotText(std::string_view bytes);
    static int ParseNumber(std::string_view text, size_t& pos);

    CTermScreenOwner* m_pOwner;

    std::vector<uint8_t> m_halfScratch;
    int m_nChangedFirstRow = 1;
    int m_nChangedLastRow = 0;
    int m_nChangedFirstColumn = 1;
    int m_nChangedLastColumn = 0;
    ScrollRecord m_scrolled;
    std::string m_strTerminalType = "vt100";

    int m_nCursorColumn = 1;
    int m_nCursorRow = 1;
    int m_nSavedColumn = 1;
    int m_nSavedRow = 1;
    int m_nRegionTop = 1;
    int m_nRegionBottom = 1;

    int m_nForeground = kDefaultForeground;
    int m_nBackground = kDefaultBackground;
    int m_nAttributes = 0;
    bool m_bBold = false;

    std::vector<RowDirty> m_dirty;
    int m_nColumns = 0;
    int m_nRows = 0;
    int m_nPrevColumns = 0;
    int m_nPrevRows = 0;

    // Rows are reached through pointers so that scrolling moves pointers,
    // not cells.
    std::vector<TermCell> m_cellStore;
    std::vector<TermCell*> m_cellRows;
    std::vector<uint8_t> m_textStore;
    std::vector<uint8_t*> m_textRows;
    std::vector<TermCell> m_paintedCells;
    std::vector<uint8_t> m_paintedText;

    bool m_bRemoteEcho = false;

    int m_nHotStart = 1;
    int m_nHotCopyStart = 1;
    std::string m_strHotText;
    int m_nHotForeground = -1;
    int m_nHotBackground = -1;
    bool m_bHotWholeLine = false;
    bool m_bHotActive = false;
};
