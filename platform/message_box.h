#pragma once
// The one message-box interface of all code. The programs install a Qt box;
// tests install a scripted one that records what was asked and answers.
#include <memory>
#include <string>

namespace platform {

enum class MessageBoxType { Ok = 0, OkCancel = 1, YesNoCancel = 3, YesNo = 4 };
enum class MessageBoxIcon { None, Information, Warning, Error, Question };
enum class MessageBoxResult { Ok = 1, Cancel = 2, Yes = 6, No = 7 };

class MessageBoxProvider {
public:
    virtual ~MessageBoxProvider() = default;
    // text and caption are CP950 bytes.
    virtual MessageBoxResult Show(const std::string& text, const std::string& caption,
                                  MessageBoxType type, MessageBoxIcon icon) = 0;
};

// Shows a message box through the installed provider; with none installed the
// text goes to standard error and the default answer (Ok, Yes) is returned.
MessageBoxResult ShowMessageBox(const std::string& text, const std::string& caption = {},
                                MessageBoxType type = MessageBoxType::Ok,
                                MessageBoxIcon icon = MessageBoxIcon::None);
// Installs provider and returns the one it replaces.
std::shared_ptr<MessageBoxProvider> SetMessageBoxProvider(std::shared_ptr<MessageBoxProvider> provider);

} // namespace platform
