#pragma once
// The canvas's off-screen surface: a picture of at least 1024 x 768 (larger
// when a big font or a tall window needs it) the page is painted into cell
// run by cell run, then copied to the window.
#include <QColor>
#include <QFont>
#include <QImage>
#include <cstdint>

#include "inkboard/ansi_cell.h"

class QPainter;

class CCanvasDC {
public:
    static constexpr int kWidth = 1024;
    static constexpr int kHeight = 768;
    static constexpr int kPageCells = 80;

    // The 16 colours by ANSI index, the bright ones at index + 8.
    static QColor TableColor(int index);
    // The colour a cell's text is drawn in (bright when bold).
    static QColor ForegroundOf(const AnsiCell& cell) { return TableColor(cell.fg + (cell.bold ? 8 : 0)); }

    void Create();
    bool IsCreated() const { return m_bCreated; }
    // Grows the surface to hold a page of 80 cells and the given height; never shrinks.
    void EnsureHeight(int height);
    int Width() const { return m_image.width(); }
    int Height() const { return m_image.height(); }
    // Sets the font and takes the cell size from its metrics.
    void SetFont(const QFont& font);
    const QFont& Font() const { return m_font; }
    int CellWidth() const { return m_nCellWidth; }
    int CellHeight() const { return m_nCellHeight; }

    // Black over the 80 cells of the page plus 2 pixels, grey beyond.
    void Clear();
    void FillRect(QPainter& painter, const QRect& rect, const QColor& color);
    // One run of one cell or a pair (count 2) at (x, y) of the canvas.
    void PaintCellRun(QPainter& painter, int x, int y, const uint8_t* bytes, int count, const AnsiCell& cell,
                      bool selected, bool blinkShown);

    QImage& Image() { return m_image; }
    const QImage& Image() const { return m_image; }

private:
    QImage m_image;
    QFont m_font;
    int m_nCellWidth = 10;
    int m_nCellHeight = 20;
    int m_nAscent = 16;
    bool m_bCreated = false;
};
