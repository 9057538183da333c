#pragma once
// The terminal's glyphs as coverage masks of one or two cells, rasterised
// once per font. A double-byte character is drawn whole inside its two
// cells: placed by the ink of the font's ideographs, moved or made smaller
// where its own ink would cross the cells' edges. Box-drawing, block and
// shade characters are drawn from code, so their lines join. Cells narrower
// or wider than the font's own characters get glyphs stretched across, so
// that text keeps filling its cells at any window size.
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class CTermGlyphCache {
public:
    struct Glyph {
        int width = 0;                 // pixels: one or two cells
        std::vector<uint8_t> coverage; // width x cell height, 0-255
    };

    // Forgets every glyph. font: the face at its pixel size.
    void SetFont(const QFont& font, int cellWidth, int cellHeight);
    // The glyph of `code` over `cells` cells (1 or 2).
    const Glyph* Get(char32_t code, int cells);
    // Ends a run of Get calls (the rasteriser's painter is closed).
    void EndBatch() { m_painter.reset(); }

    // The font double-byte characters are drawn in, and its baseline in the cell.
    const QFont& WideFont() const { return m_wideFont; }
    int WideBaseline() const { return m_nWideBaseline; }
    // How far glyphs are stretched across to fill their cells (1: not at all).
    double Stretch() const { return m_dStretch; }

private:
    // Draws `code` with its pen at `pen` (canvas pixels) into the cleared
    // canvas, stretched across by m_dStretch; returns the bounding box of its
    // ink there.
    QRect Rasterise(const QFont& font, char32_t code, QPoint pen);
    // The advance of `code` in `font` as drawn, stretch included.
    int Advance(const QFont& font, char32_t code) const;
    // The ink box of `code` relative to its pen position on the baseline.
    QRect InkBox(const QFont& font, char32_t code);
    // The cells' box as the glyph: canvas pixels at `origin` onwards.
    Glyph CopyBox(int width, QPoint origin) const;
    void RasteriseWide(char32_t code, Glyph& glyph);

    QFont m_font;
    QFont m_wideFont;
    int m_nCellWidth = 8;
    int m_nCellHeight = 16;
    int m_nBaseline = 0;
    int m_nWideBaseline = 0;
    // Horizontal scale of every glyph: the cells' width over the font's.
    double m_dStretch = 1.0;
    // White-on-black rasteriser canvas: the two cells with a margin round them.
    QImage m_canvas;
    int m_nMargin = 0;
    std::unique_ptr<QPainter> m_painter;
    std::unordered_map<uint64_t, Glyph> m_glyphs;
};
