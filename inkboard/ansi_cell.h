#pragma once
// One character cell of an ANSI picture and the classes a cell's byte falls in.
#include <cstdint>
#include <vector>

// Character classes.
inline constexpr int32_t kClassOther = 0;
inline constexpr int32_t kClassLead = 1;
inline constexpr int32_t kClassTrail = 2;
inline constexpr int32_t kClassMargin = 3;
inline constexpr int32_t kClassBlank = 4;
inline constexpr int32_t kClassLower = 5;
inline constexpr int32_t kClassUpper = 6;
inline constexpr int32_t kClassDigit = 7;
inline constexpr int32_t kClassTab = 8;

inline constexpr uint8_t kTabByte = 0x09;
inline constexpr uint8_t kRowBreakByte = 0x0D;
inline constexpr int kTabCells = 8;

struct AnsiCell {
    uint8_t blink = 0;
    uint8_t underline = 0;
    uint8_t bold = 0;
    int32_t fg = 7;
    int32_t bg = 0;
    int32_t cls = kClassOther;
    // 0 in the seven fillers after a tab.
    uint8_t byte = 0;

    bool operator==(const AnsiCell&) const = default;

    bool IsTrail() const { return cls == kClassTrail; }
    bool IsLead() const { return cls == kClassLead; }
    bool IsTabCell() const { return cls == kClassTab && byte == kTabByte; }
    bool IsTabFiller() const { return cls == kClassTab && byte == 0; }
    // The marker an undo record keeps for a row break (a trail may hold 0x0D too).
    bool IsRowBreak() const { return byte == kRowBreakByte && cls != kClassTrail; }
};

// The default attribute: white on black, no flags.
inline constexpr AnsiCell kDefaultCell{};

// A byte 0xA0-0xFF starts a double-byte character in the editor.
inline bool IsAnsiLeadByte(uint8_t b) { return b >= 0xA0; }

// The class of a byte that is not a trail.
inline int32_t ClassOfByte(uint8_t b)
{
    if (IsAnsiLeadByte(b))
        return kClassLead;
    if (b == ' ')
        return kClassBlank;
    if (b >= 'a' && b <= 'z')
        return kClassLower;
    if (b >= 'A' && b <= 'Z')
        return kClassUpper;
    if (b >= '0' && b <= '9')
        return kClassDigit;
    if (b == kTabByte)
        return kClassTab;
    return kClassOther;
}

using CellRow = std::vector<AnsiCell>;
