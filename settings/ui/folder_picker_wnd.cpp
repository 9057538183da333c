#include "settings/ui/folder_picker_wnd.h"

#include <QDir>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "platform/message_box.h"
#include "platform/ui/qt_big5.h"
#include "settings/path_rules.h"
#include "settings/ui/new_folder_dlg.h"

namespace {

std::string Replace(std::string pattern, const std::string& path)
{
    pattern.replace(pattern.find("%s"), 2, path);
    return pattern;
}

} // namespace

bool CheckOrCreateFolder(const std::string& path)
{
    using platform::MessageBoxIcon;
    using platform::MessageBoxType;
    int code = ValidateOrCreatePath(path, true);
    if (code == kPathFine && !FolderExists(path)) {
        if (platform::ShowMessageBox(
                Replace("The folder:\n\n%s\n\ndoes not exist. Do you want the folder to be created?", path), {},
                MessageBoxType::YesNo, MessageBoxIcon::Question)
            != platform::MessageBoxResult::Yes)
            return false;
        code = ValidateOrCreatePath(path, false);
    }
    if (code == kPathFine)
        return true;
    platform::ShowMessageBox(Replace(code == kPathInvalid ? "The folder:\n\n%s\n\nis invalid. Please reenter."
                                                          : "The folder:\n\n%s\n\ncan not be created. Please double check.",
                                     path),
                             {}, MessageBoxType::Ok, MessageBoxIcon::Warning);
    return false;
}

CFolderPickerWnd::CFolderPickerWnd(const QString& caption, const QString& prompt, const QString& initialFolder,
                                   QWidget* owner)
    : QDialog(owner)
{
    setWindowTitle(caption.isEmpty() ? QString::fromUtf8("瀏覽資料夾") : caption);
    auto* column = new QVBoxLayout(this);
    if (!prompt.isEmpty())
        column->addWidget(new QLabel(prompt, this));
    m_pPath = new QLineEdit(this);
    m_pPath->setMaxLength(kPathLimit);
    column->addWidget(m_pPath);
    m_pModel = new QFileSystemModel(this);
    m_pModel->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    m_pModel->setRootPath(QStringLiteral("/"));
    m_pTree = new QTreeView(this);
    m_pTree->setModel(m_pModel);
    for (int column = 1; column < m_pModel->columnCount(); ++column)
        m_pTree->hideColumn(column);
    m_pTree->setHeaderHidden(true);
    m_pTree->setMinimumSize(340, 300);
    column->addWidget(m_pTree, 1);
    auto* buttons = new QHBoxLayout;
    m_pNewFolder = new QPushButton(QString::fromUtf8("建立資料夾"), this);
    m_pOk = new QPushButton(QString::fromUtf8("確定"), this);
    auto* cancel = new QPushButton(QString::fromUtf8("取消"), this);
    buttons->addWidget(m_pNewFolder);
    buttons->addStretch(1);
    buttons->addWidget(m_pOk);
    buttons->addWidget(cancel);
    column->addLayout(buttons);
    m_pOk->setDefault(true);

    connect(m_pTree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                const QString path = m_pModel->filePath(current);
                if (path != m_pPath->text())
                    m_pPath->setText(path);
            });
    connect(m_pPath, &QLineEdit::textChanged, this, &CFolderPickerWnd::OnChangePath);
    connect(m_pOk, &QPushButton::clicked, this, &CFolderPickerWnd::OnOkButton);
    connect(cancel, &QPushButton::clicked, this, &CFolderPickerWnd::reject);
    connect(m_pNewFolder, &QPushButton::clicked, this, &CFolderPickerWnd::OnNewFolder);
    SelectFolder(initialFolder.isEmpty() ? QDir::currentPath() : initialFolder);
    OnChangePath(m_pPath->text());
}

void CFolderPickerWnd::SelectFolder(const QString& folder)
{
    const QModelIndex index = m_pModel->index(folder);
    if (index.isValid()) {
        m_pTree->setCurrentIndex(index);
        m_pTree->scrollTo(index);
    }
    m_pPath->setText(folder);
}

void CFolderPickerWnd::OnChangePath(const QString& text)
{
    m_strResult = platform::Big5FromQString(text);
    m_pOk->setEnabled(!text.isEmpty());
}

void CFolderPickerWnd::OnOkButton()
{
    m_strResult = platform::Big5FromQString(m_pPath->text());
    if (!CheckOrCreateFolder(m_strResult)) {
        m_pPath->setFocus();
        return;
    }
    accept();
}

void CFolderPickerWnd::CreateFolder(const std::string& name)
{
    const std::string path = AppendPathComponent(platform::Big5FromQString(m_pPath->text()), name);
    // Failures are told by the OK handling that follows.
    ValidateOrCreatePath(path, false);
    SelectFolder(platform::QStringFromBig5(path));
    OnOkButton();
}

void CFolderPickerWnd::OnNewFolder()
{
    CNewFolderDlg dialog(this, platform::Big5FromQString(m_pPath->text()));
    if (dialog.exec() == QDialog::Accepted)
        CreateFolder(dialog.GetName());
}
