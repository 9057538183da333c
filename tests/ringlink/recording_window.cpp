#include "tests/ringlink/recording_window.h"

#include "platform/big5.h"

namespace zelto::test {

void RecordingWindow::OnStatusText(const std::string& text) { statuses.push_back(platform::Big5ToUtf8(text)); }

void RecordingWindow::OnDialError(const std::string& error) { errors.push_back(platform::Big5ToUtf8(error)); }

void RecordingWindow::OnRedialPrompt(const std::string& error, int seconds)
{
    prompts.emplace_back(platform::Big5ToUtf8(error), seconds);
}

} // namespace zelto::test
