#pragma once
// The dial-up manager's one window (template 102, class "ZEdialup"): the ISP
// entries, the modems and the state; connect with redial, disconnect, the
// line-drop report, hiding to the tray and exit.
#include "platform/dialup.h"
#include "ringlink/dial_session.h"
#include "ringlink/dialup_settings.h"
#include "ringlink/line_drop_watch.h"
#include "ringlink/version_check.h"

#include <QDialog>
#include <QIcon>
#include <QTimer>
#include <memory>

class QComboBox;
class QLabel;
class QMenu;
class QPushButton;

namespace platform {
class WindowClassServer;
}

namespace ringlink {

class CSystemTray;
class TrayIconBackend;

inline constexpr uint32_t WM_SECOND_INSTANCE = 1034;
inline constexpr char kDialupClassName[] = "ZEdialup";

class CDialupDlg : public QDialog, private CDialSession::Listener {
    Q_OBJECT
public:
    CDialupDlg(platform::DialupService& service, std::unique_ptr<TrayIconBackend> tray, QWidget* parent = nullptr);
    ~CDialupDlg() override;

    // Why the dial-up back-end could not be used (empty when it could),
    // shown under the device list.
    void SetServiceProblem(const std::string& reason);
    QString ServiceProblemText() const;

    // Registers the window class; false when another copy serves it.
    bool RegisterClass();

    QString StatusText() const;
    bool Connected() const { return m_connected; }
    bool DiallingNow() const { return m_dialling; }
    CSystemTray& Tray() { return *m_tray; }
    CDialupSettings& Settings() { return m_settings; }

    // The commands of the buttons and the tray menu.
    void OnOK();
    void OnDisconnect();
    void OnTrayHide();
    void OnTrayOpen();

protected:
    void customEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void BuildControls();
    void BuildTrayMenu();
    void OnInitDialog();
    bool FillModemList();
    void ShowIspInfo();
    void UpdateButtons();
    void SetStatus(const std::string& big5);
    void SetTitleAndTip(const char* utf8);
    void OnSelchangeIsp(int index);
    void CreatePhonebookEntries();
    bool ProceedOverExistingConnection();
    void FinishDisconnect();
    void OnDropTimer();
    bool ConfirmExit();
    void OnSecondInstance();
    void OnConnected();
    void OnFailed();
    void ShowSmtpNotice();
    void AskShareFriend();
    void OnVersionResult(const VersionReply& reply);
    void OnOptions();
    void OnHelp();

    // CDialSession::Listener
    void OnStatusText(const std::string& text) override;
    void OnDialError(const std::string& error) override;
    void OnRedialPrompt(const std::string& error, int seconds) override;
    void OnIspSwitched() override;
    void OnInvalidHandle() override;
    void OnFinished(bool connected) override;

    platform::DialupService& m_service;
    CDialupSettings m_settings;
    CDialSession m_session;
    CLineDropWatch m_watch;
    CVersionCheck m_versionCheck;
    std::unique_ptr<CSystemTray> m_tray;
    std::unique_ptr<platform::WindowClassServer> m_classServer;
    QMenu* m_trayMenu = nullptr;
    QAction* m_openAction = nullptr;
    QAction* m_hideAction = nullptr;
    QIcon m_icon128, m_icon129, m_icon145;

    QComboBox* m_ispList = nullptr;
    QComboBox* m_modemList = nullptr;
    QLabel* m_status = nullptr;
    QLabel* m_phone = nullptr;
    QLabel* m_user = nullptr;
    QLabel* m_password = nullptr;
    QLabel* m_noService = nullptr;
    QPushButton* m_connect = nullptr;
    QPushButton* m_disconnect = nullptr;
    QPushButton* m_options = nullptr;

    QTimer m_dialTimer;   // the dial loop's turns
    QTimer m_dropTimer;   // timer 1: the line-drop report
    bool m_connected = false;
    bool m_dialling = false;
    bool m_modemPresent = false;
    bool m_closing = false;
    int m_startIsp = 0;
};

} // namespace ringlink
