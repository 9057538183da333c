#include "settings/ui/bell_controls.h"

#include <QButtonGroup>
#include <QFileDialog>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "platform/big5.h"
#include "platform/message_box.h"
#include "platform/ui/qt_big5.h"
#include "settings/number_rules.h"
#include "settings/ui/big5_length_validator.h"
#include "settings/ui/shell_icons.h"
#include "terminal/telnet_protocol.h"
#include "terminal/term_settings.h"

namespace {

constexpr int kFirstRadio = 3076;
constexpr int kCustomKind = 4;

} // namespace

CBellControls::CBellControls(QWidget* parent) : QGroupBox(QString::fromUtf8("聲音"), parent)
{
    auto* grid = new QGridLayout(this);
    m_pKinds = new QButtonGroup(this);
    const char* const labels[] = {"無聲", "喇叭發聲", "預設音效", "警告音效", "自訂聲音"};
    for (int kind = 0; kind < 5; ++kind) {
        auto* radio = new QRadioButton(QString::fromUtf8(labels[kind]), this);
        radio->setObjectName(QString::number(kFirstRadio + kind));
        m_pKinds->addButton(radio, kind);
        grid->addWidget(radio, kind / 3, kind % 3);
    }
    m_pFile = new QLineEdit(this);
    m_pFile->setObjectName(QStringLiteral("3081"));
    m_pFile->setMaxLength(int(kSoundFileBytes));
    m_pFile->setValidator(new CBig5LengthValidator(kSoundFileBytes, m_pFile));
    grid->addWidget(m_pFile, 2, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    m_pBrowse = new QPushButton(LoadShellIcon(kShellIconFolder, 16, 16), QString(), this);
    m_pBrowse->setObjectName(QStringLiteral("1083"));
    m_pTest = new QPushButton(LoadShellIcon(kShellIconSound, 16, 16), QString(), this);
    m_pTest->setObjectName(QStringLiteral("1082"));
    buttons->addWidget(m_pBrowse);
    buttons->addWidget(m_pTest);
    grid->addLayout(buttons, 2, 2);

    ShowKind(g_TermSettings.m_nSoundType);
    m_pFile->setText(platform::QStringFromBig5(g_TermSettings.m_strCustomSound));
    connect(m_pKinds, &QButtonGroup::idClicked, this, &CBellControls::OnKind);
    connect(m_pBrowse, &QPushButton::clicked, this, &CBellControls::OnBrowse);
    connect(m_pTest, &QPushButton::clicked, this, &CBellControls::OnTest);
}

void CBellControls::ShowKind(int kind)
{
    if (QAbstractButton* radio = m_pKinds->button(std::clamp(kind, 0, kCustomKind)))
        radio->setChecked(true);
    m_pFile->setEnabled(kind == kCustomKind);
}

void CBellControls::OnKind(int kind)
{
    g_TermSettings.m_nSoundType = kind;
    m_pFile->setEnabled(kind == kCustomKind);
}

void CBellControls::StoreCustomSound()
{
    g_TermSettings.m_strCustomSound = FitField(platform::Big5FromQString(m_pFile->text()), kSoundFileBytes);
}

bool CBellControls::TakeSoundFile(const QString& path)
{
    const std::string big5 = platform::Big5FromQString(path);
    // A shortened path would name another file.
    if (big5.size() > kSoundFileBytes) {
        platform::ShowMessageBox(platform::Utf8ToBig5("聲音檔的路徑太長，請選擇路徑較短的檔案。"), {},
                                 platform::MessageBoxType::Ok, platform::MessageBoxIcon::Warning);
        return false;
    }
    g_TermSettings.m_strCustomSound = big5;
    m_pFile->setText(path);
    return true;
}

void CBellControls::OnBrowse()
{
    if (g_TermSettings.m_nSoundType != kCustomKind)
        return;
    const QString path = QFileDialog::getOpenFileName(this, QString(), QStringLiteral("*.wav"),
                                                      QStringLiteral("Wave files (*.wav);;All files(*)"));
    if (!path.isEmpty())
        TakeSoundFile(path);
}

void CBellControls::OnTest() { PlayBellSound(g_TermSettings.m_nSoundType, g_TermSettings.m_strCustomSound); }
