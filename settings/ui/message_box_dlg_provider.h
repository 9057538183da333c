#pragma once
// Shows the programs' message boxes through CMessageBoxDlg.
#include "platform/message_box.h"

class CMessageBoxDlgProvider : public platform::MessageBoxProvider {
public:
    platform::MessageBoxResult Show(const std::string& text, const std::string& caption,
                                    platform::MessageBoxType type, platform::MessageBoxIcon icon) override;
};
