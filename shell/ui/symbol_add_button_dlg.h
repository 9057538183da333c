#pragma once
// Adds one symbol to a category of the palette.
#include <QDialog>
#include <string>

class QComboBox;
class QLineEdit;

class CSymbolAddButtonDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 5015;

    explicit CSymbolAddButtonDlg(const QComboBox& palette, QWidget* parent = nullptr);

    QComboBox* ItemCombo() const { return m_pItems; }
    QLineEdit* SymbolEdit() const { return m_pSymbol; }
    // After OK: the symbol's two CP950 bytes and the category chosen.
    std::string m_strSymbol;
    int m_nIndex = 0;

    void accept() override;

private:
    QComboBox* m_pItems;
    QLineEdit* m_pSymbol;
};
