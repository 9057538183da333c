#include "settings/ui/font_rules.h"

#include <cstdlib>

#include "platform/big5.h"

std::optional<LogFont> TakeChosenFont(LogFont font)
{
    if (font.lfHeight % 2 != 0)
        font.lfHeight -= 1;
    if (font.lfHeight < kTallestFontHeight)
        return std::nullopt;
    return font;
}

int FontPointSize(int height, int dpi)
{
    // MulDiv rounds half away from zero.
    const long long product = static_cast<long long>(height) * 72;
    const long long rounded = product >= 0 ? (product + dpi / 2) / dpi : -((-product + dpi / 2) / dpi);
    return int(std::llabs(rounded));
}

LogFont DefaultPageFont(LogFont base)
{
    base.lfHeight = -19;
    base.lfWidth = 0;
    base.lfWeight = 400;
    base.lfItalic = 0;
    base.lfFaceName = platform::Utf8ToBig5("細明體");
    return base;
}
