// The SSH login dialog: entries hold at most 20 bytes of Big5 and never
// half a character; the password is masked; the user name has the focus.
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include "platform/ui/qt_big5.h"
#include "terminal/ui/ssh_login_dlg.h"

namespace {

// One key press per character, as an input method hands them over.
void Type(QWidget* edit, const QString& text)
{
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

} // namespace

class SshLoginDlgTest : public QObject {
    Q_OBJECT

private slots:
    void entriesKeepTwentyBytesOfWholeCharacters_data();
    void entriesKeepTwentyBytesOfWholeCharacters();
    void passwordIsMaskedAndUserHasTheFocus();
};

void SshLoginDlgTest::entriesKeepTwentyBytesOfWholeCharacters_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::newRow("21 letters") << QString(21, 'a') << QString(20, 'a');
    QTest::newRow("11 Big5 characters") << QString(11, QChar(0x4E2D)) << QString(10, QChar(0x4E2D));
    QTest::newRow("a letter and 10 Big5 characters")
        << (QString("a") + QString(10, QChar(0x4E2D))) << (QString("a") + QString(9, QChar(0x4E2D)));
}

void SshLoginDlgTest::entriesKeepTwentyBytesOfWholeCharacters()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    CSshLoginDlg dialog(nullptr, "bbs.example");
    for (QLineEdit* edit : {dialog.UserEdit(), dialog.PasswordEdit()}) {
        Type(edit, typed);
        QCOMPARE(edit->text(), kept);
        QVERIFY(platform::Big5FromQString(edit->text()).size() <= CSshLoginDlg::kMaxEntry);
    }
    dialog.accept();
    QCOMPARE(dialog.UserName(), platform::Big5FromQString(kept));
    QCOMPARE(dialog.Password(), platform::Big5FromQString(kept));
}

void SshLoginDlgTest::passwordIsMaskedAndUserHasTheFocus()
{
    CSshLoginDlg dialog(nullptr, "bbs.example");
    QCOMPARE(dialog.windowTitle(), QStringLiteral("SSH登入"));
    QCOMPARE(dialog.PasswordEdit()->echoMode(), QLineEdit::Password);
    QCOMPARE(dialog.findChild<QLabel*>(QString::number(CSshLoginDlg::kAddressId))->text(), QStringLiteral("bbs.example"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.focusWidget(), static_cast<QWidget*>(dialog.UserEdit()));
}

QTEST_MAIN(SshLoginDlgTest)
#include "ssh_login_dlg_test.moc"
