#pragma once
// Asks for the name of a folder to create under the current one.
#include <QDialog>

class QLineEdit;

class CNewFolderDlg : public QDialog {
    Q_OBJECT
public:
    // currentFolder: CP950 bytes.
    CNewFolderDlg(QWidget* parent, const std::string& currentFolder);

    // CP950 bytes; empty when the edit was left empty.
    const std::string& GetName() const { return m_strName; }
    QLineEdit* NameEdit() const { return m_pEdit; }

    void accept() override;

private:
    QLineEdit* m_pEdit = nullptr;
    std::string m_strName;
};
