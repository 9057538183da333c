#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace zelto::ssh {

// What an SSH engine tells its owner. OnSend runs under the session's send
// lock (from whichever thread built the packet) and must write the bytes in
// order; every other call runs on the thread that fed the engine, without
// the lock, so a handler may call back into the engine (SendData,
// SetCredentials).
class CSshEngineEvents {
public:
    virtual ~CSshEngineEvents() = default;

    // Bytes for the server.
    virtual void OnSend(const uint8_t* data, size_t length) = 0;
    // The shell was granted (message 10024).
    virtual void OnConnected() = 0;
    // A run of shell output, normal or extended data (10025); valid during the call.
    virtual void OnData(const uint8_t* data, size_t length) = 0;
    // Authentication starts (10026): the handler calls SetCredentials and
    // returns true, or returns false when the user cancelled the login.
    virtual bool OnLoginRequest() = 0;
    // The server refused the password (10028).
    virtual void OnAuthFailed() = 0;
    // A host key not yet in the known-hosts store (10027); true accepts and stores it.
    virtual bool OnUnknownHostKey(const std::string& host, uint16_t port, const std::string& fingerprint) = 0;
    // The stored key differs from the one the server showed; the session then ends.
    virtual void OnHostKeyChanged(const std::string& host, uint16_t port, const std::string& fingerprint) = 0;
    // A user-authentication banner from the server, as the server sent it.
    virtual void OnBanner(const std::string& text) = 0;
    // The session ended (9912), once; the reason is for the user.
    virtual void OnClosed(const std::string& reason) = 0;
    // Called under the send lock: true while the transport holds so much
    // unsent that shell data should wait (CSshEngine::TransportReady resumes).
    virtual bool SendBacklogFull() const { return false; }
    // Shell data that SendData left over may be offered again; runs on the
    // thread that fed the engine, without the lock.
    virtual void OnSendRoom() {}
};

} // namespace zelto::ssh
