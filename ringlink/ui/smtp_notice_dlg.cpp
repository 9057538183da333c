#include "ringlink/ui/smtp_notice_dlg.h"

#include "platform/ui/qt_big5.h"
#include "ringlink/help_pages.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ringlink {

CSmtpNoticeDlg::CSmtpNoticeDlg(const std::string& server, QWidget* parent)
    : QDialog(parent), m_dontRemind(new QCheckBox(QStringLiteral("下次不要提醒我")))
{
    setWindowTitle(QStringLiteral("ZE 免費撥接精靈"));
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(QStringLiteral("若要使用 Outlook 收發 E-Mail，請將 SMTP 伺服器設定為 %1。詳情請見「說明」。")
                                .arg(platform::QStringFromBig5(server)));
    text->setWordWrap(true);
    layout->addWidget(text);
    layout->addWidget(m_dontRemind);
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("確定"));
    auto* help = new QPushButton(QStringLiteral("說明"));
    ok->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(help);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(help, &QPushButton::clicked, this, [] { OpenSmtpFaq(); });
}

bool CSmtpNoticeDlg::DontRemind() const { return m_dontRemind->isChecked(); }

} // namespace ringlink
