#pragma once
// Small text helpers the frame's files share: UTF-8 source texts become the
// Big5 bytes the message boxes and the profile take.
#include <string>

#include "platform/big5.h"
#include "platform/message_box.h"

// The frame's values in the class-library profile.
inline constexpr char kFrameSettingsSection[] = "Settings";

inline std::string Big5(const std::string& utf8) { return platform::Utf8ToBig5(utf8); }

// A Yes/No question in the program's name; true for Yes.
inline bool AskYesNo(const std::string& utf8)
{
    return platform::ShowMessageBox(Big5(utf8), Big5("Zelto"), platform::MessageBoxType::YesNo,
                                    platform::MessageBoxIcon::Question)
        == platform::MessageBoxResult::Yes;
}
