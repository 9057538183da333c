#pragma once
// COLORREF values (0x00BBGGRR) at the Qt edge.
#include <QColor>

#include "terminal/term_color_profile.h"

inline QColor ColorFromRef(COLORREF color)
{
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

inline COLORREF RefFromColor(const QColor& color)
{
    return COLORREF(color.red()) | COLORREF(color.green()) << 8 | COLORREF(color.blue()) << 16;
}
