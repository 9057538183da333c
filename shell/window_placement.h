#pragma once
// A window's placement as the profile keeps it in "WindowPos": ten numbers,
// "%u,%u,%d,%d,%d,%d,%d,%d,%d,%d" — flags, show command, minimised x and
// y, maximised x and y, and the normal rectangle's left, top, right, bottom.
#include <optional>
#include <string>

inline constexpr unsigned kRestoreToMaximized = 2;
inline constexpr unsigned kShowNormal = 1;
inline constexpr unsigned kShow = 5;
inline constexpr unsigned kShowMaximized = 3;

struct WindowPlacement {
    unsigned flags = 0;
    unsigned showCommand = kShowNormal;
    int minX = -1;
    int minY = -1;
    int maxX = -1;
    int maxY = -1;
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    // The stored text read back: the normal rectangle at least 640 × 480,
    // a minimised show command (2, 6, 7) shown plainly; nothing unless all
    // ten numbers are there.
    static std::optional<WindowPlacement> Parse(const std::string& text);
    std::string Format() const;
    bool operator==(const WindowPlacement&) const = default;
};
