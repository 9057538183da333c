#include "ringlink/ui/about_dlg.h"

#include "ringlink/isp_entry.h"
#include "ringlink/ui/link_label.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ringlink {

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("說明"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("ZE 免費撥接精靈 3.0.0 版(獨立下載版)")));
    auto* link = new CLinkLabel(QString::fromLatin1(kServiceWebAddress));
    link->SetUnderline(true).SetLinkColor(QColor(0, 0, 255));
    layout->addWidget(link);
    layout->addWidget(new QLabel(QStringLiteral("若有任何問題，請參見說明。")));
    auto* ok = new QPushButton(QStringLiteral("確定"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(ok);
}

} // namespace ringlink
