#pragma once
// The outside programs that open FTP links, e-mail links and text files.
#include "settings/ui/settings_page.h"

class AppPage : public CSettingsPage {
    Q_OBJECT
public:
    static constexpr size_t kLauncherBytes = 99;

    AppPage(const QString& title, const QString& subtitle, QWidget* parent = nullptr);

    void Apply() override;
    void RestoreDefaults() override;

    // A program was chosen for the edit: false, with a message, for a path
    // longer than the record keeps.
    bool TakeProgram(int editId, const QString& path);

private:
    void OnBrowse(int editId);
};
