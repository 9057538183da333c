#include "settings/ui/new_folder_dlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "platform/ui/qt_big5.h"

CNewFolderDlg::CNewFolderDlg(QWidget* parent, const std::string& currentFolder) : QDialog(parent)
{
    setWindowTitle(QString::fromUtf8("建立資料夾"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QString::fromUtf8("目前資料夾："), this), 0, 0);
    auto* current = new QLabel(platform::QStringFromBig5(currentFolder), this);
    current->setTextFormat(Qt::PlainText);
    grid->addWidget(current, 0, 1);
    grid->addWidget(new QLabel(QString::fromUtf8("資料夾名稱："), this), 1, 0);
    m_pEdit = new QLineEdit(this);
    m_pEdit->setMinimumWidth(240);
    grid->addWidget(m_pEdit, 1, 1);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QString::fromUtf8("確定"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QString::fromUtf8("取消"), QDialogButtonBox::RejectRole);
    grid->addWidget(buttons, 2, 0, 1, 2);
    connect(buttons, &QDialogButtonBox::accepted, this, &CNewFolderDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CNewFolderDlg::reject);
}

void CNewFolderDlg::accept()
{
    m_strName = platform::Big5FromQString(m_pEdit->text());
    QDialog::accept();
}
