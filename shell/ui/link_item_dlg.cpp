#include "shell/ui/link_item_dlg.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "platform/message_box.h"
#include "platform/ui/dialog_buttons.h"
#include "platform/ui/qt_big5.h"

CLinkItemDlg::CLinkItemDlg(int isNew, std::string title, std::string address, QWidget* parent)
    : QDialog(parent), m_bNew(isNew), m_strTitle(std::move(title)), m_strAddress(std::move(address)),
      m_title(new QLineEdit(platform::QStringFromBig5(m_strTitle), this)),
      m_address(new QLineEdit(platform::QStringFromBig5(m_strAddress), this))
{
    setWindowTitle(m_bNew ? QStringLiteral("新增") : QStringLiteral("編輯"));
    m_title->setObjectName(QStringLiteral("edit1158"));
    m_address->setObjectName(QStringLiteral("edit1159"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("標題:"), m_title);
    form->addRow(QStringLiteral("網址:"), m_address);
    QDialogButtonBox* buttons = OkCancelButtons(this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    resize(420, 120);
}

void CLinkItemDlg::accept()
{
    const std::string title = platform::Big5FromQString(m_title->text());
    const std::string address = platform::Big5FromQString(m_address->text());
    if (title.empty() || address.empty()) {
        platform::ShowMessageBox(platform::Utf8ToBig5("資料格式錯誤，請重新輸入。"));
        return;
    }
    m_strTitle = title;
    m_strAddress = address;
    QDialog::accept();
}
