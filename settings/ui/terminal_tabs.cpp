#include "settings/ui/terminal_tabs.h"

#include "terminal/term_settings.h"

void ApplySettingsToTerminals(CTerminalTabs& tabs)
{
    const int count = tabs.ViewCount();
    for (int view = 0; view < count; ++view)
        if (tabs.IsTerminal(view))
            tabs.ApplySettings(view);
    const int active = tabs.ActiveView();
    if (active >= 0 && active < count && tabs.IsTerminal(active) && g_TermSettings.m_bDynamicFont) {
        tabs.FitTermFontToWindow(active);
        tabs.RefreshBackground(active);
    }
}
