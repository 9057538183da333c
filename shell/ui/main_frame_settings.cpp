// The main frame's side of the settings dialogs: it opens them and lets them
// reach the terminal tabs.
#include "settings/ui/key_string_dlg.h"
#include "settings/ui/setup_dlg.h"
#include "settings/ui/setup_sheet.h"
#include "settings/ui/terminal_tabs.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/ze_tab_view.h"
#include "terminal/term_settings.h"
#include "terminal/ui/term_painter.h"

namespace {

// The frame's views as the settings dialog sees them.
class FrameTerminalTabs : public CTerminalTabs {
public:
    FrameTerminalTabs(CMainFrame& frame, CZETabView& tabs) : m_frame(frame), m_tabs(tabs) {}

    int ViewCount() const override { return m_tabs.GetViewCount(); }
    bool IsTerminal(int view) const override { return Terminal(view) != nullptr; }
    int ActiveView() const override
    {
        for (int view = 0; view < ViewCount(); ++view)
            if (m_tabs.GetView(view) == m_frame.m_pActiveView)
                return view;
        return -1;
    }
    bool IsConnected(int view) const override { return Terminal(view)->IsConnected(); }
    void SetColors(int view, const CTermColorProfile::ColorTable& colors) override
    {
        Terminal(view)->SetColors(colors);
    }
    void RedrawAllRows(int view) override { Terminal(view)->Painter().RedrawAllRows(); }
    void UpdateCaretPos(int view) override { Terminal(view)->Painter().UpdateCaretPos(); }
    void ApplySettings(int view) override { Terminal(view)->ApplySettings(); }
    void FitTermFontToWindow(int view) override { m_frame.FitTermFontToWindow(Terminal(view)); }
    void RefreshBackground(int view) override { Terminal(view)->Painter().RefreshBackground(); }
    void ApplyTermFont(const LogFont& font) override
    {
        // The record writes "Font" too when it is saved.
        g_TermSettings.m_font = font;
        m_frame.ApplyTermFont(font);
    }

private:
    CTERMIXView* Terminal(int view) const { return qobject_cast<CTERMIXView*>(m_tabs.GetView(view)); }

    CMainFrame& m_frame;
    CZETabView& m_tabs;
};

} // namespace

void CMainFrame::OnSettings()
{
    CTermColorProfile::ColorTable colors;
    m_pColorProfile->GetColors(colors);
    FrameTerminalTabs tabs(*this, *m_pTabView);
    FrameFields fields;
    fields.startWithOneTab = &m_bStateStartWithOneTab;
    fields.startOneTabType = &m_bStateStartOneTabType;
    fields.startMultiTabType = &m_bStateStartMultiTabType;
    fields.startMultiTabFolder = &m_strStateStartMultiTabFolder;
    fields.startWithFullScreen = &m_bStateStartWithFullScreen;
    fields.embeddedBrowser = m_bEmbeddedBrowser != 0;
    fields.wwwFocusToMsgCome = &m_bStateWWWFocusToMsgCome;
    fields.wwwClickFocusToNew = &m_bStateWWWClickFocusToNew;
    fields.wwwPopupFocusToNew = &m_bStateWWWPopupFocusToNew;
    fields.bbsFocusToMsgCome = &m_bStateBBSFocusToMsgCome;
    fields.bbsClickFocusToNew = &m_bStateBBSClickFocusToNew;
    fields.allUseZelto = &m_bStateAllUseZelto;
    fields.addressOpenInNew = &m_bStateAddressOpenInNew;
    fields.banNew = &m_banLists.m_bBanNew;
    fields.banPopup = &m_banLists.m_bBanPopup;
    fields.banAddressString = &m_banLists.m_bBanAddressString;
    fields.banTitleString = &m_banLists.m_bBanTitleString;
    fields.addressMasks = &m_banLists.m_astrAddressMasks;
    fields.titleMasks = &m_banLists.m_astrTitleMasks;
    CSetupDlg dialog(this, m_nSetupPage, *m_pColorProfile, colors, tabs, fields);
    const int result = dialog.exec();
    m_nSetupPage = dialog.CurrentPage();
    if (result == QDialog::Accepted) {
        dialog.StoreAndRefresh();
        // Only OK keeps the blocking lists; Apply leaves them to it.
        SaveBanLists();
    }
}

void CMainFrame::OnBbsSettings()
{
    SetupSheet sheet(this);
    if (sheet.exec() != QDialog::Accepted)
        return;
    FrameTerminalTabs tabs(*this, *m_pTabView);
    SetupSheet::StoreAndRefresh(tabs);
}

void CMainFrame::OnKeyboardStrings()
{
    CKeyStringDlg dialog(this);
    dialog.exec();
}
