#include "settings/ui/message_box_dlg_provider.h"

#include <QApplication>

#include "platform/ui/qt_big5.h"
#include "platform/ui/qt_message_box.h"
#include "settings/ui/message_box_dlg.h"

namespace {

int DialogIcon(platform::MessageBoxIcon icon)
{
    switch (icon) {
    case platform::MessageBoxIcon::None: return CMessageBoxDlg::kIconNone;
    case platform::MessageBoxIcon::Information: return CMessageBoxDlg::kIconInformation;
    case platform::MessageBoxIcon::Warning: return CMessageBoxDlg::kIconExclamation;
    case platform::MessageBoxIcon::Error: return CMessageBoxDlg::kIconError;
    case platform::MessageBoxIcon::Question: return CMessageBoxDlg::kIconQuestion;
    }
    return CMessageBoxDlg::kIconNone;
}

} // namespace

platform::MessageBoxResult CMessageBoxDlgProvider::Show(const std::string& text, const std::string& caption,
                                                        platform::MessageBoxType type, platform::MessageBoxIcon icon)
{
    // The program's own box knows OK, OK/Cancel and Yes/No only.
    if (type == platform::MessageBoxType::YesNoCancel)
        return platform::QtMessageBox().Show(text, caption, type, icon);
    CMessageBoxDlg dialog(platform::QStringFromBig5(text), int(type), platform::QStringFromBig5(caption),
                          QApplication::activeWindow());
    // The icon the caller asked for, none included.
    dialog.SetIconId(DialogIcon(icon));
    dialog.exec();
    return platform::MessageBoxResult(dialog.Result() ? dialog.Result() : 2);
}
