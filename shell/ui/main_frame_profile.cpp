// The frame's values in the class-library profile, loaded at start and
// saved at close.
#include "shell/ui/main_frame.h"

#include "platform/profile.h"
#include "shell/ui/frame_text.h"
#include "terminal/term_color_profile.h"

void CMainFrame::LoadStartupSettings()
{
    struct IntSetting { const char* name; int* field; int def; };
    const IntSetting ints[] = {
        {"bRegFirstStart", &m_bRegFirstStart, 1},
        {"bStateStartWithOneTab", &m_bStateStartWithOneTab, 0},
        {"bStateStartOneTabType", &m_bStateStartOneTabType, 1},
        {"bStateStartMultiTabType", &m_bStateStartMultiTabType, 1},
        {"bStateStandardBar", &m_bStateStandardBar, 1},
        {"bStateStatusBar", &m_bStateStatusBar, 1},
        {"bStateAddressBar", &m_bStateAddressBar, 1},
        {"bStateShowToolBarFont", &m_bStateShowToolBarFont, 1},
        {"bShowScrollBar", &m_bShowScrollBar, 1},
        {"bStateStartWithFullScreen", &m_bStateStartWithFullScreen, 0},
        {"bStateAddressOpenInNew", &m_bStateAddressOpenInNew, 0},
        {"bStateWWWClickFocusToNew", &m_bStateWWWClickFocusToNew, 0},
        {"bStateBBSClickFocusToNew", &m_bStateBBSClickFocusToNew, 0},
        {"bStateWWWPopupFocusToNew", &m_bStateWWWPopupFocusToNew, 0},
        {"bStateWWWFocusToMsgCome", &m_bStateWWWFocusToMsgCome, 0},
        {"bStateBBSFocusToMsgCome", &m_bStateBBSFocusToMsgCome, 0},
        {"bStateAllUseZelto", &m_bStateAllUseZelto, 1},
        {"bStateAddressDefaultOpen", &m_bStateAddressDefaultOpen, 1},
        {"bConfirmDelView", &m_bConfirmDelView, 1},
        {"bFavoriteSort", &m_bFavoriteSort, 1},
        {"dwTarnexClick", &m_dwTarnexClick, 0},
    };
    for (const IntSetting& s : ints)
        *s.field = m_profile.GetProfileInt(kFrameSettingsSection, s.name, s.def);
    m_bFullScreen = m_bStateStartWithFullScreen;
    m_strStateStartMultiTabFolder = m_profile.GetProfileString(kFrameSettingsSection, "strStateStartMultiTabFolder");
    m_strLastBBSAddress = m_profile.GetProfileString("settings", "strLastBBSAddress", m_strLastBBSAddress);
}

bool CMainFrame::SaveStartupSettings()
{
    if (m_pColorProfile)
        m_pColorProfile->Save();
    // The placement saved next is the normal one; the flag brings full
    // screen back at the next start.
    if (m_bFullScreen) {
        LeaveFullScreen();
        m_bFullScreen = 1;
    }
    const std::pair<const char*, int> ints[] = {
        {"bRegFirstStart", m_bRegFirstStart},
        {"bStateStartWithOneTab", m_bStateStartWithOneTab},
        {"bStateStartOneTabType", m_bStateStartOneTabType},
        {"bStateStartMultiTabType", m_bStateStartMultiTabType},
        {"bStateStandardBar", m_bStateStandardBar},
        {"bStateStatusBar", m_bStateStatusBar},
        {"bStateAddressBar", m_bStateAddressBar},
        {"bStateShowToolBarFont", m_bStateShowToolBarFont},
        {"bShowScrollBar", m_bShowScrollBar},
        {"bStateStartWithFullScreen", m_bStateStartWithFullScreen},
        {"bStateAddressOpenInNew", m_bStateAddressOpenInNew},
        {"bStateWWWClickFocusToNew", m_bStateWWWClickFocusToNew},
        {"bStateBBSClickFocusToNew", m_bStateBBSClickFocusToNew},
        {"bStateWWWPopupFocusToNew", m_bStateWWWPopupFocusToNew},
        {"bStateWWWFocusToMsgCome", m_bStateWWWFocusToMsgCome},
        {"bStateBBSFocusToMsgCome", m_bStateBBSFocusToMsgCome},
        {"bStateAllUseZelto", m_bStateAllUseZelto},
        {"bStateAddressDefaultOpen", m_bStateAddressDefaultOpen},
        {"bConfirmDelView", m_bConfirmDelView},
        {"bFavoriteSort", m_bFavoriteSort},
        {"dwTarnexClick", m_dwTarnexClick},
    };
    bool written = true;
    for (const auto& [name, value] : ints)
        written = m_profile.WriteProfileInt(kFrameSettingsSection, name, value) && written;
    return m_profile.WriteProfileString(kFrameSettingsSection, "strStateStartMultiTabFolder",
                                        m_strStateStartMultiTabFolder)
        && written;
}

