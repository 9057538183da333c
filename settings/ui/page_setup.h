#pragma once
// Where the focus goes when tabs open or receive something, and how new tabs
// are opened.
#include "settings/ui/frame_fields.h"
#include "settings/ui/settings_page.h"

class CPageSetup : public CSettingsPage {
    Q_OBJECT
public:
    CPageSetup(const QString& title, const QString& subtitle, const FrameFields& fields, QWidget* parent = nullptr);

    void Apply() override;
    void RestoreDefaults() override;

private:
    FrameFields m_fields;
};
