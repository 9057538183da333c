#include "settings/ui/app_page.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/message_box.h"
#include "platform/registry_key.h"
#include "platform/ui/qt_big5.h"
#include "settings/ui/shell_icons.h"
#include "terminal/term_settings.h"

namespace {

struct Launcher {
    int edit;
    const char* label;
    const char* scheme;
    std::string CTermSettings::*field;
};

const Launcher kLaunchers[] = {
    {1068, "FTP", "ftp", &CTermSettings::m_strFtpLauncher},
    {1069, "E-Mail", "mailto", &CTermSettings::m_strEmailLauncher},
    {1070, "Editor", "txtfile", &CTermSettings::m_strEditorLauncher},
};

} // namespace

AppPage::AppPage(const QString& title, const QString& subtitle, QWidget* parent) : CSettingsPage(title, subtitle, parent)
{
    auto* column = new QVBoxLayout(Body());
    auto* grid = new QGridLayout;
    int row = 0;
    for (const Launcher& launcher : kLaunchers) {
        grid->addWidget(new QLabel(QString::fromUtf8(launcher.label), Body()), row, 0);
        QLineEdit* edit = MakeEdit(Body(), launcher.edit, int(kLauncherBytes));
        SetEditText(edit, g_TermSettings.*launcher.field);
        grid->addWidget(edit, row, 1);
        auto* browse = new QPushButton(LoadShellIcon(kShellIconFolder, 16, 16), QString(), Body());
        browse->setObjectName(QString::number(launcher.edit + 4));
        browse->setAutoDefault(false);
        grid->addWidget(browse, row, 2);
        const int editId = launcher.edit;
        connect(browse, &QPushButton::clicked, this, [this, editId] { OnBrowse(editId); });
        ++row;
    }
    column->addLayout(grid);
    auto* hint =
        new QLabel(QString::fromUtf8("■您可以指定用特定應用程式來開啟「郵件」﹑「FTP」﹑及「文字檔」。"), Body());
    hint->setStyleSheet(QStringLiteral("color: #0000DC"));
    column->addWidget(hint);
    column->addStretch(1);
}

void AppPage::OnBrowse(int editId)
{
    const QString path = QFileDialog::getOpenFileName(this, QString(), QString(),
                                                      QStringLiteral("Excutable files (*);;All files(*)"));
    if (!path.isEmpty())
        TakeProgram(editId, path);
}

bool AppPage::TakeProgram(int editId, const QString& path)
{
    // A shortened path would name another program.
    if (platform::Big5FromQString(path).size() > kLauncherBytes) {
        platform::ShowMessageBox(platform::Utf8ToBig5("程式的路徑太長，請選擇路徑較短的程式。"), {},
                                 platform::MessageBoxType::Ok, platform::MessageBoxIcon::Warning);
        return false;
    }
    Control<QLineEdit>(editId)->setText(path);
    return true;
}

void AppPage::Apply()
{
    for (const Launcher& launcher : kLaunchers)
        g_TermSettings.*launcher.field = EditText(Control<QLineEdit>(launcher.edit), kLauncherBytes);
}

void AppPage::RestoreDefaults()
{
    for (const Launcher& launcher : kLaunchers) {
        CRegistryKey key;
        if (!key.Open(platform::HKEY_CLASSES_ROOT, std::string(launcher.scheme) + "\\shell\\open\\command"))
            continue;
        if (const char* command = key.ReadString(""))
            SetEditText(Control<QLineEdit>(launcher.edit), command);
    }
}
