#pragma once
// What a terminal screen and its telnet layer need from the view that shows
// them: cell size, the link table, the key table and a few requests. The
// terminal view implements it; tests use a fake.
#include <cstdint>
#include <string>

#include "terminal/key_def.h"

// Kinds of a link table entry.
inline constexpr int kLinkWeb = 0;
inline constexpr int kLinkFtp = 1;
inline constexpr int kLinkEmail = 2;
inline constexpr int kLinkHotText = 3;
inline constexpr int kLinkSpentHotText = 4;
// A hot colour of 0xFF leaves the cell's own colour.
inline constexpr uint8_t kHotColorUnchanged = 0xFF;

// One entry of the view's link table. Columns and rows are 1-based; the
// rectangle is in pixels relative to the grid.
struct LinkRegion {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    std::string text;
    int kind = kLinkWeb;
    int firstColumn = 0;
    int row = 0;
    int length = 0;
    uint8_t hotBackground = kHotColorUnchanged;
    uint8_t hotForeground = kHotColorUnchanged;
    int wholeLine = 0;
};

class CTermScreenOwner {
public:
    virtual ~CTermScreenOwner() = default;

    // Pixel size of one cell of the grid.
    virtual int CellWidth() const = 0;
    virtual int CellHeight() const = 0;

    // The link table. AddLink returns false and keeps nothing when the
    // table is full.
    virtual int LinkCount() const = 0;
    virtual LinkRegion& LinkAt(int index) = 0;
    virtual bool AddLink(const LinkRegion& link) = 0;

    // The decoded key strings (the settings record's key table).
    virtual const KeyDef& KeyTable() const = 0;

    // Ctrl+Break: the telnet layer sends IAC BRK.
    virtual void SendBreak() = 0;
    // The host rang the bell: the main frame marks this tab.
    virtual void NotifyMessageCome() = 0;
    // The host asked for the window size and the live screen differs from
    // the configured size: the view resizes the terminal to it.
    virtual void ResizeTerm(int columns, int rows) = 0;
};
