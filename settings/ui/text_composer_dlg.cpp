#include "settings/ui/text_composer_dlg.h"

#include <QCoreApplication>
#include <QPlainTextEdit>

#include "platform/ui/qt_big5.h"
#include "platform/ui/composer_send_event.h"
#include "settings/ui/icon_button.h"

namespace {

constexpr int kMargin = 10;
constexpr int kButtonGap = 20;

} // namespace

CTextComposerDlg::CTextComposerDlg(QObject* ownerView, QWidget* parent) : QDialog(parent), m_owner(ownerView)
{
    setWindowTitle(QStringLiteral("GEditor!"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    m_pEdit = new QPlainTextEdit(this);
    m_pEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_pSend = new CIconButton(QString::fromUtf8("送出"), this);
    m_pCancel = new CIconButton(QString::fromUtf8("取消"), this);
    m_pSend->SetIcon(CIconButton::kPictureOk, false);
    for (CIconButton* button : {m_pSend, m_pCancel}) {
        button->SetOwnerDraw();
        button->resize(88, 26);
        button->setAutoDefault(false);
    }
    m_pEdit->move(kMargin, kMargin);
    connect(m_pSend, &QPushButton::clicked, this, &CTextComposerDlg::accept);
    connect(m_pCancel, &QPushButton::clicked, this, &CTextComposerDlg::reject);
    resize(480, 320);
}

void CTextComposerDlg::Layout()
{
    const QSize client = size();
    const QPoint edit = m_pEdit->pos();
    m_pEdit->resize(client.width() - 2 * edit.x(), client.height() - m_pSend->height() - edit.y() - kButtonGap);
    const int top = m_pEdit->geometry().bottom() + 1 + kMargin;
    const int pairWidth = m_pSend->width() + kButtonGap + m_pCancel->width();
    const int left = (client.width() - pairWidth) / 2;
    m_pSend->move(left, top);
    m_pCancel->move(left + m_pSend->width() + kButtonGap, top);
}

void CTextComposerDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    Layout();
}

void CTextComposerDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Layout();
}

void CTextComposerDlg::accept()
{
    if (m_owner)
        QCoreApplication::postEvent(m_owner, new CComposerSendEvent(platform::Big5FromQString(m_pEdit->toPlainText())));
    QDialog::accept();
    close();
}

void CTextComposerDlg::reject()
{
    QDialog::reject();
    close();
}
