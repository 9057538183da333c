#include "shell/ui/quick_connect_dlg.h"

#include "platform/ui/qt_big5.h"

#include <QDialogButtonBox>

#include "platform/ui/dialog_buttons.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CQuickConnectDlg::CQuickConnectDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("快速連線"));
    auto* label = new QLabel(QStringLiteral("請鍵入欲連線的位址"), this);
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("edit1152"));
    m_edit->setMinimumWidth(300);
    QDialogButtonBox* buttons = OkCancelButtons(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_edit);
    layout->addWidget(buttons);
}

void CQuickConnectDlg::showEvent(QShowEvent* event)
{
    // Centred on the frame that asked.
    if (const QWidget* owner = parentWidget())
        move(owner->geometry().center() - rect().center());
    QDialog::showEvent(event);
}

void CQuickConnectDlg::accept()
{
    m_strAddress = platform::Big5FromQString(m_edit->text());
    QDialog::accept();
}
