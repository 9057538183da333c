// The program's message box: its title is whole even when the text is
// short, a box without a caption carries the program's name, and its
// buttons give the answer of their type.
#include "platform/ui/qt_message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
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
    QTest::addColumn<int>("answer");
    QTest::newRow("ok") << int(MessageBoxType::Ok) << int(QMessageBox::Ok) << int(MessageBoxResult::Ok);
    QTest::newRow("cancel") << int(MessageBoxType::OkCancel) << int(QMessageBox::Cancel)
                            << int(MessageBoxResult::Cancel);
    QTest::newRow("yes") << int(MessageBoxType::YesNo) << int(QMessageBox::Yes) << int(MessageBoxResult::Yes);
    QTest::newRow("no") << int(MessageBoxType::YesNo) << int(QMessageBox::No) << int(MessageBoxResult::No);
}

void QtMessageBoxTest::answersFollowTheButtons()
{
    QFETCH(int, type);
    QFETCH(int, press);
    QFETCH(int, answer);
    WhenTheBoxIsUp([](QMessageBox&) {}, QMessageBox::StandardButton(press));
    platform::QtMessageBox provider;
    QCOMPARE(int(provider.Show("?", "Zelto", MessageBoxType(type), MessageBoxIcon::Question)), answer);
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Zelto"));
    QtMessageBoxTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "qt_message_box_test.moc"
