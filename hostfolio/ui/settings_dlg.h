#pragma once
// Hostfolio's settings: the menu background picture, closing after a
// connect, and how many sites the recent folder keeps.
#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QSlider;

struct HostfolioSettings {
    bool showMenuBackground = false;
    QString menuBackgroundPath;
    bool closeAfterConnect = false;
    int recentSiteNum = 20;
};

class CSettingsDlg : public QDialog {
    Q_OBJECT
public:
    CSettingsDlg(const HostfolioSettings& settings, QWidget* parent = nullptr);

    HostfolioSettings Settings() const;
    // The browse button's end: a new path ticks "顯示".
    void ChooseBitmap(const QString& path);

    QSlider* CountSlider() const { return m_count; }
    QLabel* CountText() const { return m_countText; }
    QCheckBox* ShowBox() const { return m_show; }

private:
    void Browse();

    QLineEdit* m_path;
    QCheckBox* m_show;
    QCheckBox* m_close;
    QSlider* m_count;
    QLabel* m_countText;
};
