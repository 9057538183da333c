#pragma once
// The message boxes of the programs: a modal QMessageBox over the active
// window, with the buttons of the type and CP950 text shown as Unicode.
#include "platform/message_box.h"

namespace platform {

class QtMessageBox : public MessageBoxProvider {
public:
    MessageBoxResult Show(const std::string& text, const std::string& caption, MessageBoxType type,
                          MessageBoxIcon icon) override;
};

} // namespace platform
