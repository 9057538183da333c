#pragma once
// Asks a new user for the e-mail address the sign-up sends.
#include <QDialog>
#include <string>

class QLineEdit;

class CEmailDlg : public QDialog {
    Q_OBJECT
public:
    explicit CEmailDlg(QWidget* parent = nullptr);

    // The accepted address, CP950 bytes.
    const std::string& Address() const { return m_strAddress; }

    void accept() override;

private:
    QLineEdit* m_edit;
    std::string m_strAddress;
};
