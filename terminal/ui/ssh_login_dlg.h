#pragma once
// The modal dialog in which the user gives an SSH session's user name and
// password when the session asks for them.
#include <QDialog>
#include <string>

class QLabel;
class QLineEdit;

class CSshLoginDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 380;
    static constexpr int kUserEditId = 1158;
    static constexpr int kPasswordEditId = 1159;
    static constexpr int kAddressId = 1066;
    // Bytes of Big5 each entry may hold.
    static constexpr size_t kMaxEntry = 20;

    // address: CP950 bytes.
    CSshLoginDlg(QWidget* parent, const std::string& address);
    // The password is wiped from memory.
    ~CSshLoginDlg() override;

    // CP950 bytes, once the dialog ended with OK.
    std::string UserName() const { return m_strUser; }
    std::string Password() const { return m_strPassword; }

    QLineEdit* UserEdit() const { return m_pUser; }
    QLineEdit* PasswordEdit() const { return m_pPassword; }

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* m_pUser;
    QLineEdit* m_pPassword;
    QLabel* m_pAddress;
    std::string m_strUser;
    std::string m_strPassword;
};
