#include "hostfolio/window_placement.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "hostfolio/site_text.h"

namespace {

bool NextNumber(std::string_view& text, int* value)
{
    text = TrimLeadingWhite(text);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), *value);
    if (error != std::errc() || (end != text.data() + text.size() && !IsWhiteSpace(*end)))
        return false;
    text.remove_prefix(static_cast<size_t>(end - text.data()));
    return true;
}

int Checked(int value, int limit, int fallback) { return value < 0 || value > limit ? fallback : value; }

} // namespace

SavedRect ParseSavedRect(std::string_view text, int screenWidth, int screenHeight)
{
    const SavedRect defaults;
    SavedRect rect;
    if (!NextNumber(text, &rect.left) || !NextNumber(text, &rect.top) || !NextNumber(text, &rect.right) ||
        !NextNumber(text, &rect.bottom) || !TrimWhite(text).empty())
        return defaults;
    rect.left = Checked(rect.left, screenWidth, defaults.left);
    rect.right = Checked(rect.right, screenWidth, defaults.right);
    rect.top = Checked(rect.top, screenHeight, defaults.top);
    rect.bottom = Checked(rect.bottom, screenHeight, defaults.bottom);
    return rect;
}

std::string FormatSavedRect(const SavedRect& rect)
{
    char text[64];
    std::snprintf(text, sizeof text, "%04d %04d %04d %04d", rect.left, rect.top, rect.right, rect.bottom);
    return text;
}

int TreeColumnWidth(int saved, int clientWidth)
{
    const int width = saved == -1 ? clientWidth / 2 : saved;
    return std::clamp(width - 10, 0, std::max(0, clientWidth - 10));
}
