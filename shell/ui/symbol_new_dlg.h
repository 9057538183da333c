#pragma once
// Adds a category to the symbol palette: its name and its symbols.
#include <QDialog>
#include <string>

class QLineEdit;

class CSymbolNewDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 5012;

    explicit CSymbolNewDlg(QWidget* parent = nullptr);

    QLineEdit* NameEdit() const { return m_pName; }
    QLineEdit* SymbolsEdit() const { return m_pSymbols; }
    // After OK, CP950 bytes; the symbols may be empty.
    std::string m_strName;
    std::string m_strSymbols;

    void accept() override;

private:
    QLineEdit* m_pName;
    QLineEdit* m_pSymbols;
};
