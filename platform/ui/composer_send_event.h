#pragma once
// The text composer's send (message 1027), carrying its own copy of the
// text so that the receiver never reads a composer that has gone.
#include <string>

#include "platform/ui/posted_message.h"

inline constexpr uint32_t WM_ZE_COMPOSER_SEND = 1027;

class CComposerSendEvent : public platform::PostedMessage {
public:
    explicit CComposerSendEvent(std::string text) : PostedMessage(WM_ZE_COMPOSER_SEND, 0, 0), m_text(std::move(text)) {}

    // CP950 bytes.
    const std::string& Text() const { return m_text; }

private:
    std::string m_text;
};
