#include "shell/ui/line_input_dlg.h"

#include "platform/ui/qt_big5.h"

#include <QDialogButtonBox>

#include "platform/ui/dialog_buttons.h"
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CLineInputDlg::CLineInputDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("整行輸入"));
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("edit1007"));
    m_edit->setMinimumWidth(360);
    QDialogButtonBox* buttons = OkCancelButtons(this, QStringLiteral("OK"), QStringLiteral("Cancel"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_edit);
    layout->addWidget(buttons);
}

void CLineInputDlg::accept()
{
    m_strText = platform::Big5FromQString(m_edit->text());
    QDialog::accept();
}
