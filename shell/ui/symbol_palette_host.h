#pragma once
// What the symbol palette asks of the frame: the page its symbols go to.
#include <cstdint>

class QWidget;

// Posted to the frame when the palette closes itself.
inline constexpr uint32_t WM_ZE_HIDE_SYMBOLS = 105;

class CSymbolPaletteHost {
public:
    virtual ~CSymbolPaletteHost() = default;
    // The page in front; null when there is none.
    virtual QWidget* ActiveView() const = 0;
};
