#pragma once
// Box-drawing, block and shade characters drawn from code at the size of
// their cells, so that lines fill their cells and meet the neighbours'
// lines exactly, whatever the font.
#include <cstdint>

// True when `code` is one of them; its ink is then written to `coverage`
// (width x height bytes, top row first, 255 ink and 0 none).
bool DrawBoxGlyph(char32_t code, int width, int height, uint8_t* coverage);
