#include "inkboard/ui/not_running_dlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CNotRunningDlg::CNotRunningDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("NotRunningDlg"));
    setWindowTitle(QStringLiteral("傳送資料"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Zelto 尚未執行，不能傳送資料。"), this));
    layout->addWidget(new QLabel(QStringLiteral("請執行Zelto 後，再執行此功能。"), this));
    auto* buttons = new QHBoxLayout;
    auto* run = new QPushButton(QStringLiteral("執行Zelto"), this);
    auto* close = new QPushButton(QStringLiteral("關閉"), this);
    run->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(run);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(run, &QPushButton::clicked, this, &QDialog::accept);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}
