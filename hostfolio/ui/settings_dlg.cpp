#include "hostfolio/ui/settings_dlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>

#include "platform/ui/dialog_buttons.h"
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include "hostfolio/ui/view_helpers.h"

CSettingsDlg::CSettingsDlg(const HostfolioSettings& settings, QWidget* parent)
    : QDialog(parent),
      m_path(new QLineEdit(settings.menuBackgroundPath, this)),
      m_show(new QCheckBox(QStringLiteral("顯示"), this)),
      m_close(new QCheckBox(QStringLiteral("斷線後自動關閉"), this)),
      m_count(new QSlider(Qt::Horizontal, this)),
      m_countText(new QLabel(this))
{
    setWindowTitle(QStringLiteral("Hostfolio設定"));
    m_path->setObjectName(QStringLiteral("path"));
    m_show->setChecked(settings.showMenuBackground);
    m_close->setChecked(settings.closeAfterConnect);
    m_count->setRange(0, 100);
    m_count->setTickInterval(10);
    m_count->setTickPosition(QSlider::TicksBelow);
    m_count->setValue(settings.recentSiteNum);
    m_countText->setText(QString::number(settings.recentSiteNum));
    m_countText->setMinimumWidth(m_countText->fontMetrics().horizontalAdvance(QStringLiteral("000")));
    connect(m_count, &QSlider::valueChanged, this, [this](int value) { m_countText->setText(QString::number(value)); });

    auto* browse = new QPushButton(QStringLiteral("瀏覽"), this);
    browse->setAutoDefault(false);
    connect(browse, &QPushButton::clicked, this, [this] { Browse(); });
    auto* background = new QGroupBox(QStringLiteral("選單背景"), this);
    auto* grid = new QGridLayout(background);
    grid->addWidget(new QLabel(QStringLiteral("檔案名稱"), background), 0, 0);
    grid->addWidget(m_path, 0, 1);
    grid->addWidget(browse, 0, 2);
    grid->addWidget(m_show, 1, 1);
    auto* other = new QGroupBox(QStringLiteral("其他設定"), this);
    (new QVBoxLayout(other))->addWidget(m_close);
    auto* recent = new QGroupBox(QStringLiteral("最近連線紀錄數目"), this);
    auto* row = new QHBoxLayout(recent);
    row->addWidget(m_count);
    row->addWidget(m_countText);
    QDialogButtonBox* buttons = OkCancelButtons(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(background);
    layout->addWidget(other);
    layout->addWidget(recent);
    layout->addWidget(buttons);
}

HostfolioSettings CSettingsDlg::Settings() const
{
    return {m_show->isChecked(), m_path->text(), m_close->isChecked(), m_count->value()};
}

void CSettingsDlg::ChooseBitmap(const QString& path)
{
    if (path != m_path->text())
        m_show->setChecked(true);
    m_path->setText(path);
}

void CSettingsDlg::Browse()
{
    const QFileInfo current(m_path->text());
    const QString folder = m_path->text().isEmpty() ? QDir::currentPath() : current.absolutePath();
    QFileDialog dialog(this, QString(), folder, QStringLiteral("Windows Bitmap (*.bmp)"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QStringLiteral("bmp"));
    if (!m_path->text().isEmpty())
        dialog.selectFile(current.fileName());
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        ChooseBitmap(dialog.selectedFiles().first());
}
