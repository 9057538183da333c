#pragma once
// Answers the program's message boxes from a script while it is alive: every
// box asked is recorded, each takes the next scripted answer, and a box that
// finds no answer left, or an answer its buttons cannot give, fails the test.
#include "platform/message_box.h"

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace zelto::test {

struct AskedMessageBox {
    std::string text;    // CP950 bytes, as asked
    std::string caption; // CP950 bytes, as asked
    platform::MessageBoxType type;
    platform::MessageBoxIcon icon;
};

class ScriptedMessageBox {
public:
    // Installs itself as the message-box provider; the one it replaced comes back on destruction.
    ScriptedMessageBox();
    // Fails the test when scripted answers were never asked for.
    ~ScriptedMessageBox();
    ScriptedMessageBox(const ScriptedMessageBox&) = delete;
    ScriptedMessageBox& operator=(const ScriptedMessageBox&) = delete;

    // Queues the answer of the next box not yet answered.
    void Answer(platform::MessageBoxResult result);
    std::vector<AskedMessageBox> Asked() const;
    size_t UnusedAnswers() const;

private:
    struct State {
        mutable std::mutex mutex;
        std::vector<AskedMessageBox> asked;
        std::vector<platform::MessageBoxResult> answers;
        size_t next = 0;
    };
    class Provider;

    std::shared_ptr<State> m_state;
    std::shared_ptr<platform::MessageBoxProvider> m_previous;
};

} // namespace zelto::test
