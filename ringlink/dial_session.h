#pragma once
// One connect: a dial of the selected entry, and on failure the redial loop
// with its prompt and ISP switching. The window drives it with Tick() about
// every 40 ms, so its event loop keeps running (no nested loop), and answers
// the prompt it asks for. Texts are CP950 bytes.
#include "ringlink/dialup_settings.h"
#include "ringlink/ras_dialer.h"

#include <memory>
#include <string>

namespace ringlink {

inline constexpr int kDialTickMs = 40;

class CDialSession {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
        // The connection state's text, for the status line.
        virtual void OnStatusText(const std::string& text) = 0;
        // Redial is off: "錯誤：" and the error.
        virtual void OnDialError(const std::string& error) = 0;
        // The countdown prompt; answer with AnswerRedialPrompt.
        virtual void OnRedialPrompt(const std::string& error, int seconds) = 0;
        // The selection moved on to the next entry.
        virtual void OnIspSwitched() = 0;
        // The service lost the connection's handle during a dial.
        virtual void OnInvalidHandle() = 0;
        virtual void OnFinished(bool connected) = 0;
    };

    CDialSession(platform::DialupService& service, CDialupSettings& settings, Listener& listener);

    // Dials the selected entry (attempt 0).
    void Start();
    // One turn of the dial loop.
    void Tick();
    // Seen at the next turn; a dial that is then still running has failed.
    void Cancel() { m_cancel = true; }
    bool Cancelled() const { return m_cancel; }
    void AnswerRedialPrompt(bool redial);

    bool Dialling() const { return m_state == State::Dialling; }
    bool Prompting() const { return m_state == State::Prompting; }
    // The dialer of the running or last dial (its connection is the line).
    CRasDialer& Dialer() { return *m_dialer; }
    const std::string& ErrorText() const { return m_errorText; }

private:
    enum class State { Idle, Dialling, Prompting };

    void StartDial();
    void DialFailed();
    void Finish(bool connected);

    platform::DialupService& m_service;
    CDialupSettings& m_settings;
    Listener& m_listener;
    std::unique_ptr<CRasDialer> m_dialer;
    // The running dial's errors; its notifier holds it weakly.
    std::shared_ptr<DialErrorRecord> m_error;
    State m_state = State::Idle;
    bool m_cancel = false;
    unsigned m_attempts = 0;
    std::string m_statusText;
    std::string m_errorText;
};

// What uses the modem already.
enum class ModemUse { Free, OtherProgram, ThisProgram };
struct ExistingConnection {
    ModemUse use = ModemUse::Free;
    platform::ActiveConnection connection;
};
ExistingConnection CheckExistingConnection(const CRasDialer& dialer);

} // namespace ringlink
