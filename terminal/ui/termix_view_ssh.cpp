// The terminal view's SSH sessions and proxy connections: the parts of the
// connection side that run on a worker thread and report back.
#include "terminal/ui/termix_view.h"

#include <QHostAddress>
#include <QPointer>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <arpa/inet.h>

#include <openssl/crypto.h>

#include "platform/folders.h"
#include "platform/ui/posted_message.h"
#include "terminal/ssh/ssh_session_list.h"
#include "terminal/term_settings.h"
#include "terminal/ui/socks_connect_job.h"
#include "terminal/ui/ssh_login_dlg.h"
#include "terminal/ui/term_message.h"
#include "terminal/ui/term_socket.h"
#include "terminal/ui/term_socket_connection.h"

using zelto::ssh::CSshSession;

namespace {

constexpr int kTelnetPort = 23;
constexpr int kSshPort = 22;

// An address that names a port of its own connects there; the telnet
// default an address without one gets means the SSH port.
uint16_t SshPort(int port)
{
    return port > 0 && port <= 65535 && port != kTelnetPort ? static_cast<uint16_t>(port) : kSshPort;
}

std::string Format(const char* format, const std::string& host, int port, const std::string& fingerprint)
{
    char text[512];
    std::snprintf(text, sizeof text, format, host.c_str(), port, fingerprint.c_str());
    return text;
}

} // namespace

std::string CTERMIXView::KnownHostsPath()
{
    return platform::UserDataFolder() + "known_hosts";
}

bool CTERMIXView::IsSshConnection() const
{
    return m_pConnection && m_pConnection->Connection().IsSsh();
}

void CTERMIXView::PostToOwner(uint32_t message, uintptr_t session)
{
    platform::PostMessage(this, message, session);
}

void CTERMIXView::StartSshSession(const QHostAddress& address)
{
    StopSshSession();
    zelto::ssh::SshSessionConfig config;
    config.address = htonl(address.toIPv4Address());
    config.port = SshPort(m_nConnectPort);
    config.host = m_strConnectHost;
    config.knownHostsPath = KnownHostsPath();
    config.timeout = m_networkTimeout;
    std::error_code ignored;
    std::filesystem::create_directories(platform::UserDataFolder(), ignored);
    m_pSshSession = std::make_shared<CSshSession>(*this, std::move(config));
    zelto::ssh::SshSessions().Add(m_pSshSession);
    m_pSshSession->Start();
}

void CTERMIXView::StopSshSession()
{
    if (m_pSshSession) {
        // The thread ends at once; the list joins it once it has.
        m_pSshSession->Abort();
        m_pSshSession.reset();
    }
    zelto::ssh::SshSessions().Reap();
}

bool CTERMIXView::IsCurrentSession(uintptr_t session) const
{
    return m_pSshSession && m_pSshSession->Id() == session;
}

void CTERMIXView::OnSshMessage(uint32_t message, uintptr_t id)
{
    // Held for the call: a stop while it runs must not destroy the session.
    std::shared_ptr<CSshSession> session = m_pSshSession;
    if (!session || session->Id() != id)
        return;
    switch (message) {
    case WM_ZE_SSH_CONNECTED:
        OnConnected();
        break;
    case WM_ZE_SSH_DATA:
        if (m_pConnection)
            ReceiveFromHost(session->Data());
        break;
    case WM_ZE_SSH_LOGIN:
        SshLogin(*session);
        break;
    case WM_ZE_SSH_HOST_KEY:
        AskHostKey(*session);
        break;
    default:
        break;
    }
    session->Handled();
}

void CTERMIXView::SshLogin(CSshSession& session)
{
    QPointer<CSshLoginDlg> dialog = new CSshLoginDlg(this, m_strConnectHost);
    const bool ok = dialog->exec() == QDialog::Accepted;
    // The view went away with its dialog while the dialog was up.
    if (!dialog)
        return;
    std::unique_ptr<CSshLoginDlg> owned(dialog.data());
    // The user may have closed the connection meanwhile.
    if (m_pSshSession.get() != &session)
        return;
    if (!ok) {
        // A cancelled login ends the session without a reconnect.
        m_nRetryCounter = 0;
        return;
    }
    std::string user = dialog->UserName();
    std::string password = dialog->Password();
    session.SetCredentials(user, password);
    OPENSSL_cleanse(password.data(), password.size());
}

void CTERMIXView::AskHostKey(CSshSession& session)
{
    const CSshSession::HostKeyQuestion& question = session.Question();
    if (question.changed) {
        m_nRetryCounter = 0;
        ShowTermText(Format("警告: 主機 %s:%d 的金鑰已經改變, 連線已中斷。\n新的金鑰指紋: %s", question.host,
                            question.port, question.fingerprint));
        return;
    }
    const bool accept = AskTermYesNo(Format("主機 %s:%d 的金鑰尚未記錄。\n金鑰指紋: %s\n是否信任這台主機?",
                                            question.host, question.port, question.fingerprint));
    if (m_pSshSession.get() != &session)
        return;
    if (!accept)
        m_nRetryCounter = 0;
    session.AnswerHostKey(accept);
}

void CTERMIXView::OnSshClosed()
{
    const std::string reason = m_pSshSession->ReasonForUser() ? m_pSshSession->CloseReason() : std::string();
    Disconnect();
    if (!reason.empty())
        ShowTermText(reason);
}

void CTERMIXView::ConnectThroughSocks(const QHostAddress& address)
{
    const CTermSettings& s = g_TermSettings;
    CSocksConnector::Target target;
    target.socksType = s.m_nSocksVersion;
    target.authType = s.m_nSocksAuthType;
    target.user = s.m_strSocksUser;
    target.password = s.m_strSocksPassword;
    const uint32_t ip = htonl(address.toIPv4Address());
    std::memcpy(target.address.data(), &ip, 4);
    target.port = static_cast<uint16_t>(m_nConnectPort);
    m_pSocksJob = std::make_unique<CSocksConnectJob>(s.m_strSocksServer, static_cast<uint16_t>(s.m_nSocksPort),
                                                     std::move(target), m_networkTimeout,
                                                     [this](CSocksDialer::Outcome outcome) { OnSocksDone(std::move(outcome)); });
    m_pSocksJob->Start();
}

void CTERMIXView::OnSocksDone(CSocksDialer::Outcome outcome)
{
    m_pSocksJob.release()->deleteLater();
    if (outcome.fd < 0) {
        if (const char* text = CSocksConnector::FailureMessage(outcome.failure); *text)
            ShowTermText(text);
        platform::PostMessage(this, WM_ZE_CONNECT_FAILED);
        return;
    }
    m_pSocket = std::make_unique<CTermSocket>(this);
    m_pSocket->SetSendWindow(m_nSendWindow);
    if (!m_pSocket->Adopt(outcome.fd)) {
        m_pSocket.reset();
        platform::PostMessage(this, WM_ZE_CONNECT_FAILED);
        return;
    }
    OnConnected();
    // The host's first bytes came with the proxy's last reply.
    if (!outcome.leftover.empty())
        ReceiveFromHost(outcome.leftover);
}
