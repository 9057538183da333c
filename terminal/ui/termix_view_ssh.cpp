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
#include "terminal/ssh/ssh_display_text.h"
#include "terminal/ssh/ssh_session_list.h"
#include "terminal/term_settings.h"
#include "terminal/ui/socks_connect_job.h"
#include "terminal/ui/ssh_login_dlg.h"
#include "terminal/ui/term_message.h"
#include "terminal/ui/term_socket.h"
#include "terminal/ui/term_socket_connection.h"

using zelto::ssh::CSshSession;
using zelto::ssh::SshEnd;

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

// The algorithm a failed negotiation names, in the user's words.
std::string NegotiationText(const std::string& detail)
{
    static const std::pair<const char*, const char*> kWhat[] = {
        {"no matching key exchange method", "金鑰交換方式"}, {"no matching host key type", "主機金鑰類型"},
        {"no matching cipher", "加密方式"}, {"no matching MAC", "訊息驗證方式"},
        {"no matching compression method", "壓縮方式"},
    };
    for (const auto& [english, words] : kWhat)
        if (detail == english)
            return std::string("無法與伺服器議定") + words + ", 連線已中斷。";
    return "無法與伺服器議定連線方式, 連線已中斷。";
}

// What the user reads when a session ends by itself; empty when nothing is said.
std::string SshEndText(SshEnd end, const std::string& detail, int connectError)
{
    switch (end) {
    case SshEnd::ConnectFailed: return SocketErrorText(WinsockCodeFromErrno(connectError));
    case SshEnd::ConnectionLost: return SocketErrorText(WSAECONNRESET);
    case SshEnd::NoIdentification: return "伺服器沒有送出 SSH 識別資料, 它可能不是 SSH 伺服器。";
    case SshEnd::IdentificationTimeout: return "連線逾時: 伺服器沒有送出 SSH 識別資料。";
    case SshEnd::KeyExchangeTimeout: return "連線逾時: 金鑰交換沒有完成。";
    case SshEnd::LoginTimeout: return "連線逾時: 伺服器沒有回應登入要求。";
    case SshEnd::ServerDisconnect: {
        const std::string text = zelto::ssh::SshDisplayText(detail);
        return text.empty() ? "伺服器中斷了連線。" : "伺服器中斷了連線: " + text;
    }
    case SshEnd::Identity: return "無法確認伺服器的身分: 伺服器無法證明它持有自己的主機金鑰, 連線已中斷。";
    case SshEnd::KeyExchange: return "金鑰交換失敗: 伺服器送來無效的金鑰資料, 連線已中斷。";
    case SshEnd::Negotiation: return NegotiationText(detail);
    case SshEnd::PacketLength: return "伺服器送來長度錯誤的 SSH 封包, 連線已中斷。";
    case SshEnd::Padding: return "伺服器送來填補錯誤的 SSH 封包, 連線已中斷。";
    case SshEnd::Mac: return "SSH 封包的訊息驗證碼錯誤, 資料可能遭到竄改, 連線已中斷。";
    case SshEnd::CheckBytes: return "SSH 封包的檢查碼錯誤, 資料可能遭到竄改, 連線已中斷。";
    case SshEnd::Decompression: return "伺服器送來無法解壓縮的資料, 連線已中斷。";
    case SshEnd::Protocol: return "伺服器違反 SSH 通訊協定, 連線已中斷。";
    default: return {};
    }
}

// Ends that come of the network rather than of the server's answers: said
// only when the user wants connection failures told, and retried.
bool IsNetworkEnd(SshEnd end)
{
    return end == SshEnd::ConnectFailed || end == SshEnd::ConnectionLost;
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

size_t CTERMIXView::UnsentBytes() const
{
    if (m_pSshSession)
        return m_pSshSession->Engine().PendingSendBytes();
    return QueuedBytes();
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
    const SshEnd end = m_pSshSession->EndCause();
    std::string text = m_pSshSession->ReasonForUser()
        ? SshEndText(end, m_pSshSession->EndDetail(), m_pSshSession->ConnectError())
        : std::string();
    if (IsNetworkEnd(end) && !g_TermSettings.m_bConnectionFailedMessage)
        text.clear();
    // A server that fails the protocol fails it again: no reconnect.
    if (!text.empty() && !IsNetworkEnd(end) && !zelto::ssh::IsTimeout(end) && end != SshEnd::ServerDisconnect)
        m_nRetryCounter = 0;
    Disconnect();
    if (!text.empty())
        ShowTermText(text);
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
