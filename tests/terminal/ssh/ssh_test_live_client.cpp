#include "tests/terminal/ssh/ssh_test_live_client.h"

#include <arpa/inet.h>

namespace zelto::ssh::test {

SshLiveClient::SshLiveClient(uint16_t port, std::string user, std::string password, std::string knownHosts)
    : m_port(port), m_user(std::move(user)), m_password(std::move(password)),
      m_engine(*this, SshEngineConfig{"127.0.0.1", port, std::move(knownHosts)})
{
}

SshLiveClient::~SshLiveClient()
{
    m_driver.Shutdown();
    if (m_thread.joinable())
        m_thread.join();
}

bool SshLiveClient::Start()
{
    if (!m_driver.Connect(inet_addr("127.0.0.1"), m_port))
        return false;
    m_thread = std::thread([this] { m_driver.Run(m_engine); });
    return true;
}

void SshLiveClient::SendText(std::string_view text)
{
    m_engine.SendData(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

template <typename Pred>
bool SshLiveClient::WaitUntil(std::chrono::seconds timeout, Pred pred)
{
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, timeout, pred);
}

bool SshLiveClient::WaitFor(std::string_view needle, std::chrono::seconds timeout)
{
    return WaitUntil(timeout, [&] { return m_received.find(needle) != std::string::npos || m_closed; })
           && m_received.find(needle) != std::string::npos;
}

namespace {

size_t Occurrences(const std::string& text, std::string_view needle)
{
    size_t n = 0;
    for (size_t pos = text.find(needle); pos != std::string::npos; pos = text.find(needle, pos + needle.size()))
        ++n;
    return n;
}

} // namespace

bool SshLiveClient::WaitForCount(std::string_view needle, size_t count, std::chrono::seconds timeout)
{
    return WaitUntil(timeout, [&] { return Occurrences(m_received, needle) >= count || m_closed; })
           && Occurrences(m_received, needle) >= count;
}

bool SshLiveClient::WaitConnected(std::chrono::seconds timeout)
{
    return WaitUntil(timeout, [&] { return m_connected || m_closed; }) && m_connected && !m_closed;
}

bool SshLiveClient::WaitClosed(std::chrono::seconds timeout)
{
    if (!WaitUntil(timeout, [&] { return m_closed; }))
        return false;
    // The refusal is reported after the close, on the session thread: let it finish.
    if (m_thread.joinable())
        m_thread.join();
    return true;
}

std::string SshLiveClient::Received() const
{
    std::lock_guard lock(m_mutex);
    return m_received;
}

std::string SshLiveClient::Reason() const
{
    std::lock_guard lock(m_mutex);
    return m_reason;
}

std::string SshLiveClient::Banner() const
{
    std::lock_guard lock(m_mutex);
    return m_banner;
}

bool SshLiveClient::AuthFailed() const
{
    std::lock_guard lock(m_mutex);
    return m_authFailed;
}

bool SshLiveClient::AskedHostKey() const
{
    std::lock_guard lock(m_mutex);
    return m_askedHostKey;
}

void SshLiveClient::OnSend(const uint8_t* data, size_t length)
{
    m_driver.Send(data, length);
}

void SshLiveClient::OnConnected()
{
    std::lock_guard lock(m_mutex);
    m_connected = true;
    m_changed.notify_all();
}

void SshLiveClient::OnData(const uint8_t* data, size_t length)
{
    std::lock_guard lock(m_mutex);
    m_received.append(reinterpret_cast<const char*>(data), length);
    m_changed.notify_all();
}

bool SshLiveClient::OnLoginRequest()
{
    m_engine.SetCredentials(m_user, m_password);
    return true;
}

void SshLiveClient::OnAuthFailed()
{
    std::lock_guard lock(m_mutex);
    m_authFailed = true;
    m_changed.notify_all();
}

std::string SshLiveClient::Fingerprint() const
{
    std::lock_guard lock(m_mutex);
    return m_fingerprint;
}

bool SshLiveClient::OnUnknownHostKey(const std::string&, uint16_t, const std::string& fingerprint)
{
    std::lock_guard lock(m_mutex);
    m_askedHostKey = true;
    m_fingerprint = fingerprint;
    return true;
}

void SshLiveClient::OnHostKeyChanged(const std::string&, uint16_t, const std::string&) {}

void SshLiveClient::OnBanner(const std::string& text)
{
    std::lock_guard lock(m_mutex);
    m_banner += text;
}

void SshLiveClient::OnClosed(const std::string& reason)
{
    std::lock_guard lock(m_mutex);
    m_closed = true;
    m_reason = reason;
    m_changed.notify_all();
}

} // namespace zelto::ssh::test
