#include "settings/ui/tab_group_save_dlg.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/ui/dialog_buttons.h"
#include "platform/ui/qt_big5.h"

CTabGroupSaveDlg::CTabGroupSaveDlg(QWidget* parent)
    : QDialog(parent), m_list(new QTreeWidget(this)), m_folderName(new QLineEdit(this))
{
    setWindowTitle(QStringLiteral("群組儲存"));
    m_list->setObjectName(QStringLiteral("list1020"));
    m_list->setRootIsDecorated(false);
    m_list->setColumnCount(2);
    m_list->setHeaderLabels({QStringLiteral("標題名稱"), QStringLiteral("位  址")});
    m_list->header()->resizeSection(0, 100);
    m_list->header()->resizeSection(1, 300);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setIconSize(QSize(16, 16));
    m_folderName->setObjectName(QStringLiteral("edit1158"));

    auto* remove = new QPushButton(QStringLiteral("移除"), this);
    remove->setObjectName(QStringLiteral("button1058"));
    connect(remove, &QPushButton::clicked, this, &CTabGroupSaveDlg::OnRemove);
    QDialogButtonBox* buttons = OkCancelButtons(this);

    auto* name = new QHBoxLayout;
    name->addWidget(new QLabel(QStringLiteral("資料夾名稱:"), this));
    name->addWidget(m_folderName, 1);
    name->addWidget(remove);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(name);
    layout->addWidget(buttons);
    resize(460, 320);
}

void CTabGroupSaveDlg::SetImages(QIcon bbs, QIcon web)
{
    m_images[0] = std::move(bbs);
    m_images[1] = std::move(web);
}

void CTabGroupSaveDlg::OnInitDialog()
{
    m_list->clear();
    for (const TabGroupEntry& entry : m_group.Entries()) {
        auto* row = new QTreeWidgetItem(
            m_list, {platform::QStringFromBig5(entry.title), platform::QStringFromBig5(entry.address)});
        row->setIcon(0, m_images[entry.kind == 1 ? 1 : 0]);
    }
    m_folderName->setText(platform::QStringFromBig5(m_group.GetFolderName()));
}

void CTabGroupSaveDlg::OnRemove()
{
    // Only a row the user chose is dropped; with none chosen, nothing is.
    QTreeWidgetItem* row = m_list->currentItem();
    if (!row || !row->isSelected())
        return;
    const int index = m_list->indexOfTopLevelItem(row);
    m_group.Remove(index);
    delete row;
}

int CTabGroupSaveDlg::exec()
{
    OnInitDialog();
    return QDialog::exec();
}

void CTabGroupSaveDlg::accept()
{
    m_group.SetFolderName(platform::Big5FromQString(m_folderName->text()));
    QDialog::accept();
}
