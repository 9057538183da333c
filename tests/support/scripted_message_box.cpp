#include "tests/support/scripted_message_box.h"

#include "platform/big5.h"

#include <gtest/gtest.h>

#include <utility>

namespace zelto::test {

namespace {

using platform::MessageBoxResult;
using platform::MessageBoxType;

bool TypeCanAnswer(MessageBoxType type, MessageBoxResult result)
{
    switch (type) {
    case MessageBoxType::Ok:
        return result == MessageBoxResult::Ok;
    case MessageBoxType::OkCancel:
        return result == MessageBoxResult::Ok || result == MessageBoxResult::Cancel;
    case MessageBoxType::YesNo:
        return result == MessageBoxResult::Yes || result == MessageBoxResult::No;
    case MessageBoxType::YesNoCancel:
        return result == MessageBoxResult::Yes || result == MessageBoxResult::No || result == MessageBoxResult::Cancel;
    }
    return false;
}

// The answer that lets the code under test go on least far.
MessageBoxResult RefusingAnswer(MessageBoxType type)
{
    switch (type) {
    case MessageBoxType::Ok:
        return MessageBoxResult::Ok;
    case MessageBoxType::OkCancel:
        return MessageBoxResult::Cancel;
    case MessageBoxType::YesNo:
        return MessageBoxResult::No;
    case MessageBoxType::YesNoCancel:
        return MessageBoxResult::Cancel;
    }
    return MessageBoxResult::Cancel;
}

} // namespace

class ScriptedMessageBox::Provider : public platform::MessageBoxProvider {
public:
    explicit Provider(std::shared_ptr<State> state) : m_state(std::move(state)) {}

    MessageBoxResult Show(const std::string& text, const std::string& caption, MessageBoxType type,
                          platform::MessageBoxIcon icon) override
    {
        std::lock_guard lock(m_state->mutex);
        m_state->asked.push_back({text, caption, type, icon});
        std::string shown = "message box \"" + platform::Big5ToUtf8(text) + "\" (caption \"" +
                            platform::Big5ToUtf8(caption) + "\", type " +
                            std::to_string(static_cast<int>(type)) + ")";
        if (m_state->next == m_state->answers.size()) {
            ADD_FAILURE() << "unscripted " << shown;
            return RefusingAnswer(type);
        }
        MessageBoxResult answer = m_state->answers[m_state->next++];
        if (!TypeCanAnswer(type, answer)) {
            ADD_FAILURE() << "scripted answer " << static_cast<int>(answer) << " cannot close " << shown;
            return RefusingAnswer(type);
        }
        return answer;
    }

private:
    std::shared_ptr<State> m_state;
};

ScriptedMessageBox::ScriptedMessageBox() : m_state(std::make_shared<State>())
{
    m_previous = platform::SetMessageBoxProvider(std::make_shared<Provider>(m_state));
}

ScriptedMessageBox::~ScriptedMessageBox()
{
    platform::SetMessageBoxProvider(m_previous);
    size_t unused = UnusedAnswers();
    if (unused != 0)
        ADD_FAILURE() << unused << " scripted message-box answer(s) never asked for";
}

void ScriptedMessageBox::Answer(MessageBoxResult result)
{
    std::lock_guard lock(m_state->mutex);
    m_state->answers.push_back(result);
}

std::vector<AskedMessageBox> ScriptedMessageBox::Asked() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->asked;
}

size_t ScriptedMessageBox::UnusedAnswers() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->answers.size() - m_state->next;
}

} // namespace zelto::test
