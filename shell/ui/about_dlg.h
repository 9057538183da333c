#pragma once
// The About box: the program's icon, name and version, and the credits
// scrolling up through a panel.
#include <QDialog>
#include <QImage>

class QLabel;
class QTimer;

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);

    static QString VersionText();
    int ScrollOffset() const { return m_nOffset; }
    // One timer step: the credits move up one pixel, starting over at the end.
    void Tick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void DrawCredits();

    QImage m_credits;
    QWidget* m_panel;
    int m_nOffset = 0;
    QTimer* m_timer;
};
