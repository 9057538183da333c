// The program's message box: its title is whole even when the text is
// short, a box without a caption carries the program's name, and its
// buttons give the answer of their type.
#include "platform/ui/qt_message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <functional>

#include "platform/big5.h"

using platform::MessageBoxIcon;
using platform::MessageBoxResult;
using platform::MessageBoxType;

namespace {

// Runs look on the box once it is up, then presses the button named press.
void WhenTheBoxIsUp(const std::function<void(QMessageBox&)>& look, QMessageBox::StandardButton press)
{
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, look, press] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        look(*box);
        if (press != QMessageBox::NoButton)
            box->button(press)->click();
    });
    poll->start(5);
}

} // namespace

class QtMessageBoxTest : public QObject {
    Q_OBJECT

private slots:
    void titleIsShownWhole_data();
    void titleIsShownWhole();
    void answersFollowTheButtons_data();
    void answersFollowTheButtons();
};

void QtMessageBoxTest::titleIsShownWhole_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shown");
    QTest::newRow("short text, program name") << QStringLiteral("Zelto") << QStringLiteral("Zelto");
    QTest::newRow("long Big5 title") << QStringLiteral("Zelto 連線錯誤：無法解析主機名稱")
                                     << QStringLiteral("Zelto 連線錯誤：無法解析主機名稱");
    QTest::newRow("no caption") << QString() << QStringLiteral("Zelto");
}

void QtMessageBoxTest::titleIsShownWhole()
{
    QFETCH(QString, caption);
    QFETCH(QString, shown);
    QString title;
    int width = 0;
    int titleWidth = 0;
    WhenTheBoxIsUp(
        [&](QMessageBox& box) {
            title = box.windowTitle();
            width = box.width();
            QFont bold = box.font();
            bold.setBold(true);
            titleWidth = QFontMetrics(bold).horizontalAdvance(title);
        },
        QMessageBox::Ok);
    platform::QtMessageBox provider;
    QCOMPARE(provider.Show("x", platform::Utf8ToBig5(caption.toStdString()), MessageBoxType::Ok, MessageBoxIcon::Error),
             MessageBoxResult::Ok);
    QCOMPARE(title, shown);
    // Beside the title the bar needs room for the window manager's buttons.
    QVERIFY2(width >= titleWidth + 100, qPrintable(QStringLiteral("box %1, title %2").arg(width).arg(titleWidth)));
}

void QtMessageBoxTest::answersFollowTheButtons_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("press");
    // Typed instead of clicking when not empty.
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("answer");
    // Every button of the box, as shown, without its mnemonic mark.
    QTest::addColumn<QStringList>("captions");
    const QStringList ok{QStringLiteral("確定")};
    const QStringList okCancel{QStringLiteral("確定"), QStringLiteral("取消")};
    const QStringList yesNo{QStringLiteral("是(Y)"), QStringLiteral("否(N)")};
    const QStringList yesNoCancel{QStringLiteral("是(Y)"), QStringLiteral("否(N)"), QStringLiteral("取消")};
    QTest::newRow("ok") << int(MessageBoxType::Ok) << int(QMessageBox::Ok) << QString() << int(MessageBoxResult::Ok)
                        << ok;
    QTest::newRow("cancel") << int(MessageBoxType::OkCancel) << int(QMessageBox::Cancel) << QString()
                            << int(MessageBoxResult::Cancel) << okCancel;
    QTest::newRow("yes") << int(MessageBoxType::YesNo) << int(QMessageBox::Yes) << QString()
                         << int(MessageBoxResult::Yes) << yesNo;
    QTest::newRow("no") << int(MessageBoxType::YesNo) << int(QMessageBox::No) << QString() << int(MessageBoxResult::No)
                        << yesNo;
    QTest::newRow("typed y") << int(MessageBoxType::YesNo) << 0 << QStringLiteral("y") << int(MessageBoxResult::Yes)
                             << yesNo;
    QTest::newRow("typed n") << int(MessageBoxType::YesNo) << 0 << QStringLiteral("n") << int(MessageBoxResult::No)
                             << yesNo;
    QTest::newRow("no of three") << int(MessageBoxType::YesNoCancel) << int(QMessageBox::No) << QString()
                                 << int(MessageBoxResult::No) << yesNoCancel;
}

void QtMessageBoxTest::answersFollowTheButtons()
{
    QFETCH(int, type);
    QFETCH(int, press);
    QFETCH(QString, key);
    QFETCH(int, answer);
    QFETCH(QStringList, captions);
    QStringList shown;
    const auto look = [&shown, key](QMessageBox& box) {
        for (QAbstractButton* button : box.buttons())
            shown << button->text().remove(QLatin1Char('&'));
        if (!key.isEmpty())
            QTest::keyClick(&box, key.at(0).toLatin1());
    };
    WhenTheBoxIsUp(look, key.isEmpty() ? QMessageBox::StandardButton(press) : QMessageBox::NoButton);
    platform::QtMessageBox provider;
    QCOMPARE(int(provider.Show("?", "Zelto", MessageBoxType(type), MessageBoxIcon::Question)), answer);
    std::sort(shown.begin(), shown.end());
    std::sort(captions.begin(), captions.end());
    QCOMPARE(shown, captions);
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Zelto"));
    QtMessageBoxTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "qt_message_box_test.moc"
