#include "settings/ui/add_favorite_dlg.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/message_box.h"
#include "platform/ui/qt_big5.h"
#include "settings/path_rules.h"

CAddFavoriteDlg::CAddFavoriteDlg(const std::string& proposed, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QString::fromUtf8("加到我的最愛"));
    auto* group = new QGroupBox(QString::fromUtf8("把站台或網頁加到我的最愛"), this);
    auto* row = new QHBoxLayout(group);
    row->addWidget(new QLabel(QString::fromUtf8("名稱 :"), group));
    m_pEdit = new QLineEdit(platform::QStringFromBig5(ReplaceForbiddenChars(proposed, "-")), group);
    m_pEdit->setMinimumWidth(280);
    row->addWidget(m_pEdit, 1);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QString::fromUtf8("確定"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QString::fromUtf8("取消"), QDialogButtonBox::RejectRole);
    auto* column = new QVBoxLayout(this);
    column->addWidget(group);
    column->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &CAddFavoriteDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CAddFavoriteDlg::reject);
}

void CAddFavoriteDlg::accept()
{
    const std::string name = platform::Big5FromQString(m_pEdit->text());
    if (!HasNoForbiddenChars(name)) {
        std::string message = platform::Utf8ToBig5("檔名中不可以包含下列字元") + "\r\n\t";
        message += kForbiddenNameChars;
        platform::ShowMessageBox(message, {}, platform::MessageBoxType::Ok, platform::MessageBoxIcon::Warning);
        return;
    }
    m_strName = name;
    QDialog::accept();
}
