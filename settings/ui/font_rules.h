#pragma once
// What the colour and font page does with a font the user chose, and how it
// describes one.
#include <optional>

#include "terminal/term_color_profile.h"

// The tallest font the terminal takes, as a LOGFONT height (character
// height in pixels, negative).
inline constexpr int kTallestFontHeight = -500;

// The chosen font as the page keeps it: an odd height loses one (-19 becomes
// -20, 19 becomes 18), and a font taller than kTallestFontHeight is refused.
std::optional<LogFont> TakeChosenFont(LogFont font);

// The point size shown for a LOGFONT height on a screen of dpi dots per inch.
int FontPointSize(int height, int dpi);

// The font the page restores: 細明體 at height -19, weight 400, upright;
// the other fields of base are kept.
LogFont DefaultPageFont(LogFont base);
