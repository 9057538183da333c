#pragma once
// Records what a dial session asks of the window, in UTF-8.
#include "ringlink/dial_session.h"

#include <string>
#include <utility>
#include <vector>

namespace zelto::test {

class RecordingWindow : public ringlink::CDialSession::Listener {
public:
    // How the redial prompt is answered.
    bool answerPrompt = true;
    std::vector<std::string> statuses;
    std::vector<std::string> errors;
    std::vector<std::pair<std::string, int>> prompts;
    int switches = 0;
    int finished = 0;
    bool connected = false;

    void OnStatusText(const std::string& text) override;
    void OnDialError(const std::string& error) override;
    void OnRedialPrompt(const std::string& error, int seconds) override;
    void OnIspSwitched() override { ++switches; }
    void OnInvalidHandle() override {}
    void OnFinished(bool ok) override
    {
        ++finished;
        connected = ok;
    }
};

} // namespace zelto::test
