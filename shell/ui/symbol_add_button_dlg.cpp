#include "shell/ui/symbol_add_button_dlg.h"

#include <QComboBox>
#include <QLineEdit>

#include "platform/ui/qt_big5.h"
#include "shell/ui/symbol_dialog_layout.h"
#include "terminal/symbol_palette_file.h"
#include "terminal/ui/term_message.h"

CSymbolAddButtonDlg::CSymbolAddButtonDlg(const QComboBox& palette, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QString::fromUtf8("增加符號按鈕"));
    m_pItems = new QComboBox(this);
    m_pItems->setObjectName(QStringLiteral("1063"));
    m_pSymbol = new QLineEdit(this);
    m_pSymbol->setObjectName(QStringLiteral("1062"));
    // One double-byte character.
    m_pSymbol->setMaxLength(1);
    LayOutSymbolDialog(*this, {{"符號項目：", m_pItems}, {"按鈕符號：", m_pSymbol}});
    FillCategoryCombo(*m_pItems, palette);
    m_nIndex = m_pItems->currentIndex();
    connect(m_pItems, &QComboBox::currentIndexChanged, this, [this](int index) {
        m_nIndex = index;
        m_pSymbol->setFocus();
    });
}

void CSymbolAddButtonDlg::accept()
{
    const std::string symbol = platform::Big5FromQString(m_pSymbol->text());
    if (symbol.size() < 2 || !CSymbolPaletteFile::IsValidSymbols(symbol.substr(0, 2))) {
        ShowTermText(kTextSymbolInvalid);
        return;
    }
    m_strSymbol = symbol.substr(0, 2);
    QDialog::accept();
}
