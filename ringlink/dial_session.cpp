#include "ringlink/dial_session.h"

#include "platform/big5.h"

namespace ringlink {

CDialSession::CDialSession(platform::DialupService& service, CDialupSettings& settings, Listener& listener)
    : m_service(service), m_settings(settings), m_listener(listener),
      m_dialer(std::make_unique<CRasDialer>(service)), m_error(std::make_shared<DialErrorRecord>())
{
}

void CDialSession::Start()
{
    m_cancel = false;
    m_attempts = 0;
    m_dialer = std::make_unique<CRasDialer>(m_service);
    StartDial();
}

void CDialSession::StartDial()
{
    m_state = State::Dialling;
    // A record of its own, so a late notifier of an earlier dial writes nowhere.
    m_error = std::make_shared<DialErrorRecord>();
    const IspEntry& entry = m_settings.Selected();
    const platform::DialParams params{entry.EntryName, m_settings.BuildDialString(m_settings.IspIndex()),
                                      entry.UserName, entry.Password};
    std::weak_ptr<DialErrorRecord> record = m_error;
    const uint32_t rc = m_dialer->Dial(params, [record](platform::DialConnection, uint32_t, uint32_t error,
                                                        uint32_t extended) {
        if (auto alive = record.lock())
            alive->Record(error, extended);
    });
    // A dial that did not start fails with its own error rather than
    // waiting for a state that never comes.
    if (rc != 0)
        m_error->Record(rc, 0);
    m_errorText.clear();
}

void CDialSession::Tick()
{
    if (m_state != State::Dialling)
        return;
    if (m_cancel) {
        m_errorText = platform::Utf8ToBig5("手動取消連線");
        DialFailed();
        return;
    }
    const DialProgress progress = m_dialer->GetStatus();
    if (progress.invalidHandle && m_error->error == 0) {
        m_listener.OnInvalidHandle();
        m_error->Record(platform::kDialErrorInvalidHandle, 0);
    }
    if (!progress.text.empty())
        m_statusText = progress.text;
    if (m_error->error != 0) {
        m_statusText = m_dialer->GetErrorText(m_error->error, m_error->extended);
        m_errorText = m_statusText;
        m_listener.OnStatusText(m_statusText);
        m_dialer->HangUpEntry(m_settings.Selected().EntryName);
        DialFailed();
        return;
    }
    m_listener.OnStatusText(m_statusText);
    if (!progress.ended)
        return;
    if (progress.connected) {
        Finish(true);
        return;
    }
    DialFailed();
}

void CDialSession::DialFailed()
{
    const DialupOptions& options = m_settings.Options();
    if (!options.AutoRedial && !m_cancel) {
        m_state = State::Idle;
        m_listener.OnDialError(m_errorText);
        Finish(false);
        return;
    }
    if (m_cancel || m_attempts >= static_cast<unsigned>(options.RedialMax)) {
        Finish(false);
        return;
    }
    m_state = State::Prompting;
    m_listener.OnRedialPrompt(m_errorText, options.RedialInterval);
}

void CDialSession::AnswerRedialPrompt(bool redial)
{
    if (m_state != State::Prompting)
        return;
    if (!redial || m_cancel) {
        Finish(false);
        return;
    }
    // The last dial is over, so its dialer may go.
    m_dialer = std::make_unique<CRasDialer>(m_service);
    if (m_settings.Options().AutoSwitchISP) {
        m_settings.SetIspIndex((m_settings.IspIndex() + 1) % m_settings.NumIsp());
        m_listener.OnIspSwitched();
    }
    ++m_attempts;
    StartDial();
}

void CDialSession::Finish(bool connected)
{
    m_state = State::Idle;
    m_listener.OnFinished(connected);
}

ExistingConnection CheckExistingConnection(const CRasDialer& dialer)
{
    const auto active = dialer.FindModemConnection();
    if (!active)
        return {};
    for (const char* ours : {"ZE 免費撥接", "Zelto 免費撥接", "Tarnex 免費撥接"}) {
        if (platform::Big5Find(active->entryName, platform::Utf8ToBig5(ours)) != std::string::npos)
            return {ModemUse::ThisProgram, *active};
    }
    return {ModemUse::OtherProgram, *active};
}

} // namespace ringlink
