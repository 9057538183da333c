// Inkboard, the ANSI art editor.
#include <QApplication>
#include <memory>

#include "inkboard/ui/inkboard_view.h"
#include "inkboard/ui/main_frame.h"
#include "platform/message_box.h"
#include "platform/ui/qt_message_box.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Inkboard"));
    platform::SetMessageBoxProvider(std::make_shared<platform::QtMessageBox>());
    CMainFrame frame;
    const QStringList args = QApplication::arguments();
    if (args.size() > 1)
        frame.OpenFromCommandLine(args.at(1).toStdString());
    frame.show();
    frame.View()->setFocus();
    return app.exec();
}
