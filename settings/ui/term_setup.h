#pragma once
// The terminal's size, history, what Enter sends, anti-idle, HyperBBS and
// the desktop refresh delay.
#include "settings/ui/settings_page.h"

class QButtonGroup;
class QLabel;
class QLineEdit;
class QSlider;
class QSpinBox;

class TermSetup : public CSettingsPage {
    Q_OBJECT
public:
    TermSetup(const QString& title, const QString& subtitle, QWidget* parent = nullptr);

    void Apply() override;
    void RestoreDefaults() override;

    QSpinBox* HistoryBox() const { return m_pHistory; }
    QSlider* RefreshSlider() const { return m_pRefresh; }
    QLabel* RefreshLabel() const { return m_pRefreshLabel; }
    QButtonGroup* ReturnTypes() const { return m_pReturn; }

private:
    void OnAntiIdle(bool on);

    QSpinBox* m_pHistory = nullptr;
    QSlider* m_pRefresh = nullptr;
    QLabel* m_pRefreshLabel = nullptr;
    QButtonGroup* m_pReturn = nullptr;
};
