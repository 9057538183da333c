#include "ringlink/ui/options_dlg.h"

#include "platform/big5.h"
#include "platform/message_box.h"
#include "platform/process.h"
#include "platform/ui/qt_big5.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ringlink {
namespace {

QHBoxLayout* Between(const char* before, QLineEdit* edit, const char* after)
{
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QString::fromUtf8(before)));
    row->addWidget(edit);
    row->addWidget(new QLabel(QString::fromUtf8(after)));
    row->addStretch();
    return row;
}

} // namespace

COptionsDlg::COptionsDlg(const DialupOptions& options, QWidget* parent)
    : QDialog(parent), m_options(options),
      m_autoMinimize(new QCheckBox(QStringLiteral("連線成功後自動縮至桌面右小角圖示"))),
      m_usePrefix(new QCheckBox(QStringLiteral("撥外線前先撥"))), m_prefix(new QLineEdit),
      m_autoLaunch(new QCheckBox(QStringLiteral("連線成功後自動開啟 Zelto"))),
      m_autoRedial(new QCheckBox(QStringLiteral("若撥號失敗則自動重撥"))), m_redialMax(new QLineEdit),
      m_redialInterval(new QLineEdit), m_noPromptSmtp(new QCheckBox(QStringLiteral("不自動提示 SMTP 伺服器設定"))),
      m_autoSwitch(new QCheckBox(QStringLiteral("重播時改用下一組門號")))
{
    setWindowTitle(QStringLiteral("一般設定"));
    m_redialMax->setObjectName(QStringLiteral("1017"));
    m_redialInterval->setObjectName(QStringLiteral("1018"));
    m_autoRedial->setObjectName(QStringLiteral("1007"));
    m_autoSwitch->setObjectName(QStringLiteral("1008"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_autoMinimize);
    auto* prefixRow = new QHBoxLayout;
    prefixRow->addWidget(m_usePrefix);
    prefixRow->addWidget(m_prefix);
    layout->addLayout(prefixRow);
    layout->addWidget(m_autoLaunch);
    layout->addWidget(m_autoRedial);
    layout->addLayout(Between("最多重試", m_redialMax, "次"));
    layout->addLayout(Between("重試間隔", m_redialInterval, "秒"));
    layout->addWidget(m_autoSwitch);
    layout->addWidget(m_noPromptSmtp);
    auto* buttons = new QHBoxLayout;
    auto* share = new QPushButton(QStringLiteral("介紹免費撥接給好友"));
    auto* ok = new QPushButton(QStringLiteral("確定"));
    auto* cancel = new QPushButton(QStringLiteral("取消"));
    ok->setDefault(true);
    buttons->addWidget(share);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(share, &QPushButton::clicked, this, [] { platform::OpenWithDesktop(kServiceWebAddress); });
    connect(ok, &QPushButton::clicked, this, &COptionsDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    m_autoMinimize->setChecked(options.AutoMinimize);
    m_usePrefix->setChecked(options.UsePrefix);
    m_prefix->setText(platform::QStringFromBig5(options.PrefixNum));
    m_autoLaunch->setChecked(options.AutoLaunch);
    m_autoRedial->setChecked(options.AutoRedial);
    m_redialMax->setText(QString::number(options.RedialMax));
    m_redialInterval->setText(QString::number(options.RedialInterval));
    m_noPromptSmtp->setChecked(options.NoPromptSMTP);
    m_autoSwitch->setChecked(options.AutoSwitchISP);
    connect(m_usePrefix, &QCheckBox::toggled, this, &COptionsDlg::UpdateEnabling);
    connect(m_autoRedial, &QCheckBox::toggled, this, &COptionsDlg::UpdateEnabling);
    UpdateEnabling();
}

void COptionsDlg::UpdateEnabling()
{
    m_prefix->setEnabled(m_usePrefix->isChecked());
    for (QWidget* control : {static_cast<QWidget*>(m_redialMax), static_cast<QWidget*>(m_redialInterval),
                             static_cast<QWidget*>(m_autoSwitch)})
        control->setEnabled(m_autoRedial->isChecked());
}

bool COptionsDlg::ReadNumber(QLineEdit* edit, int low, int high, int* out)
{
    bool ok = false;
    const int value = edit->text().trimmed().toInt(&ok);
    if (ok && value >= low && value <= high) {
        *out = value;
        return true;
    }
    platform::ShowMessageBox(platform::Utf8ToBig5("請輸入一個在 " + std::to_string(low) + " 到 "
                                                  + std::to_string(high) + " 之間的整數."),
                             platform::Utf8ToBig5("一般設定"), platform::MessageBoxType::Ok,
                             platform::MessageBoxIcon::Warning);
    edit->setFocus();
    edit->selectAll();
    return false;
}

bool COptionsDlg::Validate()
{
    DialupOptions read = m_options;
    read.AutoMinimize = m_autoMinimize->isChecked();
    read.UsePrefix = m_usePrefix->isChecked();
    read.PrefixNum = platform::Big5FromQString(m_prefix->text());
    read.AutoLaunch = m_autoLaunch->isChecked();
    read.AutoRedial = m_autoRedial->isChecked();
    read.NoPromptSMTP = m_noPromptSmtp->isChecked();
    read.AutoSwitchISP = m_autoSwitch->isChecked();
    if (!ReadNumber(m_redialMax, kRedialMaxLow, kRedialMaxHigh, &read.RedialMax)
        || !ReadNumber(m_redialInterval, kRedialIntervalLow, kRedialIntervalHigh, &read.RedialInterval))
        return false;
    m_options = read;
    return true;
}

void COptionsDlg::accept()
{
    if (Validate())
        QDialog::accept();
}

} // namespace ringlink
