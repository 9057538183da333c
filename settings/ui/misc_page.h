#pragma once
// The settings sheet's page of the bell, anti-idle, dynamic font, desktop
// refresh delay, high-colour mode and HyperBBS.
#include "settings/ui/settings_page.h"

class CBellControls;
class QComboBox;
class QLabel;
class QSlider;

class MiscPage : public CSettingsPage {
    Q_OBJECT
public:
    explicit MiscPage(QWidget* parent = nullptr);

    // What its OK stores.
    void Apply() override;
    void RestoreDefaults() override {}

    CBellControls* Bell() const { return m_pBell; }
    QSlider* RefreshSlider() const { return m_pRefresh; }
    QLabel* RefreshLabel() const { return m_pRefreshLabel; }
    QComboBox* ColorModeBox() const { return m_pColorMode; }

private:
    CBellControls* m_pBell = nullptr;
    QSlider* m_pRefresh = nullptr;
    QLabel* m_pRefreshLabel = nullptr;
    QComboBox* m_pColorMode = nullptr;
};
