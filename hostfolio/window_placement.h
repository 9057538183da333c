#pragma once
// The frame's saved rectangle, "Rect" in the "Window Property" section:
// "%04d %04d %04d %04d" for left, top, right and bottom.
#include <string>
#include <string_view>

struct SavedRect {
    int left = 50;
    int top = 50;
    int right = 600;
    int bottom = 500;
    bool operator==(const SavedRect&) const = default;
};

// Four blank-separated numbers; an empty, short or malformed text gives the
// defaults. Each number outside the screen (0 to width or height) gets its
// default alone.
SavedRect ParseSavedRect(std::string_view text, int screenWidth, int screenHeight);
std::string FormatSavedRect(const SavedRect& rect);
// The saved tree column width, -1 for half the client width, kept inside it.
int TreeColumnWidth(int saved, int clientWidth);
