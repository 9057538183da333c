#include "hostfolio/ui/locate_ini_dlg.h"

#include <QDialogButtonBox>

#include "platform/ui/dialog_buttons.h"
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "hostfolio/ui/view_helpers.h"

CLocateIniDlg::CLocateIniDlg(const QString& fileName, const QString& folder, QWidget* parent)
    : QDialog(parent), m_fileName(fileName), m_folder(folder), m_path(new QLineEdit(this))
{
    setWindowTitle(QStringLiteral("請輸入%1的位置").arg(fileName));
    m_path->setObjectName(QStringLiteral("path"));
    m_path->setText(QDir(folder).filePath(fileName));
    m_path->setMinimumWidth(360);
    auto* browse = new QPushButton(QStringLiteral("瀏覽"), this);
    browse->setObjectName(QStringLiteral("browse"));
    browse->setAutoDefault(false);
    connect(browse, &QPushButton::clicked, this, [this] { Browse(); });
    QDialogButtonBox* buttons = OkCancelButtons(this);
    auto* row = new QHBoxLayout;
    row->addWidget(m_path);
    row->addWidget(browse);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons);
}

QString CLocateIniDlg::FullPath() const { return m_path->text(); }

void CLocateIniDlg::Browse()
{
    QFileDialog dialog(this, QString(), m_folder, QStringLiteral("ini Files (*.ini)"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QStringLiteral("ini"));
    dialog.selectFile(m_fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QFileInfo chosen(dialog.selectedFiles().first());
    m_folder = chosen.absolutePath();
    m_fileName = chosen.fileName();
    m_path->setText(chosen.absoluteFilePath());
}
