#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "terminal/ssh/ssh_engine.h"
#include "terminal/ssh/ssh_socket_driver.h"

namespace zelto::ssh::test {

// An engine on a real socket to 127.0.0.1, run on its own thread as the
// session thread will run it; the test waits for what arrives.
class SshLiveClient : public CSshEngineEvents {
public:
    SshLiveClient(uint16_t port, std::string user, std::string password, std::string knownHosts);
    ~SshLiveClient() override;

    bool Start();
    void SendText(std::string_view text);
    // Waits until the received text contains the needle (or the session ends).
    bool WaitFor(std::string_view needle, std::chrono::seconds timeout = std::chrono::seconds(30));
    // Waits until the needle was received count times.
    bool WaitForCount(std::string_view needle, size_t count, std::chrono::seconds timeout = std::chrono::seconds(30));
    bool WaitConnected(std::chrono::seconds timeout = std::chrono::seconds(30));
    // Waits until the session ended and its thread has finished.
    bool WaitClosed(std::chrono::seconds timeout = std::chrono::seconds(30));

    std::string Received() const;
    std::string Reason() const;
    std::string Banner() const;
    bool AuthFailed() const;
    bool AskedHostKey() const;
    std::string Fingerprint() const;
    CSshEngine& Engine() { return m_engine; }

    void OnSend(const uint8_t* data, size_t length) override;
    void OnConnected() override;
    void OnData(const uint8_t* data, size_t length) override;
    bool OnLoginRequest() override;
    void OnAuthFailed() override;
    bool OnUnknownHostKey(const std::string& host, uint16_t port, const std::string& fingerprint) override;
    void OnHostKeyChanged(const std::string& host, uint16_t port, const std::string& fingerprint) override;
    void OnBanner(const std::string& text) override;
    void OnClosed(const std::string& reason) override;

private:
    template <typename Pred>
    bool WaitUntil(std::chrono::seconds timeout, Pred pred);

    uint16_t m_port;
    std::string m_user;
    std::string m_password;
    CSshSocketDriver m_driver;
    CSshEngine m_engine;
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::string m_received;
    std::string m_reason;
    std::string m_banner;
    bool m_connected = false;
    bool m_closed = false;
    bool m_authFailed = false;
    bool m_askedHostKey = false;
    std::string m_fingerprint;
};

} // namespace zelto::ssh::test
