#include "inkboard/big5_table.h"

#include <cstdio>

#include "platform/big5.h"

namespace {

// Characters no font draws are left blank, like codes without one.
bool Drawable(char32_t code) { return code != 0 && !(code >= 0xE000 && code <= 0xF8FF); }

// One row of sixteen codes from lead, trail; empty when none has a character.
std::string FormatRow(int lead, int trail)
{
    std::string cells;
    bool any = false;
    for (int i = 0; i < 16; ++i) {
        const auto t = static_cast<uint8_t>(trail + i);
        const char32_t code = platform::IsBig5TrailByte(t) ? platform::Big5PairToUnicode(static_cast<uint8_t>(lead), t) : 0;
        // A full-width blank keeps the columns of a row without a character there.
        platform::AppendUtf8(cells, Drawable(code) ? code : U'\u3000');
        cells += ' ';
        any = any || Drawable(code);
    }
    if (!any)
        return {};
    char head[8];
    std::snprintf(head, sizeof head, "%02X%02X  ", lead, trail);
    cells.pop_back();
    return head + cells + "\n";
}

} // namespace

std::string FormatBig5Table()
{
    std::string out = "Big5 字碼表\n"
                      "每一區是一個首位元組，每一列是十六個字碼，列首是該列第一個字碼；沒有字的字碼留白。\n";
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        std::string block;
        for (int trail = 0x40; trail <= 0xF0; trail += 0x10)
            block += FormatRow(lead, trail);
        if (block.empty())
            continue;
        char title[32];
        std::snprintf(title, sizeof title, "\n[%02X]\n", lead);
        out += title;
        out += "      0  1  2  3  4  5  6  7  8  9  A  B  C  D  E  F\n";
        out += block;
    }
    return out;
}
