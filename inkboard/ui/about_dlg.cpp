#include "inkboard/ui/about_dlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("關於 Inkboard"));
    auto* layout = new QVBoxLayout(this);
    auto* line = new QHBoxLayout;
    auto* icon = new QLabel(this);
    icon->setPixmap(QPixmap(QStringLiteral(":/icons/inkboard/inkboard.xpm")));
    line->addWidget(icon);
    line->addWidget(new QLabel(QStringLiteral("Inkboard Version 1.0"), this));
    layout->addLayout(line);
    auto* ok = new QPushButton(QStringLiteral("確定"), this);
    ok->setDefault(true);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    layout->addLayout(row);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}
