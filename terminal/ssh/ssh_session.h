#pragma once
// One SSH connection of a terminal view, run on a thread of its own: the
// engine and its socket driver, and the messages that tell the view about
// the session. Sent messages (connected, data, login, host key) wait on the
// session thread until the view has handled them or the session is stopped;
// the others are posted. Every message carries the session's id, so that a
// view drops what a session it has stopped still had under way.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include "terminal/ssh/ssh_engine.h"
#include "terminal/ssh/ssh_socket_driver.h"

namespace zelto::ssh {

inline constexpr uint32_t WM_ZE_SSH_CLOSED = 9912;
inline constexpr uint32_t WM_ZE_SSH_CONNECTED = 10024;
inline constexpr uint32_t WM_ZE_SSH_DATA = 10025;
inline constexpr uint32_t WM_ZE_SSH_LOGIN = 10026;
inline constexpr uint32_t WM_ZE_SSH_HOST_KEY = 10027;
inline constexpr uint32_t WM_ZE_SSH_AUTH_FAILED = 10028;
// Posted: shell data the session left over may be offered again.
inline constexpr uint32_t WM_ZE_SSH_SEND_ROOM = 10029;

struct SshSessionConfig {
    uint32_t address = 0; // IPv4, network byte order
    uint16_t port = 22;
    std::string host;     // as the user wrote it, for the known-hosts entry
    std::string knownHostsPath;
    std::chrono::milliseconds timeout{30000};
};

class CSshSession : private CSshEngineEvents {
public:
    class Owner {
    public:
        virtual ~Owner() = default;
        // Queues (message, session id) for the owner's thread; never waits.
        virtual void PostToOwner(uint32_t message, uintptr_t session) = 0;
    };

    // What a WM_ZE_SSH_HOST_KEY message asks.
    struct HostKeyQuestion {
        std::string host;
        uint16_t port = 0;
        std::string fingerprint;
        bool changed = false; // the stored key differs: the session ends
    };

    CSshSession(Owner& owner, SshSessionConfig config);
    // Stops the session and waits for its thread.
    ~CSshSession() override;
    CSshSession(const CSshSession&) = delete;
    CSshSession& operator=(const CSshSession&) = delete;

    uintptr_t Id() const { return m_id; }
    void Start();
    // The whole life of the connection, on the session thread.
    void ConnectAndRun();

    // Owner's thread: the count of bytes taken. Fewer than length while the
    // server takes no more input; WM_ZE_SSH_SEND_ROOM follows once the
    // rest may be offered again.
    size_t SendData(const uint8_t* data, size_t length);
    // While the owner handles WM_ZE_SSH_LOGIN: without it the login is cancelled.
    void SetCredentials(const std::string& user, const std::string& password);
    // While the owner handles WM_ZE_SSH_HOST_KEY.
    const HostKeyQuestion& Question() const { return m_question; }
    void AnswerHostKey(bool accept) { m_hostKeyAccepted = accept; }
    // While the owner handles WM_ZE_SSH_DATA.
    const std::string& Data() const { return m_data; }
    // The owner has handled the sent message the session waits on.
    void Handled();
    // Stops the session: nothing more reaches the owner, and a thread blocked
    // in the network or in a sent message goes on at once and ends.
    void Abort();
    // Closes the socket and posts WM_ZE_SSH_CLOSED.
    void CloseConnection();

    bool Finished() const { return m_finished; }
    // Waits at most timeout for the thread to end; true when it has.
    bool WaitFinished(std::chrono::milliseconds timeout);
    bool Stopped() const { return m_stopped; }
    void Join();
    // Why the session ended, and whether the user is told.
    std::string CloseReason() const;
    bool ReasonForUser() const;
    SshEnd EndCause() const;
    // The server's own text or what could not be agreed on; may be empty.
    std::string EndDetail() const;
    // The errno of a failed connect.
    int ConnectError() const;
    const CSshEngine& Engine() const { return m_engine; }

private:
    void OnSend(const uint8_t* data, size_t length) override;
    void OnConnected() override;
    void OnData(const uint8_t* data, size_t length) override;
    bool OnLoginRequest() override;
    void OnAuthFailed() override;
    bool OnUnknownHostKey(const std::string& host, uint16_t port, const std::string& fingerprint) override;
    void OnHostKeyChanged(const std::string& host, uint16_t port, const std::string& fingerprint) override;
    void OnBanner(const std::string& text) override;
    void OnClosed(const std::string& reason) override;
    bool SendBacklogFull() const override { return m_driver.BacklogFull(); }
    void OnSendRoom() override { Post(WM_ZE_SSH_SEND_ROOM); }

    void Post(uint32_t message);
    // Posts the message and waits until the owner handled it; false when
    // the session was stopped first.
    bool SendToOwner(uint32_t message);
    void SetEnd(const std::string& reason, SshEnd end, const std::string& detail, int connectError = 0);

    const uintptr_t m_id;
    SshSessionConfig m_config;
    CSshSocketDriver m_driver;
    CSshEngine m_engine;
    std::thread m_thread;

    // Guards the owner, the sent-message hand-shake and the close reason.
    mutable std::mutex m_mutex;
    std::condition_variable m_handledChanged;
    Owner* m_pOwner;
    bool m_handled = false;
    std::atomic<bool> m_stopped{false};
    std::atomic<bool> m_finished{false};
    std::atomic<bool> m_closedPosted{false};
    std::string m_reason;
    SshEnd m_end = SshEnd::None;
    std::string m_endDetail;
    int m_connectError = 0;

    std::string m_data;
    HostKeyQuestion m_question;
    bool m_hostKeyAccepted = false;
    bool m_credentialsSet = false;
};

} // namespace zelto::ssh
