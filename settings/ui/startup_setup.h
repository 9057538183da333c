#pragma once
// What the program opens at start, full-screen start and the splash screen.
#include "settings/ui/frame_fields.h"
#include "settings/ui/settings_page.h"

class CStartupSetup : public CSettingsPage {
    Q_OBJECT
public:
    CStartupSetup(const QString& title, const QString& subtitle, const FrameFields& fields, QWidget* parent = nullptr);

    void Apply() override;
    void RestoreDefaults() override;

    void OnOpenTabsAtStart();
    void OnTabGroup();
    void OnBrowseGroup();
    // A folder was chosen for the group.
    void TakeGroupFolder(const std::string& folder);

    // The Favorites folder the shell folders name, CP950 bytes; empty when
    // none does.
    static std::string FavoritesFolder();
    // The application's splash switch, as stored.
    static bool ReadShowSplash();

private:
    void ApplyBrowserRule();

    FrameFields m_fields;
};
