#include "terminal/ui/ssh_login_dlg.h"

#include <QDialogButtonBox>

#include "platform/ui/dialog_buttons.h"
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <openssl/crypto.h>

#include "platform/ui/big5_length_validator.h"
#include "platform/ui/qt_big5.h"

CSshLoginDlg::CSshLoginDlg(QWidget* parent, const std::string& address)
    : QDialog(parent)
    , m_pUser(new QLineEdit(this))
    , m_pPassword(new QLineEdit(this))
    , m_pAddress(new QLabel(platform::QStringFromBig5(address), this))
{
    setWindowTitle(QStringLiteral("SSH登入"));
    setObjectName(QString::number(kTemplateId));
    m_pUser->setObjectName(QString::number(kUserEditId));
    m_pPassword->setObjectName(QString::number(kPasswordEditId));
    m_pAddress->setObjectName(QString::number(kAddressId));
    for (QLineEdit* edit : {m_pUser, m_pPassword})
        edit->setValidator(new platform::Big5LengthValidator(kMaxEntry, edit));
    m_pPassword->setEchoMode(QLineEdit::Password);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("使用者名稱:"), m_pUser);
    form->addRow(QStringLiteral("密             碼:"), m_pPassword);
    form->addRow(QStringLiteral("連  線 位 址:"), m_pAddress);
    QDialogButtonBox* buttons = OkCancelButtons(this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    setModal(true);
}

CSshLoginDlg::~CSshLoginDlg()
{
    OPENSSL_cleanse(m_strPassword.data(), m_strPassword.size());
    m_pPassword->clear();
}

void CSshLoginDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_pUser->setFocus(Qt::OtherFocusReason);
}

void CSshLoginDlg::accept()
{
    m_strUser = platform::Big5FromQString(m_pUser->text());
    m_strPassword = platform::Big5FromQString(m_pPassword->text());
    QDialog::accept();
}
