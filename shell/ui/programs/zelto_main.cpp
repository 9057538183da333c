// Zelto: web pages and BBS sessions side by side in the tabs of one window.
#include <QApplication>
#include <memory>
#include <string>
#include <string_view>

#include "platform/big5.h"
#include "platform/message_box.h"
#include "platform/sound.h"
#include "settings/ui/message_box_dlg_provider.h"
#include "platform/ui/qt_sound.h"
#include "shell/ui/zelto_app.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zelto"));
    platform::SetMessageBoxProvider(std::make_shared<CMessageBoxDlgProvider>());
    platform::SetSoundProvider(std::make_shared<platform::QtSound>());

    // The address is the whole command line, as one text; the web engine's
    // own switch is no part of it.
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--no-sandbox")
            continue;
        if (!commandLine.empty())
            commandLine += ' ';
        commandLine += argv[i];
    }
    CZELTOApp zelto;
    if (!zelto.InitInstance(platform::Utf8ToBig5(commandLine)))
        return zelto.ExitCode();
    return app.exec();
}
