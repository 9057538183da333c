#pragma once
// A mouse selection on the rows a terminal view shows: stream (text order)
// or block (a rectangle), optionally widened to whole double-byte
// characters, with the text it copies plain or with ANSI colours, and the
// word a double click picks.
#include <string>
#include <vector>

class CTermRows;

// Selection modes ("Text Select Mode").
inline constexpr int kSelectStream = 0;
inline constexpr int kSelectBlock = 1;

class CTermSelection {
public:
    // Cells from first to last column of first to last row.
    struct CellRect {
        int firstColumn = 0;
        int lastColumn = 0;
        int firstRow = 0;
        int lastRow = 0;
        bool operator==(const CellRect&) const = default;
    };

    CTermSelection(int mode, bool dbcsDetect) : m_nMode(mode), m_bDbcs(dbcsDetect) {}

    // Normalises the selection between the two cells and builds its text.
    void Extract(const CTermRows& rows, int anchorColumn, int anchorRow, int endColumn, int endRow);
    // The rectangles a selection between the two cells covers (at most three).
    std::vector<CellRect> Rects(const CTermRows& rows, int anchorColumn, int anchorRow, int endColumn,
                                int endRow) const;
    // The selected cells as ANSI text (colour sequences before the bytes),
    // after Extract.
    std::string AnsiText(const CTermRows& rows) const;

    // The word a double click on (column, row) selects: first and last column.
    static void WordAt(const CTermRows& rows, int column, int row, int& first, int& last);

    const std::string& Text() const { return m_strText; }
    void SetText(std::string text) { m_strText = std::move(text); }
    int FirstColumn() const { return m_nFirstColumn; }
    int LastColumn() const { return m_nLastColumn; }
    int FirstRow() const { return m_nFirstRow; }
    int LastRow() const { return m_nLastRow; }

private:
    void Normalise(const CTermRows& rows, int& c1, int& r1, int& c2, int& r2) const;
    std::string StreamText(const CTermRows& rows) const;
    std::string BlockText(const CTermRows& rows) const;

    int m_nMode;
    bool m_bDbcs;
    int m_nFirstColumn = 0;
    int m_nLastColumn = 0;
    int m_nFirstRow = 0;
    int m_nLastRow = 0;
    std::string m_strText;
};
