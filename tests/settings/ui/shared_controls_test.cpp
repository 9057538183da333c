#include <QPainter>
#include <QScrollBar>
#include <QtTest>

#include "settings/ui/bitmap_tree_ctrl.h"
#include "settings/ui/gradient_progress.h"
#include "settings/ui/icon_button.h"
#include "settings/ui/page_banner.h"
#include "settings/ui/picture_painter.h"

namespace {

QImage Grab(QWidget& widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// A picture with a different colour in each corner, so every copy's
// position can be found.
QImage Tile(int w, int h)
{
    QImage tile(w, h, QImage::Format_RGB32);
    tile.fill(Qt::white);
    tile.setPixel(0, 0, qRgb(255, 0, 0));
    return tile;
}

} // namespace

class SharedControlsTest : public QObject {
    Q_OBJECT

private slots:
    void bannerIsAFlatBarOfTheLeftColour()
    {
        CPageBanner banner(QStringLiteral(" "));
        banner.SetColors(0x64D296, 0x96FA96);
        banner.SetWidth(300);
        QCOMPARE(banner.size(), QSize(300, CPageBanner::kHeight));
        const QImage image = Grab(banner);
        // 0x64D296 is COLORREF: red 0x96, green 0xD2, blue 0x64.
        for (int x : {3, 100, 200, 296})
            QCOMPARE(image.pixel(x, 5), qRgb(0x96, 0xD2, 0x64));
    }

    void bannerGradientSteps()
    {
        CPageBanner banner{QString()};
        banner.SetColors(0x000000, 0x0000FF);
        banner.SetWidth(600);
        const QImage image = Grab(banner);
        // Step 255 / 59 = 4 per band of 10 pixels; the last band reaches the edge.
        QCOMPARE(qRed(image.pixel(5, 5)), 0);
        QCOMPARE(qRed(image.pixel(15, 5)), 4);
        QCOMPARE(qRed(image.pixel(596, 5)), 59 * 4);
    }

    void progressFillsItsShareAndShowsTheFaceAtTheBounds()
    {
        CGradientProgress bar;
        bar.resize(200, 20);
        bar.m_crStart = 0x0000FF;
        bar.m_crEnd = 0x0000FF;
        bar.m_crBackground = 0x00FF00;
        bar.SetPosition(50);
        QImage image = Grab(bar);
        QCOMPARE(image.pixel(10, 10), qRgb(255, 0, 0));
        QCOMPARE(image.pixel(98, 10), qRgb(255, 0, 0));
        QCOMPARE(image.pixel(102, 10), qRgb(0, 255, 0));
        const QRgb face = bar.palette().color(QPalette::Button).rgb();
        for (int position : {0, 100}) {
            bar.SetPosition(position);
            image = Grab(bar);
            QCOMPARE(image.pixel(10, 10), face);
            QCOMPARE(image.pixel(190, 10), face);
        }
    }

    void progressGradientRunsFromStartToEnd()
    {
        CGradientProgress bar;
        bar.resize(256, 10);
        bar.m_crStart = 0x000000;
        bar.m_crEnd = 0xFF0000;
        bar.SetPosition(99);
        const QImage image = Grab(bar);
        QCOMPARE(qBlue(image.pixel(0, 5)), 0);
        QVERIFY(qBlue(image.pixel(200, 5)) > 190);
        QCOMPARE(qRed(image.pixel(200, 5)), 0);
    }

    void tilingDrawsEveryCopyClipped()
    {
        QImage target(250, 250, QImage::Format_RGB32);
        target.fill(Qt::black);
        QPainter painter(&target);
        CPicturePainter pictures;
        pictures.Init(&painter, 250, 250);
        QCOMPARE(pictures.DrawPicture(&painter, Tile(100, 100), CPicturePainter::kTile), 1);
        painter.end();
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                QCOMPARE(target.pixel(i * 100, j * 100), qRgb(255, 0, 0));
        QCOMPARE(target.pixel(249, 249), qRgb(255, 255, 255));
    }

    void picturePainterLayoutsAndRefusals()
    {
        QImage target(40, 40, QImage::Format_RGB32);
        target.fill(Qt::black);
        QPainter painter(&target);
        CPicturePainter pictures;
        pictures.Init(&painter, 40, 40);
        QCOMPARE(pictures.DrawPicture(&painter, Tile(10, 10), CPicturePainter::kCentre), 1);
        QCOMPARE(pictures.DrawPicture(&painter, Tile(10, 10), 3), 0);
        QCOMPARE(pictures.DrawPicture(&painter, QImage(), CPicturePainter::kTile), 0);
        pictures.Init(&painter, 0, 40);
        QCOMPARE(pictures.DrawPicture(&painter, Tile(10, 10), CPicturePainter::kStretch), 0);
        painter.end();
        QCOMPARE(target.pixel(15, 15), qRgb(255, 0, 0));
        QCOMPARE(target.pixel(14, 14), qRgb(0, 0, 0));
        QCOMPARE(target.pixel(16, 16), qRgb(255, 255, 255));
    }

    void captionTable_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("picture");
        QTest::newRow("OK") << "OK" << QString::fromUtf8("確定") << 0;
        QTest::newRow("確定") << QString::fromUtf8("確定") << QString::fromUtf8("確定") << 0;
        QTest::newRow("Cancel") << "Cancel" << QString::fromUtf8("取消") << 1;
        QTest::newRow("Apply now") << "Apply now" << QString::fromUtf8("套用") << 2;
        QTest::newRow("Yes") << "Yes" << QString::fromUtf8("是(Y)") << 0;
        QTest::newRow("None") << "None" << QString::fromUtf8("否(N)") << 1;
        QTest::newRow("Browse") << "Browse" << "Browse" << 9;
        QTest::newRow("送出") << QString::fromUtf8("送出") << QString::fromUtf8("送出") << 9;
    }

    void captionTable()
    {
        QFETCH(QString, caption);
        QFETCH(QString, shown);
        QFETCH(int, picture);
        int number = 9;
        QCOMPARE(CIconButton::MapCaption(caption, number), shown);
        QCOMPARE(number, picture);
    }

    void hoverTurnsTheCaptionRedAndBack()
    {
        CIconButton button(QStringLiteral("OK"));
        button.SetOwnerDraw();
        const QColor normal = button.CurrentTextColor();
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QApplication::sendEvent(&button, &enter);
        QVERIFY(button.IsMouseOver());
        QCOMPARE(button.CurrentTextColor(), QColor(255, 0, 0));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&button, &leave);
        QVERIFY(!button.IsMouseOver());
        QCOMPARE(button.CurrentTextColor(), normal);
    }

    void treeDrawsItsPictureUnderTheItems()
    {
        CBitmapTreeCtrl tree;
        tree.setHeaderHidden(true);
        tree.resize(120, 120);
        new QTreeWidgetItem(&tree, {QStringLiteral("x")});
        QVERIFY(!tree.SetBackgroundBitmap(QImage()));
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(qRgb(10, 200, 30));
        QVERIFY(tree.SetBackgroundBitmap(picture));
        const QImage image = tree.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(image.pixel(100, 100), qRgb(10, 200, 30));
    }

    void treePictureScrollsWithTheItems()
    {
        CBitmapTreeCtrl tree;
        tree.setHeaderHidden(true);
        tree.setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
        tree.resize(160, 120);
        for (int i = 0; i < 40; ++i)
            new QTreeWidgetItem(&tree, {QString::number(i)});
        tree.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tree));
        const int row = tree.visualItemRect(tree.topLevelItem(0)).height();
        QVERIFY(row > 4);
        // Two bands, each one row high.
        QImage picture(16, 2 * row, QImage::Format_RGB32);
        picture.fill(qRgb(200, 0, 0));
        QPainter(&picture).fillRect(0, row, 16, row, QColor(0, 0, 200));
        QVERIFY(tree.SetBackgroundBitmap(picture));
        const int x = tree.viewport()->width() - 4;
        auto pixel = [&](int y) { return tree.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32).pixel(x, y); };
        // Rows 2 and 3, away from the current item's frame.
        const int y2 = 2 * row + row / 2;
        const int y3 = 3 * row + row / 2;
        QCOMPARE(pixel(y2), qRgb(200, 0, 0));
        QCOMPARE(pixel(y3), qRgb(0, 0, 200));
        tree.verticalScrollBar()->setValue(1);
        QCOMPARE(pixel(y2), qRgb(0, 0, 200));
        QCOMPARE(pixel(y3), qRgb(200, 0, 0));
        // A selected row keeps its highlight over the picture.
        tree.setCurrentItem(tree.topLevelItem(1));
        const QRgb selected = pixel(tree.visualItemRect(tree.topLevelItem(1)).center().y());
        QVERIFY(selected != qRgb(200, 0, 0) && selected != qRgb(0, 0, 200));
        // The style shades its highlight a little.
        const QColor highlight = tree.palette().color(QPalette::Active, QPalette::Highlight);
        QVERIFY(std::abs(qRed(selected) - highlight.red()) < 12 && std::abs(qGreen(selected) - highlight.green()) < 12
                && std::abs(qBlue(selected) - highlight.blue()) < 12);
    }

    void treeRefusesWhatIsNoPicture()
    {
        QTemporaryDir folder;
        const QString text = folder.filePath(QStringLiteral("notes.bmp"));
        QFile file(text);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("plain text, not a picture\n");
        file.close();
        CBitmapTreeCtrl tree;
        QVERIFY(!tree.SetBackgroundBitmap(text));
        QVERIFY(!tree.HasBackground());
        QVERIFY(!tree.SetBackgroundBitmap(QStringLiteral(":/no/such/picture.png")));
    }
};

QTEST_MAIN(SharedControlsTest)
#include "shared_controls_test.moc"
