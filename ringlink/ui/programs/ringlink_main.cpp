// Ringlink: the dial-up manager. One copy per user: a second start shows the
// first one and ends.
#include "platform/dialup_chooser.h"
#include "platform/message_box.h"
#include "platform/ui/qt_message_box.h"
#include "platform/window_class.h"
#include "ringlink/ui/dialup_dlg.h"
#include "ringlink/ui/qt_tray_icon.h"
#include "ringlink/ui/system_tray.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    if (auto running = platform::WindowClass::Find(ringlink::kDialupClassName)) {
        running->PostMessage(ringlink::WM_SECOND_INSTANCE, 1, 1);
        return 0;
    }
    QApplication app(argc, argv);
    // The window lives on in the tray when hidden.
    QApplication::setQuitOnLastWindowClosed(false);
    platform::SetMessageBoxProvider(std::make_shared<platform::QtMessageBox>());
    std::string error;
    auto service = platform::OpenDialupService(&error);
    if (!error.empty())
        std::fprintf(stderr, "ringlink: %s\n", error.c_str());
    ringlink::CDialupDlg* dialogPointer = nullptr;
    auto tray = std::make_unique<ringlink::QtTrayIcon>([&dialogPointer] {
        if (dialogPointer)
            dialogPointer->Tray().RunDefaultItem();
    });
    ringlink::CDialupDlg dialog(*service, std::move(tray));
    dialogPointer = &dialog;
    dialog.SetServiceProblem(error);
    if (!dialog.RegisterClass()) {
        // Another copy took the class meanwhile.
        if (auto running = platform::WindowClass::Find(ringlink::kDialupClassName))
            running->PostMessage(ringlink::WM_SECOND_INSTANCE, 1, 1);
        return 0;
    }
    QObject::connect(&dialog, &QDialog::finished, &app, &QApplication::quit);
    dialog.show();
    return app.exec();
}
