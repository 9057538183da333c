#pragma once
// "新增" / "編輯": the title and address of one favourite.
#include <QDialog>
#include <string>

class QLineEdit;

class CLinkItemDlg : public QDialog {
    Q_OBJECT
public:
    // isNew: 1 a new favourite, 0 editing one. Texts are CP950.
    CLinkItemDlg(int isNew, std::string title, std::string address, QWidget* parent = nullptr);

    void accept() override;
    const std::string& Title() const { return m_strTitle; }
    const std::string& Address() const { return m_strAddress; }

private:
    int m_bNew;
    std::string m_strTitle;
    std::string m_strAddress;
    QLineEdit* m_title;
    QLineEdit* m_address;
};
