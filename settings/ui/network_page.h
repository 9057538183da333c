#pragma once
// The SOCKS proxy ("firewall") and the reconnect values.
#include "settings/ui/settings_page.h"

class QComboBox;

class NetworkPage : public CSettingsPage {
    Q_OBJECT
public:
    static constexpr size_t kTextBytes = 79;

    NetworkPage(const QString& title, const QString& subtitle, QWidget* parent = nullptr);

    void Apply() override;
    void RestoreDefaults() override;

    void OnAuthType(int type);
    void OnProxySwitch(bool on);
    QComboBox* VersionBox() const { return m_pVersion; }

private:
    int m_nAuthType;
    QComboBox* m_pVersion = nullptr;
};
