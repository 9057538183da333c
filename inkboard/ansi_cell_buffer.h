#pragma once
// The text model of the ANSI art editor: rows of attributed cells with a
// caret, soft wrapping at a wrap width for display, Big5 pairs and tabs that
// never split, editing, attributes over a selection, undo and the reformat
// that turns the display layout into hard rows. Also reads and writes the
// ANSI text form of the picture.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "inkboard/ansi_cell.h"

struct UndoRecord {
    // 0 typed, 1 Backspace, 2 Delete, 3 Enter, 4 cut, 5 paste, 6 attribute change, 9 reformat.
    int32_t kind = 0;
    int32_t startRow = 0;
    int32_t startColumn = 0;
    int32_t endRow = 0;
    int32_t endColumn = 0;
    // The cells the action removed; a row-break marker stands for a row break.
    std::vector<AnsiCell> cells;
    // Reformat only: display lines of each row, the margin and margin plus width before it.
    std::vector<int32_t> lineCounts;
    int32_t margin = 0;
    int32_t marginPlusWidth = 0;
};

enum UndoKind : int32_t {
    kUndoTyped = 0,
    kUndoBackspace = 1,
    kUndoDelete = 2,
    kUndoEnter = 3,
    kUndoCut = 4,
    kUndoPaste = 5,
    kUndoAttribute = 6,
    kUndoReformat = 9,
};

enum AttributeKind : int32_t {
    kAttrKindBlink = 10,
    kAttrKindBold = 12,
    kAttrKindUnderline = 13,
    kAttrKindForeground = 14,
    kAttrKindBackground = 15,
};

struct BufferPos {
    int row = 0;
    int column = 0;
    auto operator<=>(const BufferPos&) const = default;
};

struct DisplayPos {
    int line = 0;
    int column = 0;
    auto operator<=>(const DisplayPos&) const = default;
};

// In display coordinates with the left margin added to both columns; the
// ends are unordered, equal ends mean nothing is selected.
struct Selection {
    DisplayPos start;
    DisplayPos end;
    bool Empty() const { return start == end; }
    DisplayPos First() const { return std::min(start, end); }
    DisplayPos Last() const { return std::max(start, end); }
};

class CAnsiCellBuffer {
public:
    static constexpr int kMinWrapWidth = 8;
    static constexpr int kMaxWrapWidth = 256;

    explicit CAnsiCellBuffer(int wrapWidth = 80);

    void ResetBuffer(int wrapWidth);
    void ClearRows() { m_rows.clear(); }
    void ClearUndo();
    bool CanUndo() const { return m_nUndoPosition > 0; }

    int CountDisplayLines(int row) const;
    int TotalDisplayLines() const;
    DisplayPos BufferToDisplay(int row, int column) const;
    BufferPos DisplayToBuffer(int line, int column) const;
    // The row and the buffer columns [start, end) that display line `line` covers.
    struct LineSpan {
        int row = 0;
        int start = 0;
        int end = 0;
    };
    LineSpan SpanOfLine(int line) const;
    // The display line after span; row -1 past the last one.
    LineSpan NextSpan(const LineSpan& span) const;

    // True while the trail byte of a typed lead is awaited.
    bool InsertTypedChar(uint8_t byte);
    void InsertRowBreak();
    void Backspace();
    void DeleteAtCaret();
    void DeleteSelection();

    void MoveLeft();
    void MoveRight();
    void MoveUp();
    void MoveDown();
    void MoveHome();
    void MoveEnd();
    void MoveLinesUp(int n);
    void MoveLinesDown(int n);
    // The caret to a buffer position (kept inside the rows, onto a pair's lead or a tab cell).
    void SetCaret(BufferPos pos);

    void ApplyAttributeToRange(const Selection& selection, int kind, const AnsiCell& attribute);
    void SetCellAttribute(int row, int column, int kind, const AnsiCell& attribute);
    void SyncCurrentAttribute();

    void SelectWordAt(int line, int column);
    void SelectAll();

    void CopySelectionCells(std::vector<AnsiCell>& target) const;
    void PushUndo(int kind, uint8_t byte = 0);
    bool Undo();
    // Kind of the record the last successful Undo took back.
    int LastUndoneKind() const { return m_nLastUndoneKind; }

    // Makes the left margin permanent; the caller then sets WrapHead 0 and width 80.
    void Reformat();

    // Reading and writing the ANSI text form.
    void ParseAnsiText(std::string_view text);
    // A paste with its undo step, whose end is the caret after the parse.
    void PasteAnsiText(std::string_view text);
    // Nothing when the selection is empty.
    std::optional<std::string> ExportSelection(bool sendMode) const;
    // The whole picture in file form.
    std::string ExportDocument() const;

    // Fields read and set by the view.
    const std::vector<CellRow>& Rows() const { return m_rows; }
    int RowCount() const { return static_cast<int>(m_rows.size()); }
    int WrapWidth() const { return m_nWrapWidth; }
    void SetWrapWidth(int width);
    BufferPos Caret() const { return m_caret; }
    DisplayPos CaretDisplay() const { return m_display; }
    void UpdateDisplayPosition();
    // Display position of the end of the last row.
    DisplayPos EndDisplay() const;
    bool PendingTrail() const { return m_bPendingTrail != 0; }
    bool IsDirty() const { return m_bDirty != 0; }
    void SetDirty(bool dirty) { m_bDirty = dirty ? 1 : 0; }
    // The picture as saved: clean, and clean again whenever undo comes back to here.
    void MarkSaved();
    // Dirty exactly when the undo position differs from the one at the last save.
    void SyncDirtyWithUndo();
    int UndoPosition() const { return m_nUndoPosition; }
    const std::vector<UndoRecord>& UndoList() const { return m_undo; }

    AnsiCell m_current = kDefaultCell;
    Selection m_selection;
    int m_nWrapHead = 0;
    void EmptySelection() { m_selection = {}; }
    // The selection empty at the caret (margin added).
    void CollapseSelectionToCaret();

    // Told the attribute at the caret after every SyncCurrentAttribute (the palette bar).
    std::function<void(const AnsiCell&)> m_onAttributeSync;

private:
    int LineEnd(const CellRow& row, int start) const;
    std::vector<int> LineStarts(const CellRow& row) const;
    BufferPos SelectionToBuffer(DisplayPos pos) const;
    // The ordered buffer range of the selection.
    std::pair<BufferPos, BufferPos> OrderedSelectionRange() const;
    void DeleteRange(BufferPos from, BufferPos to);
    void CopyRangeCells(BufferPos from, BufferPos to, std::vector<AnsiCell>& target) const;
    // Inserts cells at pos (row breaks split); returns the position after them.
    BufferPos InsertCells(BufferPos pos, const std::vector<AnsiCell>& cells);
    void InsertCell(const AnsiCell& cell);
    // A column moved onto its pair's lead or its tab cell.
    int SnapColumn(const CellRow& row, int column) const;
    void MoveToLine(int line, int displayColumn, bool clampToLine);
    void UndoReformat(const UndoRecord& record);
    BufferPos ClampPos(BufferPos pos) const;

    uint8_t m_bPendingTrail = 0;
    int m_nUndoPosition = 0;
    // -1 once the records of the saved state were dropped.
    int m_nSavedUndoPosition = 0;
    int m_nLastUndoneKind = -1;
    std::vector<UndoRecord> m_undo;
    uint8_t m_bDirty = 0;
    int m_nWrapWidth = 80;
    BufferPos m_caret;
    DisplayPos m_display;
    std::vector<CellRow> m_rows;
};
