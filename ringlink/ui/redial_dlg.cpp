#include "ringlink/ui/redial_dlg.h"

#include "platform/ui/qt_big5.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ringlink {

CRedialDlg::CRedialDlg(const std::string& error, int seconds, QWidget* parent)
    : QDialog(parent), m_seconds(seconds), m_error(new QLabel), m_ok(new QPushButton)
{
    setWindowTitle(QStringLiteral("重新連線提示"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("撥號失敗，將自動嘗試改撥其他門號...")));
    m_error->setObjectName(QStringLiteral("1034"));
    m_error->setText(QStringLiteral("錯誤：") + platform::QStringFromBig5(error));
    m_error->setWordWrap(true);
    layout->addWidget(m_error);
    auto* buttons = new QHBoxLayout;
    auto* cancel = new QPushButton(QStringLiteral("取消連線"));
    m_ok->setObjectName(QStringLiteral("1"));
    cancel->setObjectName(QStringLiteral("2"));
    m_ok->setDefault(true);
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(&m_timer, &QTimer::timeout, this, &CRedialDlg::OnTimer);
    connect(this, &QDialog::finished, &m_timer, &QTimer::stop);
    ShowCount();
    m_timer.start(1000);
}

void CRedialDlg::ShowCount() { m_ok->setText(QStringLiteral("%1 秒後重連").arg(m_seconds)); }

void CRedialDlg::OnTimer()
{
    if (--m_seconds <= 0) {
        accept();
        return;
    }
    ShowCount();
}

} // namespace ringlink
