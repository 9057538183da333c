#pragma once
// One page of the settings dialogs: it fills its controls from the settings
// record, the colour profile or the frame when it is built, puts its
// defaults into the controls on request, and stores the controls on Apply.
#include <QWidget>

class CPageBanner;
class QVBoxLayout;

class CSettingsPage : public QWidget {
    Q_OBJECT
public:
    CSettingsPage(const QString& title, const QString& subtitle, QWidget* parent = nullptr);

    // Stores the controls; saving to the registry is the host's business
    // unless a page says otherwise.
    virtual void Apply() = 0;
    // Puts the defaults into the controls only.
    virtual void RestoreDefaults() = 0;
    void OnOK() { Apply(); }

    // The heading bar over the page, as wide as the page.
    void ShowBanner();
    CPageBanner* Banner() const { return m_pBanner; }
    const QString& Title() const { return m_strTitle; }

protected:
    // Where a page puts its controls, under the banner.
    QWidget* Body() const { return m_pBody; }

    void resizeEvent(QResizeEvent* event) override;

private:
    QString m_strTitle;
    QString m_strSubtitle;
    CPageBanner* m_pBanner = nullptr;
    QVBoxLayout* m_pLayout = nullptr;
    QWidget* m_pBody = nullptr;
};
