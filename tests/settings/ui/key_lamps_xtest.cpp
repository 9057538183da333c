#include <QProcess>
#include <QtTest>

#include <memory>

#include "settings/ui/key_string_dlg.h"
#include "tests/settings/ui/settings_hive.h"

class KeyLampsXTest : public QObject {
    Q_OBJECT

private slots:
    void capsLampFollowsCapsLock()
    {
        zelto::test::SettingsHive hive;
        CKeyStringDlg dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(!dialog.LampLit(1229));
        QCOMPARE(QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Caps_Lock")}), 0);
        QTRY_VERIFY_WITH_TIMEOUT(dialog.LampLit(1229), 10000);
        QVERIFY(!dialog.LampLit(1227));
        QCOMPARE(QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Caps_Lock")}), 0);
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.LampLit(1229), 10000);
    }
};

QTEST_MAIN(KeyLampsXTest)
#include "key_lamps_xtest.moc"
