#include "settings/ui/message_box_dlg.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

#include "settings/ui/icon_button.h"

namespace {

constexpr int kTypeOk = 0;
constexpr int kTypeOkCancel = 1;
constexpr int kTypeYesNo = 4;

QStyle::StandardPixmap IconPixmap(int icon)
{
    switch (icon) {
    case CMessageBoxDlg::kIconInformation: return QStyle::SP_MessageBoxInformation;
    case CMessageBoxDlg::kIconExclamation: return QStyle::SP_MessageBoxWarning;
    case CMessageBoxDlg::kIconError: return QStyle::SP_MessageBoxCritical;
    default: return QStyle::SP_MessageBoxQuestion;
    }
}

} // namespace

CMessageBoxDlg::CMessageBoxDlg(const QString& text, int type, const QString& caption, QWidget* parent)
    : QDialog(parent), m_nType(type)
{
    setWindowTitle(caption.isEmpty() ? QStringLiteral("GMsgBox") : caption);
    m_pOk = new CIconButton(QStringLiteral("OK"), this);
    m_pCancel = new CIconButton(QStringLiteral("Cancel"), this);
    switch (type) {
    case kTypeOk:
        m_nIcon = kIconInformation;
        m_pCancel->hide();
        break;
    case kTypeOkCancel:
        m_nIcon = kIconExclamation;
        break;
    case kTypeYesNo:
        m_nIcon = kIconQuestion;
        m_pOk->setText(QStringLiteral("yes"));
        m_pCancel->setText(QStringLiteral("no"));
        break;
    default:
        m_nIcon = kIconQuestion;
        break;
    }
    for (CIconButton* button : {m_pOk, m_pCancel}) {
        button->SetOwnerDraw();
        button->setMinimumSize(88, 26);
        button->setAutoDefault(false);
    }
    m_pOk->setDefault(true);

    m_pIcon = new QLabel(this);
    m_pIcon->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    SetIconId(m_nIcon);
    auto* message = new QLabel(text, this);
    message->setTextFormat(Qt::PlainText);
    message->setWordWrap(true);
    message->setMinimumWidth(220);
    auto* top = new QHBoxLayout;
    top->addWidget(m_pIcon);
    top->addWidget(message, 1);
    // Both buttons centred as a pair, a quarter of a button apart.
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_pOk);
    buttons->addSpacing(22);
    buttons->addWidget(m_pCancel);
    buttons->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->addLayout(top, 1);
    column->addLayout(buttons);
    connect(m_pOk, &QPushButton::clicked, this, &CMessageBoxDlg::accept);
    connect(m_pCancel, &QPushButton::clicked, this, &CMessageBoxDlg::reject);
}

void CMessageBoxDlg::SetIconId(int icon)
{
    m_nIcon = icon;
    m_pIcon->setVisible(icon != kIconNone);
    if (icon != kIconNone)
        m_pIcon->setPixmap(style()->standardIcon(IconPixmap(icon)).pixmap(32, 32));
}

void CMessageBoxDlg::keyPressEvent(QKeyEvent* event)
{
    if (m_nType == kTypeYesNo && event->modifiers() == Qt::NoModifier) {
        if (event->key() == Qt::Key_Y) {
            accept();
            return;
        }
        if (event->key() == Qt::Key_N) {
            reject();
            return;
        }
    }
    QDialog::keyPressEvent(event);
}

void CMessageBoxDlg::accept()
{
    // A plain OK box answers OK too.
    m_nResult = m_nType == kTypeYesNo ? 6 : 1;
    QDialog::accept();
}

void CMessageBoxDlg::reject()
{
    m_nResult = m_nType == kTypeYesNo ? 7 : 2;
    QDialog::reject();
}
