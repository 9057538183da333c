#pragma once
// Asks for the name of a new favourite; names with characters a file name
// cannot hold are refused.
#include <QDialog>

class QLineEdit;

class CAddFavoriteDlg : public QDialog {
    Q_OBJECT
public:
    // proposed: CP950 bytes; forbidden characters become "-".
    explicit CAddFavoriteDlg(const std::string& proposed, QWidget* parent = nullptr);

    // The accepted name, CP950 bytes.
    const std::string& Name() const { return m_strName; }
    QLineEdit* NameEdit() const { return m_pEdit; }

    void accept() override;

private:
    QLineEdit* m_pEdit = nullptr;
    std::string m_strName;
};
