#include "terminal/term_rows.h"

#include "terminal/term_screen.h"

int CScreenRows::Columns() const { return m_screen.Columns(); }
int CScreenRows::Rows() const { return m_screen.Rows(); }
TermCell* CScreenRows::Cells(int row) { return m_screen.CellRow(row); }
const TermCell* CScreenRows::Cells(int row) const { return m_screen.CellRow(row); }
const uint8_t* CScreenRows::Text(int row) const { return m_screen.TextRow(row); }
RowDirty& CScreenRows::Dirty(int row) { return m_screen.Dirty(row); }

void CScreenRows::InvalidatePainted(int row, int first, int last)
{
    TermCell* painted = m_screen.PaintedCells(row);
    for (int column = first; column <= last; ++column)
        if (column >= 0 && column <= m_screen.Columns())
            painted[column].half = kHalfInvalid;
}

void MarkPairs(const uint8_t* text, int columns, uint8_t* starts)
{
    for (int column = 0; column <= columns + 1; ++column)
        starts[column] = 0;
    for (int column = 1; column <= columns; ++column) {
        if (text[column] > 0xA0 && column < columns) {
            starts[column] = kHalfLead;
            starts[column + 1] = kHalfTrail;
            ++column;
        }
    }
}
