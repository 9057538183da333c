#include "shell/window_placement.h"

#include <algorithm>
#include <cstdio>

std::optional<WindowPlacement> WindowPlacement::Parse(const std::string& text)
{
    WindowPlacement p;
    int consumed = 0;
    if (std::sscanf(text.c_str(), "%u,%u,%d,%d,%d,%d,%d,%d,%d,%d%n", &p.flags, &p.showCommand, &p.minX, &p.minY,
                    &p.maxX, &p.maxY, &p.left, &p.top, &p.right, &p.bottom, &consumed)
            != 10
        || text.find_first_not_of(" \t\r\n", size_t(consumed)) != std::string::npos)
        return std::nullopt;
    // Saturating: a huge left must not wrap round the minimum width.
    p.right = int(std::max<long long>(p.right, std::min<long long>(INT32_MAX, (long long)p.left + 640)));
    p.bottom = int(std::max<long long>(p.bottom, std::min<long long>(INT32_MAX, (long long)p.top + 480)));
    if (p.showCommand == 2 || p.showCommand == 6 || p.showCommand == 7)
        p.showCommand = kShow;
    return p;
}

std::string WindowPlacement::Format() const
{
    char text[160];
    std::snprintf(text, sizeof(text), "%u,%u,%d,%d,%d,%d,%d,%d,%d,%d", flags, showCommand, minX, minY, maxX, maxY,
                  left, top, right, bottom);
    return text;
}
