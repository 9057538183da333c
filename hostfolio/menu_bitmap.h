#pragma once
// The menu background picture: a Windows bitmap file (a 14-byte file header
// "BM", a 40-byte information header, the colour table, the pixel rows) read
// into 32-bit pixels. Every count in the headers is held against the file's
// length; only 1, 4, 8, 16, 24 and 32 bits per pixel, uncompressed or with
// bit-field masks, are taken.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

struct MenuBitmap {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // 0xAARRGGBB, top row first
};

std::optional<MenuBitmap> ParseMenuBitmap(std::string_view file);
