#pragma once
// Draws one terminal view's screen into the shared back buffer, cell by
// cell, and asks the widget to repaint only the columns that changed: the
// 18-colour palette, Big5 pairs with two-coloured halves, underline, blink,
// the caret, the font and grid metrics, scrollback through the history and
// the five backgrounds.
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <QVector>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "terminal/term_cell.h"
#include "terminal/term_color_profile.h"
#include "terminal/term_rows.h"
#include "terminal/ui/term_glyph_cache.h"

class CTermDrawSurfaces;
class CTermScreen;
class QWidget;

// Background modes ("Start Desktop Type").
inline constexpr int kBackgroundNone = 0;
inline constexpr int kBackgroundDesktop = 1;
inline constexpr int kBackgroundCentred = 2;
inline constexpr int kBackgroundTiled = 3;
inline constexpr int kBackgroundStretched = 4;

// Scroll bar codes, as the view maps its scroll bar's actions.
inline constexpr int kSbLineUp = 0;
inline constexpr int kSbLineDown = 1;
inline constexpr int kSbPageUp = 2;
inline constexpr int kSbPageDown = 3;
inline constexpr int kSbThumbPosition = 4;
inline constexpr int kSbThumbTrack = 5;
inline constexpr int kSbTop = 6;
inline constexpr int kSbBottom = 7;
inline constexpr int kSbEndScroll = 8;

// The painter is also the view's CTermRows: the live screen's rows, or the
// shown history rows in scrollback.
class CTermPainter : public CTermRows {
public:
    // What the painter needs from its terminal view.
    class Host {
    public:
        virtual ~Host() = default;
        // Only the main frame's current view draws.
        virtual bool IsActiveView() const = 0;
        virtual bool IsConnected() const = 0;
        // The main frame shows the terminal's scroll bar (frame width).
        virtual bool ShowsScrollBar() const = 0;
        // The vertical scroll bar's position; its range is 1..ScrollMaximum().
        virtual void SetScrollPosition(int position) = 0;
        // Pixels at the widget's right edge taken by its own scroll bar,
        // which are not part of the client area.
        virtual int ScrollBarExtent() const;
        // Links over the rows about to be painted; may widen their ranges.
        virtual void DetectLinks(int firstRow, int lastRow);
        // Link underlines, drawn with the back buffer's origin at the grid.
        virtual void DrawLinkUnderlines(QPainter& painter);
        virtual bool HasSelection() const;
        // Selection rectangles in grid pixels.
        virtual QVector<QRect> SelectionRects() const;
    };

    // view: the widget shown; its size, screen position and window are read.
    CTermPainter(Host& host, CTermDrawSurfaces& surfaces, QWidget& view);
    CTermPainter(const CTermPainter&) = delete;
    CTermPainter& operator=(const CTermPainter&) = delete;

    // The live screen and the history ring; both outlive the painter's use.
    void Attach(CTermScreen* live, CTermScreen* history);
    // The view's palette (a copy of the colour profile's).
    void SetPalette(const CTermColorProfile::ColorTable& palette);
    const CTermColorProfile::ColorTable& Palette() const { return m_palette; }
    // SetTermFont also stores the font into this profile, when one is given.
    void SetColorProfile(CTermColorProfile* profile) { m_pProfile = profile; }

    // Font and metrics.
    // Makes the font, takes the cell size from it, rebuilds the cell scratch
    // and sets the grid size.
    void SetTermFont(const LogFont& font);
    // The font sized to the client: height = client height / rows, width =
    // client width / columns (both positive), then SetTermFont.
    void ApplyDynamicFont();
    // Resizes the live screen when the size differs, then FitFrameToTerm.
    void ResizeTerm(int columns, int rows);
    // Grows the main window to hold the grid, then refreshes the background.
    void FitFrameToTerm();
    // Client size (the widget less its scroll bar), grid offset and screen
    // position from the widget.
    void UpdateClientMetrics();
    // The widget was resized.
    void OnSize();
    // The display changed (depth or size).
    void OnDisplayChange();
    int CellWidth() const { return m_nCellWidth; }
    int CellHeight() const { return m_nCellHeight; }
    QPoint GridOffset() const { return m_gridOffset; }
    QSize GridSize() const { return {m_nGridWidth, m_nGridHeight}; }
    const QFont& Font() const { return m_font; }
    const CTermGlyphCache& Glyphs() const { return m_glyphs; }
    const LogFont& TermLogFont() const { return m_logFont; }

    // Backgrounds.
    // Stores the mode as "Start Desktop Type", prepares its surfaces
    // (capturing the desktop on first need) and refreshes.
    void SetBackgroundMode(int mode);
    // The stored mode, 0 when it is out of range.
    int BackgroundMode() const;
    // Fills the back buffer by mode; a wallpaper that cannot be read shows
    // "無效的桌布檔" and turns the background off.
    void RefreshBackground();
    // Loads, dims and keeps the wallpaper; false when it cannot be read.
    bool LoadBackgroundPicture();
    // Arranges the picture: centred over the dimmed desktop, tiled, or
    // stretched to the client.
    void ComposeBackground();
    // Hides the main window, waits "Desktop Refresh Time" ms, captures.
    void CaptureDesktopHidden();
    // Background and cells drawn again (the centred picture recomposed).
    void RepaintScreen();

    // Painting. Each call updates the widget only where it drew and returns
    // that region (widget coordinates).
    // Every cell drawn again, whatever the painter's copy holds.
    QRegion RedrawAll();
    // Every row marked, default blanks left to the background under them.
    QRegion RedrawAllRows();
    // The dirty cells of the rows that differ from the painter's copy (all
    // non-blank ones with skip); PaintRowsWithBackground lets the background
    // show behind cells whose background colour is black.
    QRegion PaintRows(int firstColumn, int lastColumn, int firstRow, int lastRow, bool skip);
    QRegion PaintRowsWithBackground(int firstColumn, int lastColumn, int firstRow, int lastRow,
                                    bool skip);
    // PaintRows or PaintRowsWithBackground by the background mode.
    QRegion PaintChanged(int firstColumn, int lastColumn, int firstRow, int lastRow, bool skip);
    // After received bytes: marks double-byte halves of the changed rows,
    // widens their dirty ranges over whole pairs (within the row), paints
    // them unless scrollback is shown, and resets the change records.
    QRegion PaintReceived();
    // One blink tick: blinking cells redrawn in the current phase, then the
    // phase flips.
    QRegion RepaintBlink();
    bool BlinkOff() const { return m_bBlinkOff; }
    void SetBlinkOff(bool off) { m_bBlinkOff = off; }

    // Scrollback.
    // Shows the history from line `position` (clamped to the full pages).
    void ShowScrollback(int position);
    // Back to the live screen.
    void LeaveScrollback();
    bool InScrollback() const { return m_bScrollback; }
    int ScrollbackPosition() const { return m_nScrollbackPos; }
    // One past the newest history line (the history's write row, in time
    // order); the scroll bar's maximum.
    int ScrollMaximum() const;
    // A wheel turn (120 per notch, up positive) and a scroll bar action
    // (kSb codes), while connected.
    void OnMouseWheel(int delta);
    void OnVScroll(int code, int thumbPosition);
    // Lines kept in the history ring, and the ring row of history line
    // `line` (1 = oldest): after the ring wraps, lines stay in time order.
    int HistoryLineCount() const;
    int HistoryRingRow(int line) const;
    // The history was reset or resized: the ring starts empty again.
    void OnHistoryReset();

    // Caret.
    // For the connected active view: shape by "Cursor Type" (0 two pixels
    // high, 1 the full cell, other none); CaretRect() is then not empty.
    void CreateTermCaret();
    void DestroyCaret();
    // Moves the caret to the cursor cell and shows it.
    void UpdateCaretPos();
    void HideCaret();
    // Widget pixels of the shown caret; empty when none is shown.
    QRect CaretRect() const;

    // Copies the back buffer (and the caret) for the exposed area.
    void DrawTo(QPainter& painter, const QRect& exposed) const;

    // Inverts an area given in grid pixels (a selection shown or taken
    // back) and updates the widget there.
    void InvertGridArea(const QRegion& area);
    // Columns first..last of a row drawn again, without link detection
    // (a link's highlight put on or taken off).
    QRegion RepaintCells(int row, int first, int last);

    // CTermRows.
    int Columns() const override;
    int Rows() const override;
    TermCell* Cells(int row) override;
    const TermCell* Cells(int row) const override;
    const uint8_t* Text(int row) const override;
    RowDirty& Dirty(int row) override { return DirtyRecord(row); }
    void InvalidatePainted(int row, int first, int last) override;

private:
    // One row being drawn: live, or a copy of a history row in scrollback.
    struct RowSource {
        const TermCell* cells;
        const uint8_t* text;
    };

    QRegion PaintRange(int firstColumn, int lastColumn, int firstRow, int lastRow, bool skip,
                       bool withBackground);
    RowSource SourceRow(int row) const;
    RowDirty& DirtyRecord(int row);
    // The back buffer's pixels and the surface behind black cells, taken
    // once per paint: no cell asks the image for them again.
    void BeginDraw(bool withBackground);
    // Draws the cell at column, or the pair that starts there.
    void DrawAt(int column, int row, const RowSource& source, bool withBackground);
    // Adds half `half` of a glyph over a cell's background to the run being
    // gathered, drawing the run first when the cell cannot join it.
    void QueueCell(int column, int row, const CTermGlyphCache::Glyph* glyph, int half, const TermCell& cell,
                   bool blank, bool withBackground);
    // Fills the gathered run's pixels, scan line by scan line.
    void BlitRun();
    // Moves the back buffer's rows (and the painted copy with them) as far
    // as the live screen scrolled since the last paint; returns the widget
    // area that changed.
    QRegion MoveScrolledRows();
    // For each column of the row whether it leads or trails a double-byte pair.
    void PairStarts(const RowSource& source, std::vector<uint8_t>& starts) const;
    QRgb Color(int index) const;
    // The surface behind black-backed cells and the offset of client (0, 0)
    // in it; null when the mode has none.
    const QImage* BackgroundSurface(QPoint& origin) const;
    void FillBackground();
    void CopyBackgroundToBackBuffer(const QImage& source, QPoint origin);
    void InvalidatePaintedCopy();
    void MarkAllRows();
    void RecomputeBlinkRange(int row);
    QRect CellRect(int firstColumn, int lastColumn, int row) const;
    void UpdateWidget(const QRegion& region);

    Host& m_host;
    CTermDrawSurfaces& m_surfaces;
    QWidget& m_view;
    CTermScreen* m_pLive = nullptr;
    CTermScreen* m_pHistory = nullptr;
    CTermColorProfile* m_pProfile = nullptr;
    CTermColorProfile::ColorTable m_palette{};

    LogFont m_logFont;
    QFont m_font;
    CTermGlyphCache m_glyphs;
    int m_nCellWidth = 8;
    int m_nCellHeight = 16;
    int m_nGridWidth = 0;
    int m_nGridHeight = 0;
    QSize m_clientSize;
    QPoint m_gridOffset;
    QPoint m_clientScreenPos;
    QSize m_pictureSize;

    bool m_bBlinkOff = false;
    bool m_bSkipLinkDetection = false;
    bool m_bScrollback = false;
    int m_nScrollbackPos = 1;
    // Scrollback: copies of the shown history rows and their records.
    std::vector<std::vector<TermCell>> m_shownCells;
    std::vector<std::vector<uint8_t>> m_shownText;
    std::vector<RowDirty> m_shownDirty;
    std::vector<uint8_t> m_pairStarts;

    struct Target {
        QRgb* bits = nullptr;
        qsizetype stride = 0; // pixels per scan line
        int width = 0;
        int height = 0;
        const QImage* surface = nullptr;
        QPoint surfaceOrigin;
    };
    Target m_target;
    // Cells side by side in one row that share colours, transparency and
    // underline, drawn in one pass over their scan lines.
    struct Run {
        int row = 0;
        int first = 0;
        QRgb fg = 0;
        QRgb bg = 0;
        QRgb underlineColor = 0;
        bool transparent = false;
        bool underline = false;
    };
    struct RunCell {
        const CTermGlyphCache::Glyph* glyph;
        int half;
    };
    Run m_run;
    std::vector<RunCell> m_runCells;

    bool m_bCaret = false;
    bool m_bCaretShown = false;
    QRect m_caret;
};
