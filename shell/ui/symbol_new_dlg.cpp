#include "shell/ui/symbol_new_dlg.h"

#include <QLineEdit>

#include "platform/ui/qt_big5.h"
#include "shell/ui/symbol_dialog_layout.h"
#include "terminal/symbol_palette_file.h"
#include "terminal/ui/term_message.h"

CSymbolNewDlg::CSymbolNewDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QString::fromUtf8("新增符號項目"));
    m_pName = new QLineEdit(this);
    m_pName->setObjectName(QStringLiteral("1159"));
    m_pSymbols = new QLineEdit(this);
    m_pSymbols->setObjectName(QStringLiteral("1061"));
    LayOutSymbolDialog(*this, {{"符號類別名稱：", m_pName}, {"新增符號：", m_pSymbols}});
}

void CSymbolNewDlg::accept()
{
    const std::string name = platform::Big5FromQString(m_pName->text());
    const std::string symbols = platform::Big5FromQString(m_pSymbols->text());
    if (name.empty()) {
        ShowTermText(kTextSymbolNameMissing);
        return;
    }
    // "]" or a line end would end the name early in the saved file.
    if (!CSymbolPaletteFile::IsValidName(name)) {
        ShowTermText(kTextSymbolNameInvalid);
        return;
    }
    if (!CSymbolPaletteFile::IsValidSymbols(symbols)) {
        ShowTermText(kTextSymbolsInvalid);
        return;
    }
    m_strName = name;
    m_strSymbols = symbols;
    QDialog::accept();
}
