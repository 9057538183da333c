#include "shell/ui/symbol_edit_dlg.h"

#include <QComboBox>
#include <QLineEdit>

#include "platform/ui/qt_big5.h"
#include "shell/ui/symbol_dialog_layout.h"
#include "terminal/symbol_palette_file.h"
#include "terminal/ui/term_message.h"

CSymbolEditDlg::CSymbolEditDlg(const QComboBox& palette, std::vector<std::string> symbols, QWidget* parent)
    : QDialog(parent)
    , m_symbols(std::move(symbols))
{
    setWindowTitle(QString::fromUtf8("編輯符號項目"));
    m_pItems = new QComboBox(this);
    m_pItems->setObjectName(QStringLiteral("1063"));
    m_pSymbols = new QLineEdit(this);
    m_pSymbols->setObjectName(QStringLiteral("1062"));
    LayOutSymbolDialog(*this, {{"符號項目：", m_pItems}, {"符號內容：", m_pSymbols}});
    FillCategoryCombo(*m_pItems, palette);
    OnSelChangeItem(m_pItems->currentIndex());
    connect(m_pItems, &QComboBox::currentIndexChanged, this, &CSymbolEditDlg::OnSelChangeItem);
}

void CSymbolEditDlg::StoreEdit()
{
    if (m_nIndex >= 0 && size_t(m_nIndex) < m_symbols.size())
        m_symbols[size_t(m_nIndex)] = platform::Big5FromQString(m_pSymbols->text());
}

void CSymbolEditDlg::OnSelChangeItem(int index)
{
    StoreEdit();
    m_nIndex = index;
    const bool known = index >= 0 && size_t(index) < m_symbols.size();
    m_pSymbols->setText(known ? platform::QStringFromBig5(m_symbols[size_t(index)]) : QString());
}

void CSymbolEditDlg::accept()
{
    StoreEdit();
    for (size_t i = 0; i < m_symbols.size(); ++i) {
        if (!CSymbolPaletteFile::IsValidSymbols(m_symbols[i])) {
            ShowTermText(kTextSymbolsInvalid);
            // The faulty entry is shown, so that the user can mend it.
            m_pItems->setCurrentIndex(int(i));
            return;
        }
    }
    QDialog::accept();
}
