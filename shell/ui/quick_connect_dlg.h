#pragma once
// Quick connect: one address typed by the user, opened by the frame.
#include <QDialog>
#include <string>

class QLineEdit;

class CQuickConnectDlg : public QDialog {
    Q_OBJECT
public:
    explicit CQuickConnectDlg(QWidget* parent = nullptr);

    // The address after OK, CP950 bytes.
    std::string m_strAddress;

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* m_edit;
};
