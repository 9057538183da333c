#pragma once
// Shown when a send finds no running main program: OK starts it.
#include <QDialog>

class CNotRunningDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kId = 185;
    explicit CNotRunningDlg(QWidget* parent = nullptr);
};
