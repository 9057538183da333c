#include "shell/ui/email_dlg.h"

#include "platform/ui/qt_big5.h"
#include "shell/shell_helpers.h"
#include "shell/web_services.h"

#include <QDialogButtonBox>

#include "platform/ui/dialog_buttons.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CEmailDlg::CEmailDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Zelto"));
    auto* text = new QLabel(
        QStringLiteral("歡迎使用新版的Zelto,為了讓我們能夠隨時提供您新的資訊 , 請填入您的Email"), this);
    text->setWordWrap(true);
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("edit1072"));
    m_edit->setMaxLength(255);
    QDialogButtonBox* buttons = OkCancelButtons(this, QStringLiteral("送出"), QStringLiteral("取消"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(m_edit);
    layout->addWidget(buttons);
}

void CEmailDlg::accept()
{
    const std::string address = platform::Big5FromQString(m_edit->text());
    if (!IsAcceptableEmail(address)) {
        ShowCustomMessageBox(platform::Utf8ToBig5("請填入合法的Email,謝謝!"), kMessageBoxOk);
        m_edit->setFocus();
        return;
    }
    m_strAddress = address;
    QDialog::accept();
}
