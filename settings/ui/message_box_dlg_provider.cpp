#include "settings/ui/message_box_dlg_provider.h"

#include <QApplication>

#include "platform/ui/qt_big5.h"
#include "settings/ui/message_box_dlg.h"

platform::MessageBoxResult CMessageBoxDlgProvider::Show(const std::string& text, const std::string& caption,
                                                        platform::MessageBoxType type, platform::MessageBoxIcon)
{
    CMessageBoxDlg dialog(platform::QStringFromBig5(text), int(type), platform::QStringFromBig5(caption),
                          QApplication::activeWindow());
    dialog.exec();
    return platform::MessageBoxResult(dialog.Result() ? dialog.Result() : 2);
}
