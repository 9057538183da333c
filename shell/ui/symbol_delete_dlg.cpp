#include "shell/ui/symbol_delete_dlg.h"

#include <QComboBox>
#include <QLineEdit>

#include "platform/ui/qt_big5.h"
#include "shell/ui/symbol_dialog_layout.h"

CSymbolDeleteDlg::CSymbolDeleteDlg(const QComboBox& palette, std::vector<std::string> symbols, QWidget* parent)
    : QDialog(parent)
    , m_symbols(std::move(symbols))
{
    setWindowTitle(QString::fromUtf8("刪除符號項目"));
    m_pItems = new QComboBox(this);
    m_pItems->setObjectName(QStringLiteral("1063"));
    m_pSymbols = new QLineEdit(this);
    m_pSymbols->setObjectName(QStringLiteral("1062"));
    m_pSymbols->setReadOnly(true);
    LayOutSymbolDialog(*this, {{"欲刪除符號項目：", m_pItems}, {"符號內容：", m_pSymbols}});
    FillCategoryCombo(*m_pItems, palette);
    OnSelChangeItem(m_pItems->currentIndex());
    connect(m_pItems, &QComboBox::currentIndexChanged, this, &CSymbolDeleteDlg::OnSelChangeItem);
}

void CSymbolDeleteDlg::OnSelChangeItem(int index)
{
    m_nIndex = index;
    const bool known = index >= 0 && size_t(index) < m_symbols.size();
    m_pSymbols->setText(known ? platform::QStringFromBig5(m_symbols[size_t(index)]) : QString());
}
