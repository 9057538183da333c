#pragma once
// The link table of a terminal view: web, FTP and e-mail addresses found in
// the rows it shows, and the hot-text links its host embeds. At most
// kCapacity links are kept; more are ignored.
#include <string>
#include <vector>

#include "terminal/term_screen_owner.h"

class CTermRows;

class CTermLinks {
public:
    static constexpr size_t kCapacity = 100;

    // An address found in a row.
    struct Found {
        int kind = kLinkWeb;
        int firstColumn = 0;
        int length = 0;
        std::string text;
    };

    int Count() const { return static_cast<int>(m_links.size()); }
    LinkRegion& At(int index) { return m_links.at(static_cast<size_t>(index)); }
    const LinkRegion& At(int index) const { return m_links.at(static_cast<size_t>(index)); }
    // False, keeping nothing, when the table is full.
    bool Add(const LinkRegion& link);
    void Clear() { m_links.clear(); }

    // Appends a link over `length` columns from column first0 + 1 of row
    // row0 + 1, with its pixel rectangle from the cell size, and has its
    // cells drawn again.
    bool AddRegion(CTermRows& rows, const std::string& text, int kind, int first0, int row0, int length,
                   int cellWidth, int cellHeight);
    // Rebuilds the table over the rows firstRow..lastRow that changed:
    // links on them are found anew (their old cells are redrawn), spent
    // hot text is dropped, live hot text and links on other rows are kept.
    // firstColumn is lowered to the first column of a link found.
    void Detect(CTermRows& rows, int cellWidth, int cellHeight, int& firstColumn, int firstRow, int lastRow);
    // The first link, spent hot text excepted, whose rectangle holds the
    // grid pixel (x, y); -1 when none.
    int HitTest(int x, int y) const;

    // The web, FTP and e-mail addresses of one row (text of columns + 2
    // bytes, entry 0 unused), left to right.
    static std::vector<Found> ScanRow(const uint8_t* text, int columns);

private:
    std::vector<LinkRegion> m_links;
};
