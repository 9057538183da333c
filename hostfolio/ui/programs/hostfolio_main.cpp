// Hostfolio: the BBS site lists, with the chosen site opened in Zelto.
#include <QApplication>
#include <memory>

#include "hostfolio/bbs_catalog.h"
#include "hostfolio/ui/der_ozaveza_app.h"
#include "platform/message_box.h"
#include "platform/ui/qt_message_box.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("DerOzaveza"));
    platform::SetMessageBoxProvider(std::make_shared<platform::QtMessageBox>());
    if (CDerOzavezaApp::ActivateRunningInstance())
        return 0;
    // Owned here and saved after the frame is gone, while the registry works.
    CBbsCatalog catalog;
    int exitCode = 0;
    {
        CDerOzavezaApp hostfolio(catalog);
        if (!hostfolio.InitInstance())
            return 0;
        exitCode = QApplication::exec();
    }
    catalog.SaveAll();
    return exitCode;
}
