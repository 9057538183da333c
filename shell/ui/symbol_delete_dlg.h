#pragma once
// Deletes a category of the symbol palette; shows the chosen one's symbols.
#include <QDialog>
#include <string>
#include <vector>

class QComboBox;
class QLineEdit;

class CSymbolDeleteDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 5013;

    CSymbolDeleteDlg(const QComboBox& palette, std::vector<std::string> symbols, QWidget* parent = nullptr);

    QComboBox* ItemCombo() const { return m_pItems; }
    QLineEdit* SymbolsEdit() const { return m_pSymbols; }
    // The category chosen.
    int m_nIndex = 0;

private:
    void OnSelChangeItem(int index);

    std::vector<std::string> m_symbols;
    QComboBox* m_pItems;
    QLineEdit* m_pSymbols;
};
