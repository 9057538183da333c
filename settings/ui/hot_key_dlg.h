#pragma once
// The ten string hot keys Alt+1 to Alt+0. This page saves its strings to the
// registry itself, on Apply as on OK.
#include "settings/ui/settings_page.h"

class CHotKeyEdit;

class HotKeyDlg : public CSettingsPage {
    Q_OBJECT
public:
    static constexpr int kHotKeys = 10;
    static constexpr int kFirstKeyCode = 240;
    static constexpr size_t kKeyTextChars = 60;

    HotKeyDlg(const QString& title, const QString& subtitle, QWidget* parent = nullptr);

    void Apply() override { SaveHotkeyStrings(); }
    // There are no defaults to go back to.
    void RestoreDefaults() override {}

    void SaveHotkeyStrings();
    void OnClearAll();
    CHotKeyEdit* Edit(int index) const { return m_edits[index]; }

private:
    CHotKeyEdit* m_edits[kHotKeys] = {};
};
