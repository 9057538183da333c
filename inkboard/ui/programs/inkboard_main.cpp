// Placeholder window until the program's own frame is built.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Inkboard"));
    window.resize(800, 600);
    window.show();
    return app.exec();
}
