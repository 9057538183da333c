#pragma once
// Full-width (double-byte) handling of the editing keys and selections, and
// the full-width punctuation strings Ctrl sends with a punctuation key.
#include "settings/ui/settings_page.h"

class ChinesePage : public CSettingsPage {
    Q_OBJECT
public:
    static constexpr int kPunctuationCount = 11;
    static constexpr size_t kPunctuationBytes = 29;

    ChinesePage(const QString& title, const QString& subtitle, QWidget* parent = nullptr);

    void Apply() override;
    void RestoreDefaults() override;

    void OnDetectFullWidth(bool on);
    void OnPunctuationSwitch(bool on);
    int KeyFlags() const { return m_nDbcsFlag; }
    int PunctuationFlags() const { return m_nPunctuationFlag; }

private:
    void ShowPunctuation();

    int m_bDbcsEnable;
    int m_nDbcsFlag;
    int m_nPunctuationFlag;
    int m_bPunctuationEnable;
};
