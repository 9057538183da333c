#include "settings/ui/network_page.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/message_box.h"
#include "settings/number_rules.h"
#include "terminal/term_settings.h"

namespace {

constexpr int kProxy = 1109;
constexpr int kServer = 1103;
constexpr int kPort = 1104;
constexpr int kUser = 1105;
constexpr int kPassword = 1106;
constexpr int kNoAuth = 1107;
constexpr int kUserAuth = 1108;

} // namespace

NetworkPage::NetworkPage(const QString& title, const QString& subtitle, QWidget* parent)
    : CSettingsPage(title, subtitle, parent), m_nAuthType(std::clamp(g_TermSettings.m_nSocksAuthType, 0, 1))
{
    auto* column = new QVBoxLayout(Body());
    auto* proxy = new QGroupBox(QString::fromUtf8("防火牆設定"), Body());
    proxy->setObjectName(QStringLiteral("1102"));
    auto* grid = new QGridLayout(proxy);
    QCheckBox* use = MakeCheck(proxy, kProxy, "使用防火牆");
    grid->addWidget(use, 0, 0, 1, 4);
    grid->addWidget(new QLabel(QString::fromUtf8("防火牆伺服器位址"), proxy), 1, 0);
    QLineEdit* server = MakeEdit(proxy, kServer, int(kTextBytes));
    grid->addWidget(server, 1, 1);
    grid->addWidget(new QLabel(QString::fromUtf8("連接埠"), proxy), 1, 2);
    QLineEdit* port = MakeEdit(proxy, kPort, 9);
    grid->addWidget(port, 1, 3);
    grid->addWidget(new QLabel(QString::fromUtf8("Socks 版本"), proxy), 2, 0);
    m_pVersion = new QComboBox(proxy);
    m_pVersion->setObjectName(QStringLiteral("1110"));
    m_pVersion->addItems({QStringLiteral("v4"), QStringLiteral("v5")});
    grid->addWidget(m_pVersion, 2, 1);
    grid->addWidget(new QLabel(QString::fromUtf8("安全驗證"), proxy), 3, 0);
    auto* auth = new QButtonGroup(this);
    auto* none = new QRadioButton(QString::fromUtf8("無"), proxy);
    none->setObjectName(QString::number(kNoAuth));
    auto* user = new QRadioButton(QString::fromUtf8("使用者名稱/密碼"), proxy);
    user->setObjectName(QString::number(kUserAuth));
    auth->addButton(none, 0);
    auth->addButton(user, 1);
    grid->addWidget(none, 3, 1);
    grid->addWidget(user, 3, 2, 1, 2);
    grid->addWidget(new QLabel(QString::fromUtf8("使用者名稱"), proxy), 4, 0);
    QLineEdit* name = MakeEdit(proxy, kUser, int(kTextBytes));
    grid->addWidget(name, 4, 1);
    grid->addWidget(new QLabel(QString::fromUtf8("密碼"), proxy), 4, 2);
    QLineEdit* password = MakeEdit(proxy, kPassword, int(kTextBytes));
    password->setEchoMode(QLineEdit::Password);
    grid->addWidget(password, 4, 3);
    column->addWidget(proxy);

    auto* retry = new QGroupBox(QString::fromUtf8("連線重試"), Body());
    auto* retryGrid = new QGridLayout(retry);
    int row = 0;
    for (auto [id, label, unit] : {std::tuple{1135, "重試次數", "次"}, std::tuple{1136, "重試延遲", "秒"},
                                   std::tuple{1137, "重試連線時間判斷", "秒"}}) {
        retryGrid->addWidget(new QLabel(QString::fromUtf8(label), retry), row, 0);
        retryGrid->addWidget(MakeEdit(retry, id, 6), row, 1);
        retryGrid->addWidget(new QLabel(QString::fromUtf8(unit), retry), row, 2);
        ++row;
    }
    column->addWidget(retry);
    auto* hint = new QLabel(QString::fromUtf8("■ 如果您的系統設有防火牆，請向您的系統管理員，詢問相關設定資料，\n"
                                              "否則您將無法順利連向各BBS站台"),
                            Body());
    hint->setStyleSheet(QStringLiteral("color: #0000DC"));
    column->addWidget(hint);
    column->addStretch(1);

    port->setText(QString::number(g_TermSettings.m_nSocksPort));
    SetEditText(server, g_TermSettings.m_strSocksServer);
    SetEditText(name, g_TermSettings.m_strSocksUser);
    SetEditText(password, g_TermSettings.m_strSocksPassword);
    auth->button(m_nAuthType)->setChecked(true);
    SetChecked(use, g_TermSettings.m_bSocksEnable);
    m_pVersion->setCurrentIndex(std::clamp(g_TermSettings.m_nSocksVersion - 4, 0, 1));
    Control<QLineEdit>(1135)->setText(QString::number(g_TermSettings.m_nRetryCount));
    Control<QLineEdit>(1136)->setText(QString::number(g_TermSettings.m_nRetryDelay));
    Control<QLineEdit>(1137)->setText(QString::number(g_TermSettings.m_nRetryInterval));
    OnProxySwitch(use->isChecked());
    connect(use, &QCheckBox::clicked, this, &NetworkPage::OnProxySwitch);
    connect(auth, &QButtonGroup::idClicked, this, &NetworkPage::OnAuthType);
}

void NetworkPage::OnAuthType(int type)
{
    m_nAuthType = type;
    Control<QLineEdit>(kServer)->setEnabled(true);
    Control<QLineEdit>(kPort)->setEnabled(true);
    Control<QLineEdit>(kUser)->setEnabled(type == 1);
    Control<QLineEdit>(kPassword)->setEnabled(type == 1);
}

void NetworkPage::OnProxySwitch(bool on)
{
    for (int id : {kServer, kPort, kUser, kPassword})
        Control<QLineEdit>(id)->setEnabled(on);
    for (int id : {kNoAuth, kUserAuth})
        Control<QRadioButton>(id)->setEnabled(on);
    m_pVersion->setEnabled(on);
    if (on)
        OnAuthType(m_nAuthType);
}

void NetworkPage::Apply()
{
    if (const std::optional<int> port = ParsePortField(Control<QLineEdit>(kPort)->text().toStdString()))
        g_TermSettings.m_nSocksPort = *port;
    else
        platform::ShowMessageBox(RangeMessage(0, 65535), {}, platform::MessageBoxType::Ok,
                                 platform::MessageBoxIcon::Warning);
    g_TermSettings.m_strSocksServer = EditText(Control<QLineEdit>(kServer), kTextBytes);
    g_TermSettings.m_strSocksUser = EditText(Control<QLineEdit>(kUser), kTextBytes);
    // A password typed while its edit is off is not taken.
    if (Control<QLineEdit>(kPassword)->isEnabled())
        g_TermSettings.m_strSocksPassword = EditText(Control<QLineEdit>(kPassword), kTextBytes);
    TakeNumber(Control<QLineEdit>(1135), 0, 1000, g_TermSettings.m_nRetryCount);
    TakeNumber(Control<QLineEdit>(1136), 0, 1000, g_TermSettings.m_nRetryDelay);
    TakeNumber(Control<QLineEdit>(1137), 1, 100, g_TermSettings.m_nRetryInterval);
    g_TermSettings.m_nSocksVersion = m_pVersion->currentIndex() + 4;
    g_TermSettings.m_bSocksEnable = IsChecked(Control<QCheckBox>(kProxy));
    g_TermSettings.m_nSocksAuthType = m_nAuthType;
}

void NetworkPage::RestoreDefaults()
{
    Control<QLineEdit>(1135)->setText(QStringLiteral("0"));
    Control<QLineEdit>(1136)->setText(QStringLiteral("2"));
    Control<QLineEdit>(1137)->setText(QStringLiteral("10"));
    m_nAuthType = 0;
    Control<QCheckBox>(kProxy)->setChecked(false);
    Control<QLineEdit>(kPort)->setText(QStringLiteral("1080"));
    m_pVersion->setCurrentIndex(1);
    for (int id : {kServer, kUser, kPassword})
        Control<QLineEdit>(id)->clear();
    Control<QRadioButton>(kNoAuth)->setChecked(true);
    OnProxySwitch(false);
}
