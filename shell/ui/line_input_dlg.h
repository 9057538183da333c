#pragma once
// Whole-line input: the terminal sends the line the user types here.
#include <QDialog>
#include <string>

class QLineEdit;

class CLineInputDlg : public QDialog {
    Q_OBJECT
public:
    explicit CLineInputDlg(QWidget* parent = nullptr);

    // The text after OK, CP950 bytes.
    std::string m_strText;

    void accept() override;

private:
    QLineEdit* m_edit;
};
