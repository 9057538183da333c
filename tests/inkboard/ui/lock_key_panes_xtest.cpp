// The lock panes read the X server's keyboard indicators.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QtTest>

#include "inkboard/ui/lock_key_panes.h"

#include <X11/XKBlib.h>

class LockKeyPanesTest : public QObject {
    Q_OBJECT

private slots:
    void capsLockShowsItsPane();

private:
    static void LockCaps(bool on)
    {
        auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
        QVERIFY(x11 && x11->display());
        XkbLockModifiers(x11->display(), XkbUseCoreKbd, LockMask, on ? LockMask : 0);
        XSync(x11->display(), False);
    }
};

void LockKeyPanesTest::capsLockShowsItsPane()
{
    QMainWindow window;
    auto* panes = new CLockKeyPanes(window.statusBar());
    window.show();
    LockCaps(true);
    QTRY_VERIFY_WITH_TIMEOUT((panes->Refresh(), panes->Pane(0)->text() == QStringLiteral("CAP")), 5000);
    LockCaps(false);
    QTRY_VERIFY_WITH_TIMEOUT((panes->Refresh(), panes->Pane(0)->text().isEmpty()), 5000);
}

QTEST_MAIN(LockKeyPanesTest)
#include "lock_key_panes_xtest.moc"
