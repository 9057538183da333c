#pragma once
// The redial prompt: the error, and a countdown on its OK button; at zero it
// ends as OK. Template 142, "重新連線提示".
#include <QDialog>
#include <QTimer>
#include <string>

class QLabel;
class QPushButton;

namespace ringlink {

class CRedialDlg : public QDialog {
    Q_OBJECT
public:
    // error is CP950.
    CRedialDlg(const std::string& error, int seconds, QWidget* parent = nullptr);

    int SecondsLeft() const { return m_seconds; }
    // One tick of timer 2 (each second).
    void OnTimer();

private:
    void ShowCount();

    int m_seconds;
    QTimer m_timer;
    QLabel* m_error;
    QPushButton* m_ok;
};

} // namespace ringlink
