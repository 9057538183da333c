#pragma once
// The rows a terminal view shows: the live screen, or history rows while
// scrollback is shown. Links, selections and copies read them through this
// so that they work on what the user sees.
#include <cstdint>

#include "terminal/term_cell.h"

class CTermScreen;

class CTermRows {
public:
    virtual ~CTermRows() = default;
    virtual int Columns() const = 0;
    virtual int Rows() const = 0;
    // Row in 1..Rows(): Columns() + 1 cells (entry 0 unused) and Columns() +
    // 2 bytes of text (entry 0 unused, a NUL after the last column).
    virtual TermCell* Cells(int row) = 0;
    virtual const TermCell* Cells(int row) const = 0;
    virtual const uint8_t* Text(int row) const = 0;
    virtual RowDirty& Dirty(int row) = 0;
    // The painted copy of columns first..last no longer matches, so that
    // the next paint draws them again.
    virtual void InvalidatePainted(int row, int first, int last) = 0;
};

// The rows of one screen.
class CScreenRows : public CTermRows {
public:
    explicit CScreenRows(CTermScreen& screen) : m_screen(screen) {}
    int Columns() const override;
    int Rows() const override;
    TermCell* Cells(int row) override;
    const TermCell* Cells(int row) const override;
    const uint8_t* Text(int row) const override;
    RowDirty& Dirty(int row) override;
    void InvalidatePainted(int row, int first, int last) override;

private:
    CTermScreen& m_screen;
};

// Whether each column of a row starts a double-byte pair, as the painter
// pairs them: a byte above 0xA0 with a column after it. starts[column] is 1
// for a lead, 2 for its trail, 0 otherwise (columns + 2 entries).
void MarkPairs(const uint8_t* text, int columns, uint8_t* starts);
