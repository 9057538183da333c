#pragma once
// One cell of the terminal grid and the per-row change record the painter reads.
#include <cstdint>

// Attribute bits of a cell.
inline constexpr uint8_t kAttrBold = 0x01;
inline constexpr uint8_t kAttrUnderline = 0x02;
inline constexpr uint8_t kAttrBlink = 0x04;
inline constexpr uint8_t kAttrReverse = 0x08;
inline constexpr uint8_t kAttrConcealed = 0x10;
inline constexpr uint8_t kAttrHotFirst = 0x20;
inline constexpr uint8_t kAttrHotLast = 0x40;

// Double-byte half of a cell.
inline constexpr uint8_t kHalfSingle = 0;
inline constexpr uint8_t kHalfLead = 1;
inline constexpr uint8_t kHalfTrail = 2;
// In a painter's copy only: a half that never equals a real cell's.
inline constexpr uint8_t kHalfInvalid = 0xFF;

// Colour indexes address the colour profile's 18 entries: 0-7 normal,
// 10-17 bright (bold adds 10), 8 and 9 the two further entries.
inline constexpr int kPaletteSize = 18;
inline constexpr uint8_t kDefaultForeground = 7;
inline constexpr uint8_t kDefaultBackground = 0;

struct TermCell {
    uint8_t fg = kDefaultForeground;
    uint8_t bg = kDefaultBackground;
    uint8_t attr = 0;
    uint8_t half = kHalfSingle;

    bool operator==(const TermCell&) const = default;
};
static_assert(sizeof(TermCell) == 4);

inline constexpr TermCell kBlankCell{};
inline constexpr int kNoBlink = 9999;

// What changed in one row since the last repaint. A clean row has an empty
// range: first = the column count, last = 1.
struct RowDirty {
    uint8_t dirty = 0;
    int firstDirty = 0;
    int lastDirty = 1;
    int firstBlink = kNoBlink;
    int lastBlink = 0;
};
