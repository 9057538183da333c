// The terminal status bar's Caps Lock and Num Lock panes follow the real
// keys of an X server, pressed through xdotool.
#include "shell/address_queue.h"

#include <QApplication>
#include <QtTest>
#include <memory>

#include "platform/folders.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/zelto_app.h"
#include "shell/ui/ze_tab_view.h"
#include "tests/support/temp_home.h"
#include "tests/support/xdotool.h"

namespace {

using zelto::test::Xdotool;

} // namespace

class FrameLockTest : public QObject {
    Q_OBJECT

private slots:
    void lockPanesShowTheKeyboardState();
};

void FrameLockTest::lockPanesShowTheKeyboardState()
{
    zelto::test::TempHome home;
    CZELTOApp app;
    g_strProgramFolder = platform::ProgramFolder();
    g_strFavoritesFolder = platform::FavoritesFolder();
    g_strDataFolder = platform::DataFolder();
    CMainFrame frame(app.Profile());
    frame.CloseSplash();
    frame.m_pTabView->SetImageList({CMainFrame::TabImage(0), CMainFrame::TabImage(1), CMainFrame::TabImage(2),
                                    CMainFrame::TabImage(3)});
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    frame.OpenAddress(true, "bbs://127.0.0.1:1", false);
    QCOMPARE(frame.StatusPaneCount(), 6);
    // Nothing told the state yet: the panes stay blank rather than guess.
    QCOMPARE(frame.StatusPaneText(3), QString());
    QCOMPARE(frame.StatusPaneText(4), QString());

    // Without a window manager a click gives the window the keyboard.
    const QPoint centre = frame.mapToGlobal(frame.rect().center());
    QVERIFY(Xdotool({"mousemove", std::to_string(centre.x()), std::to_string(centre.y()), "click", "1"}));
    QVERIFY(Xdotool({"key", "Caps_Lock"}));
    QTRY_COMPARE(frame.StatusPaneText(3), QStringLiteral("CAP"));
    QVERIFY(Xdotool({"key", "Num_Lock"}));
    QTRY_COMPARE(frame.StatusPaneText(4), QStringLiteral("NUM"));
    QVERIFY(Xdotool({"key", "Caps_Lock"}));
    QTRY_COMPARE(frame.StatusPaneText(3), QString());
    QCOMPARE(frame.StatusPaneText(4), QStringLiteral("NUM"));
    QVERIFY(Xdotool({"key", "Num_Lock"}));
    QTRY_COMPARE(frame.StatusPaneText(4), QString());
}

QTEST_MAIN(FrameLockTest)
#include "frame_lock_xtest.moc"
