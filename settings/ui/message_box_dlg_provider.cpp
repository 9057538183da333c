#include "settings/ui/message_box_dlg_provider.h"

#include <QApplication>

#include "platform/ui/qt_big5.h"
#include "platform/ui/qt_message_box.h"
#include "settings/ui/message_box_dlg.h"

platform::MessageBoxResult CMessageBoxDlgProvider::Show(const std::string& text, const std::string& caption,
                                                        platform::MessageBoxType type, platform::MessageBoxIcon icon)
{
    // The program's own box knows OK, OK/Cancel and Yes/No only.
    if (type == platform::MessageBoxType::YesNoCancel)
        return platform::QtMessageBox().Show(text, caption, type, icon);
    CMessageBoxDlg dialog(platform::QStringFromBig5(text), int(type), platform::QStringFromBig5(caption),
                          QApplication::activeWindow());
    dialog.exec();
    return platform::MessageBoxResult(dialog.Result() ? dialog.Result() : 2);
}
