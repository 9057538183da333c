#include "platform/ui/qt_message_box.h"
#include "shell/shell_helpers.h"
#include "platform/ui/drawing_helpers.h"
#include "settings/ui/shell_icons.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <QtTest>

#include <memory>

namespace {

constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kGreen = 0xFF00FF00;
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kBackground = 0xFF336699;

// A 3 x 2 source: black, red, black / green, black, white.
QImage TwoRowSource(QImage::Format format)
{
    QImage rgb(3, 2, QImage::Format_RGB32);
    const QRgb pixels[2][3] = {{kBlack, kRed, kBlack}, {kGreen, kBlack, kWhite}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            rgb.setPixel(x, y, pixels[y][x]);
    return rgb.convertToFormat(format);
}

QImage FilledImage(int width, int height, QRgb colour, QImage::Format format = QImage::Format_RGB32)
{
    QImage image(width, height, format);
    image.fill(colour);
    return image;
}

// Shows the box through the Qt provider and answers it with a key once it is up.
struct AskedBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    int result = -1;
};

AskedBox AskWithKey(const std::string& text, int type, const std::string& caption, Qt::Key key)
{
    AskedBox asked;
    bool answered = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        asked.title = box->windowTitle();
        asked.text = box->text();
        asked.icon = box->icon();
        for (QAbstractButton* button : box->buttons())
            asked.buttons << button->text();
        asked.buttons.sort();
        QTest::keyClick(box, key);
        answered = true;
    });
    auto previous = platform::SetMessageBoxProvider(std::make_shared<platform::QtMessageBox>());
    asked.result = ShowCustomMessageBox(text, type, caption);
    platform::SetMessageBoxProvider(previous);
    if (!answered)
        asked.result = -2;
    return asked;
}

} // namespace

class DrawingHelpersTest : public QObject {
    Q_OBJECT

private slots:
    void maskCopiesOnlyNonBlackPixels_data()
    {
        QTest::addColumn<int>("format");
        QTest::newRow("32 bits") << int(QImage::Format_RGB32);
        QTest::newRow("24 bits") << int(QImage::Format_RGB888);
        QTest::newRow("16 bits") << int(QImage::Format_RGB16);
        QTest::newRow("32 bits with alpha") << int(QImage::Format_ARGB32_Premultiplied);
    }

    void maskCopiesOnlyNonBlackPixels()
    {
        QFETCH(int, format);
        QImage source = TwoRowSource(QImage::Format(format));
        QImage destination = FilledImage(5, 4, kBackground);
        MakeMaskBitmap(source, 3, 2, destination, 1, 1);

        const QRgb expected[4][5] = {
            {kBackground, kBackground, kBackground, kBackground, kBackground},
            {kBackground, kBackground, kRed, kBackground, kBackground},
            {kBackground, kGreen, kBackground, kWhite, kBackground},
            {kBackground, kBackground, kBackground, kBackground, kBackground},
        };
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 5; ++x)
                QCOMPARE(destination.pixel(x, y), expected[y][x]);
    }

    void maskOfAllBlackSourceLeavesDestinationUnchanged()
    {
        QImage source = FilledImage(4, 4, kBlack, QImage::Format_RGB888);
        QImage destination = FilledImage(6, 6, kBackground);
        destination.setPixel(2, 2, kRed);
        const QImage before = destination.copy();
        MakeMaskBitmap(source, 4, 4, destination, 1, 1);
        QCOMPARE(destination, before);
    }

    void maskIsClippedToTheAreaAndBothImages()
    {
        QImage source = FilledImage(4, 4, kRed);
        QImage destination = FilledImage(3, 3, kBackground);
        // Only the 2 x 1 area is drawn, starting off the left edge.
        MakeMaskBitmap(source, 2, 1, destination, -1, 0);
        QCOMPARE(destination.pixel(0, 0), kRed);
        QCOMPARE(destination.pixel(1, 0), kBackground);
        QCOMPARE(destination.pixel(0, 1), kBackground);

        // An area larger than the source draws the source only, up to the destination's edge.
        destination = FilledImage(3, 3, kBackground);
        MakeMaskBitmap(FilledImage(1, 1, kGreen), 50, 50, destination, 2, 2);
        QCOMPARE(destination.pixel(2, 2), kGreen);
        QCOMPARE(destination.pixel(1, 1), kBackground);
        QCOMPARE(destination.pixel(1, 2), kBackground);

        const QImage before = destination.copy();
        MakeMaskBitmap(source, 0, 4, destination, 0, 0);
        MakeMaskBitmap(source, 4, 4, destination, 3, 0);
        QCOMPARE(destination, before);
    }

    void recreateMemoryDcGivesBlackSurfaceInReferenceFormat_data()
    {
        QTest::addColumn<int>("referenceFormat");
        QTest::newRow("32 bits") << int(QImage::Format_RGB32);
        QTest::newRow("16 bits") << int(QImage::Format_RGB16);
        QTest::newRow("24 bits") << int(QImage::Format_RGB888);
    }

    void recreateMemoryDcGivesBlackSurfaceInReferenceFormat()
    {
        QFETCH(int, referenceFormat);
        QImage reference = FilledImage(2, 2, kWhite, QImage::Format(referenceFormat));
        QImage surface = FilledImage(3, 3, kRed);
        RecreateMemoryDC(surface, reference, 7, 5);
        QCOMPARE(surface.size(), QSize(7, 5));
        QCOMPARE(int(surface.format()), referenceFormat);
        QCOMPARE(surface, FilledImage(7, 5, kBlack, QImage::Format(referenceFormat)));
    }

    void recreateMemoryDcForAWindowAndForNoSize()
    {
        QWidget window;
        QImage surface;
        RecreateMemoryDC(surface, window, 4, 3);
        QCOMPARE(surface.size(), QSize(4, 3));
        QCOMPARE(surface.format(), QImage::Format_RGB32);
        QCOMPARE(surface.pixel(3, 2), kBlack);

        RecreateMemoryDC(surface, window, 0, 3);
        QVERIFY(surface.isNull());
        surface = FilledImage(2, 2, kRed);
        RecreateMemoryDC(surface, window, 5, -1);
        QVERIFY(surface.isNull());
    }

    void shellIconsHaveTheirDrawingsAtTheAskedSize()
    {
        for (int id : {kShellIconFolder, kShellIconSound}) {
            for (int size : {16, 32}) {
                QIcon icon = LoadShellIcon(id, size, size);
                QVERIFY2(!icon.isNull(), qPrintable(QStringLiteral("icon %1").arg(id)));
                QCOMPARE(icon.availableSizes(), QList<QSize>{QSize(size, size)});
                QImage image = icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
                int opaque = 0;
                for (int y = 0; y < size; ++y)
                    for (int x = 0; x < size; ++x)
                        opaque += qAlpha(image.pixel(x, y)) > 0;
                QVERIFY(opaque > size && opaque < size * size); // a drawing, not an empty or filled square
            }
        }
        QImage folder = LoadShellIcon(kShellIconFolder, 16, 16).pixmap(16, 16).toImage();
        QImage sound = LoadShellIcon(kShellIconSound, 16, 16).pixmap(16, 16).toImage();
        QVERIFY(folder != sound);
    }

    void unknownShellIconOrSizeIsNull()
    {
        QVERIFY(LoadShellIcon(3, 16, 16).isNull());
        QVERIFY(LoadShellIcon(-1, 16, 16).isNull());
        QVERIFY(LoadShellIcon(kShellIconFolder, 0, 16).isNull());
        QVERIFY(LoadShellIcon(kShellIconFolder, 16, -2).isNull());
    }

    void customMessageBoxShowsTypeButtonsAndReturnsTheChosenId_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("key");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<int>("icon");
        QTest::addColumn<int>("result");
        // The shared captions, sorted; their mnemonics answer a plain key.
        const QStringList yesNo = {QStringLiteral("否(&N)"), QStringLiteral("是(&Y)")};
        const QStringList okCancel = {QStringLiteral("取消"), QStringLiteral("確定")};
        QTest::newRow("yes-no y") << kMessageBoxYesNo << int(Qt::Key_Y) << yesNo << int(QMessageBox::Question) << kButtonYes;
        QTest::newRow("yes-no n") << kMessageBoxYesNo << int(Qt::Key_N) << yesNo << int(QMessageBox::Question) << kButtonNo;
        QTest::newRow("yes-no escape") << kMessageBoxYesNo << int(Qt::Key_Escape) << yesNo << int(QMessageBox::Question) << kButtonNo;
        QTest::newRow("yes-no return") << kMessageBoxYesNo << int(Qt::Key_Return) << yesNo << int(QMessageBox::Question) << kButtonYes;
        QTest::newRow("ok-cancel return") << kMessageBoxOkCancel << int(Qt::Key_Return) << okCancel << int(QMessageBox::Warning) << kButtonOk;
        QTest::newRow("ok-cancel escape") << kMessageBoxOkCancel << int(Qt::Key_Escape) << okCancel << int(QMessageBox::Warning) << kButtonCancel;
        QTest::newRow("ok escape") << kMessageBoxOk << int(Qt::Key_Escape) << QStringList{QStringLiteral("確定")} << int(QMessageBox::Information) << kButtonOk;
        QTest::newRow("other type") << 2 << int(Qt::Key_Escape) << okCancel << int(QMessageBox::Question) << kButtonCancel;
    }

    void customMessageBoxShowsTypeButtonsAndReturnsTheChosenId()
    {
        QFETCH(int, type);
        QFETCH(int, key);
        QFETCH(QStringList, buttons);
        QFETCH(int, icon);
        QFETCH(int, result);
        // "檔名中不可以包含下列字元" CR LF tab "\/" and "驗證錯誤", in CP950
        AskedBox asked = AskWithKey("\xC0\xC9\xA6\x57\xA4\xA4\xA4\xA3\xA5\x69\xA5\x48\xA5\x5D\xA7\x74\xA4\x55\xA6\x43\xA6\x72\xA4\xB8"
                                    "\r\n\t\\/",
                                    type, "\xC5\xE7\xC3\xD2\xBF\xF9\xBB\x7E", Qt::Key(key));
        QCOMPARE(asked.result, result);
        QCOMPARE(asked.title, QStringLiteral("驗證錯誤"));
        QCOMPARE(asked.text, QStringLiteral("檔名中不可以包含下列字元\n\t\\/"));
        QCOMPARE(asked.buttons, buttons);
        QCOMPARE(int(asked.icon), icon);
    }
};

QTEST_MAIN(DrawingHelpersTest)
#include "drawing_helpers_test.moc"
