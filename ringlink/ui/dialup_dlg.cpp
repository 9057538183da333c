#include "ringlink/ui/dialup_dlg.h"

#include "platform/big5.h"
#include "platform/message_box.h"
#include "platform/process.h"
#include "platform/ui/posted_message.h"
#include "platform/ui/qt_big5.h"
#include "platform/ui/window_class_server.h"
#include "ringlink/help_pages.h"
#include "ringlink/ui/about_dlg.h"
#include "ringlink/ui/link_label.h"
#include "ringlink/ui/no_key_combo_box.h"
#include "ringlink/ui/new_version_dlg.h"
#include "ringlink/ui/options_dlg.h"
#include "ringlink/ui/redial_dlg.h"
#include "ringlink/ui/share_friend_dlg.h"
#include "ringlink/ui/smtp_notice_dlg.h"
#include "ringlink/ui/system_tray.h"

#include <QCloseEvent>
#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <ctime>

namespace ringlink {
namespace {

constexpr int kDropTimerMs = 500;
constexpr int kAnimationMs = 600;

std::string Big5(const char* utf8) { return platform::Utf8ToBig5(utf8); }

platform::MessageBoxResult Ask(const std::string& big5)
{
    return platform::ShowMessageBox(big5, Big5("ZE 免費撥接精靈"), platform::MessageBoxType::YesNo,
                                    platform::MessageBoxIcon::Question);
}

void Tell(const std::string& big5)
{
    platform::ShowMessageBox(big5, Big5("ZE 免費撥接精靈"), platform::MessageBoxType::Ok,
                             platform::MessageBoxIcon::Information);
}

// Our own drawings: a handset disc in the state's colour.
QIcon StateIcon(const QColor& colour)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(colour);
    painter.setPen(QPen(colour.darker(160), 2));
    painter.drawEllipse(3, 3, 26, 26);
    painter.setPen(QPen(Qt::white, 3));
    painter.drawArc(9, 9, 14, 14, 200 * 16, 140 * 16);
    return QIcon(pixmap);
}

} // namespace

CDialupDlg::CDialupDlg(platform::DialupService& service, std::unique_ptr<TrayIconBackend> tray, QWidget* parent)
    : QDialog(parent), m_service(service), m_session(service, m_settings, *this),
      m_tray(std::make_unique<CSystemTray>(std::move(tray), this)),
      m_icon128(StateIcon(QColor(0, 160, 60))), m_icon129(StateIcon(QColor(128, 128, 128))),
      m_icon145(StateIcon(QColor(230, 170, 0)))
{
    m_settings.Open(std::time(nullptr));
    BuildControls();
    BuildTrayMenu();
    m_dialTimer.setInterval(kDialTickMs);
    connect(&m_dialTimer, &QTimer::timeout, this, [this] { m_session.Tick(); });
    m_dropTimer.setInterval(kDropTimerMs);
    connect(&m_dropTimer, &QTimer::timeout, this, &CDialupDlg::OnDropTimer);
    OnInitDialog();
}

CDialupDlg::~CDialupDlg()
{
    // Neither thread may outlive the window.
    m_versionCheck.Stop();
    m_watch.Stop();
}

bool CDialupDlg::RegisterClass()
{
    m_classServer = std::make_unique<platform::WindowClassServer>(this, kDialupClassName);
    return m_classServer->Register();
}

void CDialupDlg::BuildControls()
{
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(QStringLiteral(
        "Zelto為回饋廣大愛用者，推出服務品質最好的免費撥接！ 電話費率同市內電話，但 ISP 撥接費用全部免費，最適合精打細算的你。\n\n"
        "以下提供五組電話帳號，請挑選速度較快的使用。"));
    intro->setWordWrap(true);
    layout->addWidget(intro);
    auto* grid = new QGridLayout;
    m_ispList = new QComboBox;
    m_modemList = new CNoKeyComboBox;
    m_status = new QLabel(QStringLiteral("尚未連線"));
    m_phone = new QLabel(QStringLiteral("錯誤, 請重新下載安裝撥號精靈"));
    m_user = new QLabel;
    m_password = new QLabel;
    const std::pair<const char*, QWidget*> rows[] = {
        {"帳號：", m_ispList}, {"數據機：", m_modemList}, {"連線狀態：", m_status},
        {"電話：", m_phone},   {"帳號：", m_user},       {"密碼：", m_password},
    };
    int row = 0;
    for (const auto& [label, control] : rows) {
        auto* caption = new QLabel(QString::fromUtf8(label));
        caption->setStyleSheet(QStringLiteral("color: rgb(0, 128, 255)"));
        grid->addWidget(caption, row, 0);
        grid->addWidget(control, row++, 1);
    }
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);
    m_noService = new QLabel(QStringLiteral("這部電腦上沒有可用的撥號服務。"));
    m_noService->setWordWrap(true);
    m_noService->setVisible(!m_service.Available());
    layout->addWidget(m_noService);
    auto* link = new CLinkLabel(QString::fromLatin1(kServiceWebAddress));
    link->SetUnderline(false);
    layout->addWidget(link);
    auto* buttons = new QHBoxLayout;
    m_connect = new QPushButton(QStringLiteral("連線"));
    m_disconnect = new QPushButton(QStringLiteral("斷線"));
    m_options = new QPushButton(QStringLiteral("一般設定"));
    auto* help = new QPushButton(QStringLiteral("說明"));
    m_connect->setDefault(true);
    for (QPushButton* button : {m_connect, m_disconnect, m_options, help})
        buttons->addWidget(button);
    layout->addLayout(buttons);
    connect(m_connect, &QPushButton::clicked, this, &CDialupDlg::OnOK);
    connect(m_disconnect, &QPushButton::clicked, this, &CDialupDlg::OnDisconnect);
    connect(m_options, &QPushButton::clicked, this, &CDialupDlg::OnOptions);
    connect(help, &QPushButton::clicked, this, &CDialupDlg::OnHelp);
    connect(m_ispList, qOverload<int>(&QComboBox::activated), this, &CDialupDlg::OnSelchangeIsp);
    // The window menu of the platform holds the About item; here the window's own context menu does.
    setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* about = new QAction(QStringLiteral("關於 Ringlink(&A)..."), this);
    connect(about, &QAction::triggered, this, [this] { CAboutDlg(this).exec(); });
    addAction(about);
}

void CDialupDlg::BuildTrayMenu()
{
    m_trayMenu = new QMenu(this);
    m_openAction = m_trayMenu->addAction(QStringLiteral("開啟"), this, &CDialupDlg::OnTrayOpen);
    m_hideAction = m_trayMenu->addAction(QStringLiteral("隱藏"), this, &CDialupDlg::OnTrayHide);
    m_trayMenu->addSeparator();
    m_trayMenu->addAction(QStringLiteral("連線"), this, [this] {
        OnTrayOpen();
        if (!m_connected && !m_dialling)
            OnOK();
    });
    m_trayMenu->addAction(QStringLiteral("斷線"), this, [this] {
        OnTrayOpen();
        if (m_connected || m_dialling)
            OnDisconnect();
    });
    m_trayMenu->addSeparator();
    m_trayMenu->addAction(QStringLiteral("結束"), this, [this] {
        OnTrayOpen();
        close();
    });
}

void CDialupDlg::OnInitDialog()
{
    setWindowIcon(m_icon128);
    setWindowTitle(QStringLiteral("ZE 免費撥接精靈 v3.0"));
    for (int i = 0; i < m_settings.NumIsp(); ++i)
        m_ispList->addItem(platform::QStringFromBig5(m_settings.Isp(i).EntryName));
    m_ispList->setCurrentIndex(m_settings.IspIndex());
    ShowIspInfo();
    m_tray->AddIcon(Big5("未連線"), m_icon129, m_trayMenu);
    m_tray->SetIconList({m_icon128, m_icon145});
    m_tray->SetMenuDefaultItem(m_hideAction);
    m_modemPresent = true;
    if (FillModemList()) {
        CreatePhonebookEntries();
        const bool defaultSet = m_settings.SetDefaultConnection();
        if (m_settings.IsFirstRun()) {
            Tell(Big5("「ZE免費撥接」隆重推出五組門號，並能自動切換撥接門號，讓你上網不需等待！"));
            if (defaultSet
                && Ask(Big5("已經替你設定好五組撥號網路，並設成預設撥號連線。\r\n\r\n請記得將外送郵件 SMTP server 設定成 ")
                    + m_settings.Selected().SMTPserver
                    + Big5("， 以便透過 Outlook 發 Email， 詳情請見說明。\r\n\r\n請問你現在要閱讀「說明」嗎？"))
                    == platform::MessageBoxResult::Yes)
                OnHelp();
        }
    } else {
        m_modemPresent = false;
    }
    UpdateButtons();
}

bool CDialupDlg::FillModemList()
{
    CRasDialer dialer(m_service);
    const int count = dialer.CountModems();
    if (count <= 0) {
        SetStatus(Big5(count == 0 ? "找不到數據機" : "取得數據機資料時發生錯誤"));
        return false;
    }
    const auto names = dialer.ListModems();
    if (!names || names->empty()) {
        SetStatus(Big5("找不到數據機"));
        return false;
    }
    for (const auto& name : *names)
        m_modemList->addItem(platform::QStringFromBig5(name));
    m_modemList->setCurrentIndex(0);
    SetStatus(Big5("準備就緒"));
    return true;
}

void CDialupDlg::ShowIspInfo()
{
    const IspEntry& entry = m_settings.Selected();
    m_phone->setText(platform::QStringFromBig5(entry.PhoneDesc));
    m_user->setText(platform::QStringFromBig5(entry.UserName));
    m_password->setText(platform::QStringFromBig5(entry.Password));
}

void CDialupDlg::UpdateButtons()
{
    const bool busy = m_connected || m_dialling;
    m_disconnect->setEnabled(m_modemPresent && busy);
    m_connect->setEnabled(m_modemPresent && !busy);
    m_options->setEnabled(!m_modemPresent || !busy);
    m_ispList->setEnabled(!m_modemPresent || !busy);
    m_modemList->setEnabled(m_modemPresent && !busy);
}

QString CDialupDlg::StatusText() const { return m_status->text(); }

void CDialupDlg::SetServiceProblem(const std::string& reason)
{
    if (reason.empty())
        return;
    m_noService->setText(QStringLiteral("這部電腦上沒有可用的撥號服務。\n撥號腳本無法使用：") +
                         QString::fromUtf8(reason.c_str()));
    m_noService->setVisible(true);
}

QString CDialupDlg::ServiceProblemText() const { return m_noService->isVisibleTo(this) ? m_noService->text() : QString(); }

void CDialupDlg::SetStatus(const std::string& big5) { m_status->setText(platform::QStringFromBig5(big5)); }

void CDialupDlg::SetTitleAndTip(const char* utf8)
{
    setWindowTitle(QString::fromUtf8(utf8));
    m_tray->SetTooltipText(Big5(utf8));
}

void CDialupDlg::OnSelchangeIsp(int index)
{
    const std::string previous = m_settings.Selected().SMTPserver;
    m_settings.SetIspIndex(index);
    ShowIspInfo();
    if (m_settings.Selected().SMTPserver != previous)
        ShowSmtpNotice();
}

void CDialupDlg::CreatePhonebookEntries()
{
    CRasDialer dialer(m_service);
    const std::string modem = platform::Big5FromQString(m_modemList->currentText());
    for (int i = 0; i < m_settings.NumIsp(); ++i) {
        const IspEntry& entry = m_settings.Isp(i);
        const std::string number = m_settings.BuildDialString(i);
        const uint32_t rc = dialer.CreateEntry({entry.EntryName, "modem", modem, number},
                                               {entry.EntryName, number, entry.UserName, entry.Password});
        if (rc != 0) {
            char text[160];
            std::snprintf(text, sizeof text, Big5("建立撥號網路出現錯誤,代碼：%d，請回報至 %s").c_str(), int(rc),
                          kSupportMailAddress);
            Tell(text);
        }
    }
}

bool CDialupDlg::ProceedOverExistingConnection()
{
    CRasDialer dialer(m_service);
    const ExistingConnection existing = CheckExistingConnection(dialer);
    if (existing.use == ModemUse::Free)
        return true;
    const std::string question
        = existing.use == ModemUse::OtherProgram
              ? Big5("數據機正在使用中，「") + existing.connection.entryName
                    + Big5("」已連線，請問是否要中斷連線以改用免費撥接？")
              : Big5("偵測到 ZE 免費撥接已經連線了，請問你要斷線重連嗎？");
    if (Ask(question) != platform::MessageBoxResult::Yes)
        return false;
    if (!dialer.HangUp(existing.connection.handle)) {
        Tell(Big5(existing.use == ModemUse::OtherProgram ? "無法斷線， 請手動斷線" : "無法斷線"));
        return false;
    }
    return true;
}

void CDialupDlg::OnOK()
{
    if (m_connected || m_dialling || !m_modemPresent)
        return;
    for (QWidget* control : {static_cast<QWidget*>(m_disconnect), static_cast<QWidget*>(m_connect),
                             static_cast<QWidget*>(m_options), static_cast<QWidget*>(m_ispList),
                             static_cast<QWidget*>(m_modemList)})
        control->setEnabled(false);
    CreatePhonebookEntries();
    if (!ProceedOverExistingConnection()) {
        UpdateButtons();
        return;
    }
    m_dialling = true;
    SetStatus(Big5("連線中..."));
    setWindowTitle(QStringLiteral("連線中"));
    m_tray->SetTooltipText(Big5("連線中..."));
    m_tray->StartAnimation(kAnimationMs, 0);
    UpdateButtons();
    m_startIsp = m_settings.IspIndex();
    m_session.Start();
    m_dialTimer.start();
}

void CDialupDlg::OnStatusText(const std::string& text) { SetStatus(text); }

void CDialupDlg::OnDialError(const std::string& error) { Tell(Big5("錯誤：") + error); }

void CDialupDlg::OnRedialPrompt(const std::string& error, int seconds)
{
    m_dialTimer.stop();
    // Not exec(): the window's loop goes on while the prompt counts down.
    auto* prompt = new CRedialDlg(error, seconds, this);
    prompt->setAttribute(Qt::WA_DeleteOnClose);
    connect(prompt, &QDialog::finished, this, [this](int result) {
        m_session.AnswerRedialPrompt(result == QDialog::Accepted);
        if (m_session.Dialling())
            m_dialTimer.start();
    });
    prompt->open();
}

void CDialupDlg::OnIspSwitched()
{
    m_ispList->setCurrentIndex(m_settings.IspIndex());
    ShowIspInfo();
}

void CDialupDlg::OnInvalidHandle()
{
    Tell(Big5("rasStatus.dwError 錯誤,請回報 ") + kSupportMailAddress
         + Big5("，若未來問題持續發生，請改用控制台新增撥號連線"));
}

void CDialupDlg::OnFinished(bool connected)
{
    m_dialTimer.stop();
    m_dialling = false;
    if (connected)
        OnConnected();
    else
        OnFailed();
}

void CDialupDlg::OnConnected()
{
    m_connected = true;
    SetStatus(Big5("連線成功"));
    SetTitleAndTip("已連線");
    m_tray->StopAnimation();
    m_tray->SetIcon(m_icon128);
    m_settings.CountConnection();
    m_watch.Start(m_service, m_session.Dialer().Connection());
    m_dropTimer.start();
    if (!m_versionCheck.Started() && IsVersionCheckDue(m_settings.Key(), std::time(nullptr))) {
        m_versionCheck.Start(MakeVersionCheckRequest(m_settings.UniqueKey(), m_settings.ConnCounter(),
                                                     m_settings.OemId(), m_settings.IspIndex()),
                             [this](const VersionReply& reply) {
                                 // Queued to the window; the window joins the thread before it goes.
                                 QMetaObject::invokeMethod(this, [this, reply] { OnVersionResult(reply); },
                                                           Qt::QueuedConnection);
                             });
    }
    const auto command = m_settings.MainProgramCommand();
    if (!command.empty())
        platform::StartProcess(command);
    UpdateButtons();
    if (m_settings.Isp(m_startIsp).SMTPserver != m_settings.Selected().SMTPserver)
        ShowSmtpNotice();
    if (m_settings.Options().AutoMinimize)
        OnTrayHide();
    AskShareFriend();
}

void CDialupDlg::ShowSmtpNotice()
{
    if (m_settings.Options().NoPromptSMTP)
        return;
    CSmtpNoticeDlg notice(m_settings.Selected().SMTPserver, this);
    if (notice.exec() == QDialog::Accepted && notice.DontRemind()
        && Ask(Big5("請注意，若要使用 Outlook 收信，不同連線帳號需設定不同的 SMTP 伺服器，請問你確定要關閉本提示嗎？"))
               == platform::MessageBoxResult::Yes)
        m_settings.Options().NoPromptSMTP = 1;
}

void CDialupDlg::AskShareFriend()
{
    uint32_t asked = 0;
    if (m_settings.Key().ReadDword("AskedShareFriend", &asked))
        return;
    m_settings.Key().WriteDword("AskedShareFriend", 1);
    CShareFriendDlg offer(this);
    if (offer.exec() == QDialog::Accepted)
        platform::OpenWithDesktop(kServiceWebAddress);
}

void CDialupDlg::OnVersionResult(const VersionReply& reply)
{
    if (!IsNewVersion(reply))
        return;
    const std::string newest = NewestVersion(reply);
    if (IsForcedUpdate(reply)) {
        Tell(Big5("重大更新： 請至 ") + kServiceWebAddress + Big5(" 下載撥號程式 ") + newest + Big5(" 版"));
        platform::OpenWithDesktop(kServiceWebAddress);
        return;
    }
    const auto now = static_cast<uint64_t>(std::time(nullptr));
    uint32_t delay = 0;
    m_settings.Key().ReadDword("DelayVerNoti", &delay);
    if (delay != 0 && now <= delay)
        return;
    CNewVersionDlg notice(newest, "3.0.0", reply.UpdateInfo, this);
    if (notice.exec() == QDialog::Accepted && notice.NotWithinAWeek())
        m_settings.Key().WriteDword("DelayVerNoti", static_cast<uint32_t>(now + kDelayNotice));
}

void CDialupDlg::OnOptions()
{
    COptionsDlg options(m_settings.Options(), this);
    if (options.exec() == QDialog::Accepted)
        m_settings.Options() = options.Options();
}

void CDialupDlg::OnHelp()
{
    if (!OpenHelpPage())
        Tell(Big5("找不到說明檔，請重新安裝 ZE 免費撥接精靈"));
}

void CDialupDlg::OnFailed()
{
    SetStatus(m_session.Cancelled()
                  ? Big5("連線已取消")
                  : Big5("連線失敗，請多試幾次，若屢次無法連線，可能是設定錯誤，請參考「說明」"));
    SetTitleAndTip("已斷線");
    m_tray->StopAnimation();
    m_tray->SetIcon(m_icon129);
    UpdateButtons();
}

void CDialupDlg::OnDisconnect()
{
    if (Ask(Big5("確定要中斷連線嗎？")) != platform::MessageBoxResult::Yes)
        return;
    m_disconnect->setEnabled(false);
    m_session.Cancel();
    if (m_connected) {
        m_dropTimer.stop();
        m_watch.Stop();
    }
    FinishDisconnect();
}

void CDialupDlg::FinishDisconnect()
{
    m_session.Dialer().HangUpEntry(m_settings.Selected().EntryName);
    m_connected = false;
    SetTitleAndTip("已斷線");
    if (!m_dialling)
        SetStatus(Big5("已經中斷連線"));
    m_tray->StopAnimation();
    m_tray->SetIcon(m_icon129);
    UpdateButtons();
}

void CDialupDlg::OnDropTimer()
{
    if (!m_watch.Dropped())
        return;
    m_watch.ClearDropped();
    m_dropTimer.stop();
    Tell(Big5("連線已中斷"));
    FinishDisconnect();
}

bool CDialupDlg::ConfirmExit()
{
    if ((m_connected || m_dialling) && Ask(Big5("請問你要中斷連線嗎？")) != platform::MessageBoxResult::Yes)
        return false;
    if (m_connected) {
        m_dropTimer.stop();
        m_watch.Stop();
    }
    m_session.Cancel();
    m_session.Dialer().HangUpEntry(m_settings.Selected().EntryName);
    m_settings.SaveSettings();
    return true;
}

void CDialupDlg::closeEvent(QCloseEvent* event)
{
    if (!ConfirmExit()) {
        event->ignore();
        return;
    }
    m_dialTimer.stop();
    event->accept();
    QDialog::closeEvent(event);
}

void CDialupDlg::keyPressEvent(QKeyEvent* event)
{
    // Esc goes to the tray and never ends the program.
    if (event->key() == Qt::Key_Escape) {
        OnTrayHide();
        return;
    }
    if (event->key() == Qt::Key_F1) {
        OnHelp();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CDialupDlg::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // Minimised goes to the tray, where there is one to come back from.
    if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMinimized) && m_tray->IconShown()) {
        setWindowState(windowState() & ~Qt::WindowMinimized);
        QTimer::singleShot(0, this, &CDialupDlg::OnTrayHide);
    }
}

void CDialupDlg::OnTrayHide()
{
    // Without a notification area a hidden window could never come back:
    // it is minimised instead, and hanging up stays one click away.
    if (!m_tray->IconShown()) {
        showMinimized();
        return;
    }
    hide();
    m_tray->SetMenuDefaultItem(m_openAction);
}

void CDialupDlg::OnTrayOpen()
{
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
    m_tray->SetMenuDefaultItem(m_hideAction);
}

void CDialupDlg::OnSecondInstance() { OnTrayOpen(); }

void CDialupDlg::customEvent(QEvent* event)
{
    if (const auto* message = platform::PostedMessage::From(event)) {
        if (message->Message() == WM_SECOND_INSTANCE)
            OnSecondInstance();
    }
}

} // namespace ringlink
