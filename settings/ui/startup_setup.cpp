#include "settings/ui/startup_setup.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/big5.h"
#include "platform/folders.h"
#include "platform/registry_key.h"
#include "settings/ui/folder_picker.h"
#include "settings/ui/icon_button.h"
#include "settings/ui/shell_icons.h"

namespace {

constexpr int kOneTab = 1044;
constexpr int kGroup = 1045;
constexpr int kBbs = 1046;
constexpr int kWww = 1047;
constexpr int kChosenGroup = 1036;
constexpr int kFolder = 1037;
constexpr int kBrowse = 1021;
constexpr int kLastSession = 1012;
constexpr int kFullScreen = 1018;
constexpr int kSplash = 1019;
constexpr size_t kFolderBytes = 259;

constexpr char kStateKey[] = "Software\\Zelto\\State";
constexpr char kShellFolders[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

QRadioButton* MakeRadio(QWidget* parent, QButtonGroup* group, int id, const char* label)
{
    auto* radio = new QRadioButton(QString::fromUtf8(label), parent);
    radio->setObjectName(QString::number(id));
    group->addButton(radio, id);
    return radio;
}

} // namespace

CStartupSetup::CStartupSetup(const QString& title, const QString& subtitle, const FrameFields& fields,
                             QWidget* parent)
    : CSettingsPage(title, subtitle, parent), m_fields(fields)
{
    auto* grid = new QGridLayout(Body());
    auto* modes = new QButtonGroup(this);
    auto* kinds = new QButtonGroup(this);
    auto* groups = new QButtonGroup(this);
    QRadioButton* oneTab = MakeRadio(Body(), modes, kOneTab, "啟動Zelto時，開啟分頁");
    oneTab->setStyleSheet(QStringLiteral("color: #0080FF"));
    grid->addWidget(oneTab, 0, 0, 1, 3);
    grid->addWidget(MakeRadio(Body(), kinds, kBbs, "BBS"), 1, 1);
    grid->addWidget(MakeRadio(Body(), kinds, kWww, "WWW"), 1, 2);
    QRadioButton* group = MakeRadio(Body(), modes, kGroup, "分頁群組");
    group->setStyleSheet(QStringLiteral("color: #0080FF"));
    grid->addWidget(group, 2, 0, 1, 3);
    grid->addWidget(MakeRadio(Body(), groups, kChosenGroup, "指定群組"), 3, 1);
    QLineEdit* folder = MakeEdit(Body(), kFolder, int(kFolderBytes));
    grid->addWidget(folder, 3, 2);
    auto* browse = new CIconButton(QString(), Body());
    browse->setObjectName(QString::number(kBrowse));
    browse->SetIcon(kShellIconFolder, true);
    browse->SetOwnerDraw();
    browse->setFixedSize(28, 24);
    grid->addWidget(browse, 3, 3);
    grid->addWidget(MakeRadio(Body(), groups, kLastSession, "上次程式關閉時所有分頁"), 4, 1, 1, 3);
    grid->addWidget(MakeCheck(Body(), kFullScreen, "全螢幕啟動"), 5, 0, 1, 3);
    grid->addWidget(MakeCheck(Body(), kSplash, "啟動時，顯示標題畫面"), 6, 0, 1, 3);
    grid->setRowStretch(7, 1);
    grid->setColumnStretch(2, 1);

    if (!m_fields.startWithOneTab || !m_fields.startOneTabType || !m_fields.startMultiTabType ||
        !m_fields.startMultiTabFolder || !m_fields.startWithFullScreen) {
        Body()->setEnabled(false);
        return;
    }
    Control<QRadioButton>(*m_fields.startOneTabType ? kWww : kBbs)->setChecked(true);
    Control<QRadioButton>(*m_fields.startMultiTabType ? kLastSession : kChosenGroup)->setChecked(true);
    SetEditText(folder, *m_fields.startMultiTabFolder);
    if (*m_fields.startWithOneTab) {
        oneTab->setChecked(true);
        OnOpenTabsAtStart();
    } else {
        group->setChecked(true);
        OnTabGroup();
    }
    SetChecked(Control<QCheckBox>(kFullScreen), *m_fields.startWithFullScreen);
    SetChecked(Control<QCheckBox>(kSplash), ReadShowSplash());
    connect(oneTab, &QRadioButton::clicked, this, &CStartupSetup::OnOpenTabsAtStart);
    connect(group, &QRadioButton::clicked, this, &CStartupSetup::OnTabGroup);
    connect(kinds, &QButtonGroup::idClicked, this, [this] { ApplyBrowserRule(); });
    connect(browse, &QPushButton::clicked, this, &CStartupSetup::OnBrowseGroup);
}

void CStartupSetup::ApplyBrowserRule()
{
    // Without the embedded browser a web start tab cannot be chosen anew.
    if (Control<QRadioButton>(kWww)->isChecked() && !m_fields.embeddedBrowser)
        Control<QRadioButton>(kWww)->setEnabled(false);
}

void CStartupSetup::OnOpenTabsAtStart()
{
    for (int id : {kBbs, kWww})
        Control<QWidget>(id)->setEnabled(true);
    for (int id : {kChosenGroup, kFolder, kBrowse, kLastSession})
        Control<QWidget>(id)->setEnabled(false);
    ApplyBrowserRule();
}

void CStartupSetup::OnTabGroup()
{
    for (int id : {kBbs, kWww})
        Control<QWidget>(id)->setEnabled(false);
    for (int id : {kChosenGroup, kFolder, kBrowse, kLastSession})
        Control<QWidget>(id)->setEnabled(true);
}

std::string CStartupSetup::FavoritesFolder()
{
    CRegistryKey key;
    if (!key.Open(platform::HKEY_CURRENT_USER, kShellFolders) &&
        !key.Open(platform::HKEY_USERS, std::string(".DEFAULT\\") + kShellFolders))
        return {};
    const char* folder = key.ReadString("Favorites");
    return folder ? std::string(platform::Big5Truncate(platform::ExpandEnvironmentStrings(folder), 260)) : std::string();
}

bool CStartupSetup::ReadShowSplash()
{
    CRegistryKey key;
    if (!key.Open(platform::HKEY_CURRENT_USER, kStateKey))
        return true;
    const uint8_t* value = key.ReadBinary("ShowSplash", 1);
    return !value || *value != 0;
}

void CStartupSetup::OnBrowseGroup()
{
    CFolderPicker picker(platform::Utf8ToBig5("開啟"), platform::Utf8ToBig5("選擇群組"), FavoritesFolder(), this);
    if (picker.DoModal() == 1)
        TakeGroupFolder(picker.ResultPath());
}

void CStartupSetup::TakeGroupFolder(const std::string& folder)
{
    SetEditText(Control<QLineEdit>(kFolder), folder);
}

void CStartupSetup::Apply()
{
    if (!Body()->isEnabled())
        return;
    const bool oneTab = Control<QRadioButton>(kOneTab)->isChecked();
    *m_fields.startWithOneTab = oneTab ? 1 : 0;
    if (oneTab)
        *m_fields.startOneTabType = Control<QRadioButton>(kBbs)->isChecked() ? 0 : 1;
    else
        *m_fields.startMultiTabType = Control<QRadioButton>(kChosenGroup)->isChecked() ? 0 : 1;
    *m_fields.startWithFullScreen = IsChecked(Control<QCheckBox>(kFullScreen));
    *m_fields.startMultiTabFolder = EditText(Control<QLineEdit>(kFolder), kFolderBytes);
    CRegistryKey key;
    if (!key.Open(platform::HKEY_CURRENT_USER, kStateKey))
        key.Create(platform::HKEY_CURRENT_USER, kStateKey);
    const uint8_t splash = Control<QCheckBox>(kSplash)->isChecked() ? 1 : 0;
    key.WriteBinary("ShowSplash", &splash, 1);
}

void CStartupSetup::RestoreDefaults()
{
    if (!Body()->isEnabled())
        return;
    // These reach the frame at once, also when the dialog is cancelled.
    *m_fields.startOneTabType = 1;
    *m_fields.startMultiTabType = 0;
    *m_fields.startWithOneTab = 1;
    *m_fields.startWithFullScreen = 0;
    Control<QRadioButton>(kWww)->setChecked(true);
    Control<QRadioButton>(kChosenGroup)->setChecked(true);
    SetEditText(Control<QLineEdit>(kFolder), *m_fields.startMultiTabFolder);
    Control<QRadioButton>(kOneTab)->setChecked(true);
    OnOpenTabsAtStart();
    Control<QCheckBox>(kFullScreen)->setChecked(false);
    Control<QCheckBox>(kSplash)->setChecked(true);
}
