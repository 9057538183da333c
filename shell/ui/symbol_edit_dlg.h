#pragma once
// Edits the symbols of every category of the palette in a working copy; OK
// only when every entry, shown or not, is valid.
#include <QDialog>
#include <string>
#include <vector>

class QComboBox;
class QLineEdit;

class CSymbolEditDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 5014;

    CSymbolEditDlg(const QComboBox& palette, std::vector<std::string> symbols, QWidget* parent = nullptr);

    QComboBox* ItemCombo() const { return m_pItems; }
    QLineEdit* SymbolsEdit() const { return m_pSymbols; }
    // The working copy, one text per category; the palette takes it on OK.
    std::vector<std::string> m_symbols;

    void accept() override;

private:
    void OnSelChangeItem(int index);
    void StoreEdit();

    int m_nIndex = -1;
    QComboBox* m_pItems;
    QLineEdit* m_pSymbols;
};
