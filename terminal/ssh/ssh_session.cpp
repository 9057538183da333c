#include "terminal/ssh/ssh_session.h"

namespace zelto::ssh {

namespace {

// Ids are never reused, so a late message never matches a newer session.
std::atomic<uintptr_t> g_nextSessionId{1};

} // namespace

CSshSession::CSshSession(Owner& owner, SshSessionConfig config)
    : m_id(g_nextSessionId++)
    , m_config(std::move(config))
    , m_engine(*this, SshEngineConfig{m_config.host, m_config.port, m_config.knownHostsPath, m_config.timeout})
    , m_pOwner(&owner)
{
}

CSshSession::~CSshSession()
{
    Abort();
    Join();
}

void CSshSession::Start()
{
    m_thread = std::thread([this] {
        ConnectAndRun();
        std::lock_guard lock(m_mutex);
        m_finished = true;
        m_handledChanged.notify_all();
    });
}

void CSshSession::ConnectAndRun()
{
    if (!m_driver.Connect(m_config.address, m_config.port, m_config.timeout)) {
        SetEnd(m_driver.Error(), m_stopped ? SshEnd::None : SshEnd::ConnectFailed, {}, m_driver.ErrorCode());
    } else {
        m_driver.Run(m_engine);
    }
    CloseConnection();
}

size_t CSshSession::SendData(const uint8_t* data, size_t length)
{
    // A stopped session drops what it is given.
    return m_stopped ? length : m_engine.SendData(data, length);
}

void CSshSession::SetCredentials(const std::string& user, const std::string& password)
{
    m_engine.SetCredentials(user, password);
    m_credentialsSet = true;
}

void CSshSession::Handled()
{
    std::lock_guard lock(m_mutex);
    m_handled = true;
    m_handledChanged.notify_all();
}

void CSshSession::Abort()
{
    {
        std::lock_guard lock(m_mutex);
        m_pOwner = nullptr;
        m_stopped = true;
        m_handledChanged.notify_all();
    }
    m_engine.Abort();
    m_driver.Shutdown();
}

void CSshSession::CloseConnection()
{
    m_driver.Close();
    if (!m_closedPosted.exchange(true))
        Post(WM_ZE_SSH_CLOSED);
}

bool CSshSession::WaitFinished(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(m_mutex);
    return m_handledChanged.wait_for(lock, timeout, [this] { return m_finished.load(); });
}

void CSshSession::Join()
{
    if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id())
        m_thread.join();
}

std::string CSshSession::CloseReason() const
{
    std::lock_guard lock(m_mutex);
    return m_reason;
}

bool CSshSession::ReasonForUser() const
{
    switch (EndCause()) {
    case SshEnd::None:
    case SshEnd::ShellExit:
    case SshEnd::UserChoice:
    case SshEnd::HostKeyChanged:
    case SshEnd::AuthRefused:
        return false;
    default:
        return true;
    }
}

SshEnd CSshSession::EndCause() const
{
    std::lock_guard lock(m_mutex);
    return m_end;
}

std::string CSshSession::EndDetail() const
{
    std::lock_guard lock(m_mutex);
    return m_endDetail;
}

int CSshSession::ConnectError() const
{
    std::lock_guard lock(m_mutex);
    return m_connectError;
}

void CSshSession::SetEnd(const std::string& reason, SshEnd end, const std::string& detail, int connectError)
{
    std::lock_guard lock(m_mutex);
    if (!m_reason.empty())
        return;
    m_reason = reason;
    m_end = end;
    m_endDetail = detail;
    m_connectError = connectError;
}

void CSshSession::Post(uint32_t message)
{
    std::lock_guard lock(m_mutex);
    if (m_pOwner)
        m_pOwner->PostToOwner(message, m_id);
}

bool CSshSession::SendToOwner(uint32_t message)
{
    std::unique_lock lock(m_mutex);
    if (!m_pOwner)
        return false;
    m_handled = false;
    m_pOwner->PostToOwner(message, m_id);
    m_handledChanged.wait(lock, [this] { return m_handled || m_stopped; });
    return m_handled;
}

void CSshSession::OnSend(const uint8_t* data, size_t length)
{
    m_driver.Send(data, length);
}

void CSshSession::OnConnected()
{
    SendToOwner(WM_ZE_SSH_CONNECTED);
}

void CSshSession::OnData(const uint8_t* data, size_t length)
{
    if (m_stopped)
        return;
    // The session's own copy: the view reads it while the thread waits.
    m_data.assign(reinterpret_cast<const char*>(data), length);
    SendToOwner(WM_ZE_SSH_DATA);
}

bool CSshSession::OnLoginRequest()
{
    m_credentialsSet = false;
    return SendToOwner(WM_ZE_SSH_LOGIN) && m_credentialsSet;
}

void CSshSession::OnAuthFailed()
{
    Post(WM_ZE_SSH_AUTH_FAILED);
}

bool CSshSession::OnUnknownHostKey(const std::string& host, uint16_t port, const std::string& fingerprint)
{
    m_question = HostKeyQuestion{host, port, fingerprint, false};
    m_hostKeyAccepted = false;
    return SendToOwner(WM_ZE_SSH_HOST_KEY) && m_hostKeyAccepted;
}

void CSshSession::OnHostKeyChanged(const std::string& host, uint16_t port, const std::string& fingerprint)
{
    m_question = HostKeyQuestion{host, port, fingerprint, true};
    SendToOwner(WM_ZE_SSH_HOST_KEY);
}

void CSshSession::OnBanner(const std::string&)
{
    // The board's own screens follow the login; a banner before it has no place.
}

void CSshSession::OnClosed(const std::string& reason)
{
    SetEnd(reason, m_engine.EndCause(), m_engine.EndDetail());
}

} // namespace zelto::ssh
