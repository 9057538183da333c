#include "terminal/ui/term_message.h"

#include "platform/big5.h"
#include "platform/message_box.h"

void ShowTermText(const std::string& utf8, const std::string& caption)
{
    platform::ShowMessageBox(platform::Utf8ToBig5(utf8), platform::Utf8ToBig5(caption));
}

bool AskTermYesNo(const std::string& utf8)
{
    return platform::ShowMessageBox(platform::Utf8ToBig5(utf8), platform::Utf8ToBig5("Zelto"),
                                    platform::MessageBoxType::YesNo, platform::MessageBoxIcon::Question)
        == platform::MessageBoxResult::Yes;
}
