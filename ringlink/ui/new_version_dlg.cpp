#include "ringlink/ui/new_version_dlg.h"

#include "platform/process.h"
#include "platform/ui/qt_big5.h"
#include "ringlink/isp_entry.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ringlink {

CNewVersionDlg::CNewVersionDlg(const std::string& newest, const std::string& current, const std::string& updateInfo,
                               QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("ZE 免費撥接精靈新版本通知"));
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(QStringLiteral("目前你使用的是 %1 版， ZE 免費撥接精靈的最新版本為 %2 版， %3， 請問你要：")
                                .arg(platform::QStringFromBig5(current), platform::QStringFromBig5(newest),
                                     platform::QStringFromBig5(updateInfo)));
    text->setObjectName(QStringLiteral("1024"));
    text->setWordWrap(true);
    text->setTextFormat(Qt::PlainText);
    layout->addWidget(text);
    auto* buttons = new QHBoxLayout;
    auto* download = new QPushButton(QStringLiteral("立即下載更新"));
    auto* later = new QPushButton(QStringLiteral("下次再提醒我"));
    auto* week = new QPushButton(QStringLiteral("一週內請勿提醒"));
    for (QPushButton* button : {download, later, week})
        buttons->addWidget(button);
    layout->addLayout(buttons);
    connect(download, &QPushButton::clicked, this, [this] {
        platform::OpenWithDesktop(kServiceWebAddress);
        accept();
    });
    connect(later, &QPushButton::clicked, this, &QDialog::accept);
    connect(week, &QPushButton::clicked, this, [this] {
        m_notWithinAWeek = true;
        accept();
    });
}

} // namespace ringlink
