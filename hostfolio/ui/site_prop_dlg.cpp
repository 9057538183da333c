#include "hostfolio/ui/site_prop_dlg.h"

#include <QDialogButtonBox>

#include "platform/ui/dialog_buttons.h"
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/qt_big5.h"
#include "hostfolio/ui/view_helpers.h"

using platform::Big5FromQString;
using platform::QStringFromBig5;

CSitePropDlg::CSitePropDlg(const SiteFields& fields, QWidget* parent)
    : QDialog(parent),
      m_name(new QLineEdit(QStringFromBig5(fields.name), this)),
      m_address(new QLineEdit(QStringFromBig5(fields.address), this)),
      m_port(new QLineEdit(QStringFromBig5(fields.port), this)),
      m_comment(new QPlainTextEdit(this))
{
    setWindowTitle(QStringLiteral("設定站台"));
    m_name->setObjectName(QStringLiteral("name"));
    m_address->setObjectName(QStringLiteral("address"));
    m_port->setObjectName(QStringLiteral("port"));
    m_comment->setObjectName(QStringLiteral("comment"));
    QString comment = QStringFromBig5(fields.comment);
    comment.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_comment->setPlainText(comment);
    m_comment->setTabChangesFocus(true);
    m_comment->setMinimumSize(320, 90);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("站台名稱"), m_name);
    form->addRow(QStringLiteral("站台位址"), m_address);
    form->addRow(QStringLiteral("站台埠號"), m_port);
    form->addRow(QStringLiteral("備註"), m_comment);
    QDialogButtonBox* buttons = OkCancelButtons(this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

SiteFields CSitePropDlg::Fields() const
{
    QString comment = m_comment->toPlainText();
    comment.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return {Big5FromQString(m_name->text()), Big5FromQString(m_address->text()), Big5FromQString(m_port->text()),
            Big5FromQString(comment)};
}
