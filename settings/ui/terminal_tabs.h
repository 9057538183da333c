#pragma once
// What the settings dialogs ask of the frame's tabs after Apply or OK. Views
// are numbered in the frame's view array; a view that is not a terminal
// answers false to IsTerminal and is never asked anything else.
#include "terminal/term_color_profile.h"

class CTerminalTabs {
public:
    virtual ~CTerminalTabs() = default;

    virtual int ViewCount() const = 0;
    virtual bool IsTerminal(int view) const = 0;
    // The active view, -1 when there is none.
    virtual int ActiveView() const = 0;

    virtual bool IsConnected(int view) const = 0;
    virtual void SetColors(int view, const CTermColorProfile::ColorTable& colors) = 0;
    virtual void RedrawAllRows(int view) = 0;
    virtual void UpdateCaretPos(int view) = 0;
    virtual void ApplySettings(int view) = 0;
    virtual void FitTermFontToWindow(int view) = 0;
    virtual void RefreshBackground(int view) = 0;
    // Stores the font as "Font", makes it the profile's font and lays out
    // every terminal in it.
    virtual void ApplyTermFont(const LogFont& font) = 0;
};

// Every terminal re-reads the record; with "Dynamic Font" on, the active
// terminal's font is fitted to its window and its background rebuilt.
void ApplySettingsToTerminals(CTerminalTabs& tabs);
