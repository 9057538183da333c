#include "terminal/ui/picture_bitmap.h"

#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdlib>

#include "terminal/image.h"

namespace {

QString FixturePath(const QString& name)
{
    return QStringLiteral(ZELTO_FIXTURES_DIR "/pictures/") + name;
}

// Qt's own decoding, laid over the colour our reader puts under alpha.
QImage ReferenceImage(const QString& path)
{
    const QImage decoded(path);
    if (decoded.isNull())
        return {};
    QImage image(decoded.size(), QImage::Format_RGB32);
    image.fill(QColor(31, 127, 255));
    QPainter painter(&image);
    painter.drawImage(0, 0, decoded.convertToFormat(QImage::Format_ARGB32));
    return image;
}

int LargestDifference(const QImage& a, const QImage& b)
{
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q))});
        }
    return worst;
}

} // namespace

class PictureBitmapTest : public QObject {
    Q_OBJECT

private slots:
    void matchesQtReaders_data();
    void matchesQtReaders();
    void recordsTheLastPicture();
    void failureLeavesTheBitmapAlone_data();
    void failureLeavesTheBitmapAlone();
    void convertsAPictureWithoutPixelsToANullImage();
};

void PictureBitmapTest::matchesQtReaders_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("tolerance");

    for (const char* name : {"bmp_1.bmp", "bmp_4.bmp", "bmp_8.bmp", "bmp_os2_8.bmp", "bmp_24.bmp",
                             "bmp_24_topdown.bmp", "bmp_32.bmp", "bmp_32_bitfields.bmp", "bmp_16.bmp"})
        QTest::newRow(name) << name << int(IMAGE_TYPE_BMP) << 0;
    // Not gif_interlaced_short.gif: Qt drops the last pass of an interlaced
    // picture shorter than its passes (giflib agrees with us on it).
    for (const char* name : {"gif_random.gif", "gif_interlaced.gif", "gif_local_table.gif", "gif_full_table.gif"})
        QTest::newRow(name) << name << int(IMAGE_TYPE_GIF) << 0;
    for (const char* name : {"png_rgb.png", "png_rgb_interlaced.png", "png_grey1.png", "png_grey2.png",
                             "png_grey4.png", "png_grey8.png", "png_grey4_trns.png", "png_palette1.png",
                             "png_palette2.png", "png_palette4.png", "png_palette8.png",
                             "png_palette2_interlaced.png"})
        QTest::newRow(name) << name << int(IMAGE_TYPE_PNG) << 0;
    // 16-bit channels are cut to 8 bits (Qt rounds them), and alpha is laid
    // over the background by two different blends.
    for (const char* name : {"png_rgb16.png", "png_grey16.png", "png_rgba.png", "png_rgba16.png",
                             "png_grey_alpha.png", "png_palette_trns.png"})
        QTest::newRow(name) << name << int(IMAGE_TYPE_PNG) << 1;
    for (const char* name : {"jpeg_rgb.jpg", "jpeg_progressive.jpg", "jpeg_grey.jpg"})
        QTest::newRow(name) << name << int(IMAGE_TYPE_JPG) << 2;
}

void PictureBitmapTest::matchesQtReaders()
{
    QFETCH(QString, name);
    QFETCH(int, type);
    QFETCH(int, tolerance);
    const QImage expected = ReferenceImage(FixturePath(name));
    QVERIFY2(!expected.isNull(), "Qt cannot read the fixture");

    QImage bitmap;
    QVERIFY(LoadPictureBitmap(bitmap, FixturePath(name).toStdString()));
    QCOMPARE(bitmap.format(), QImage::Format_RGB32);
    QCOMPARE(bitmap.size(), expected.size());
    QCOMPARE(g_LastPicture.type, type);
    QCOMPARE(g_LastPicture.width, expected.width());
    QCOMPARE(g_LastPicture.height, expected.height());
    const int worst = LargestDifference(bitmap, expected);
    QVERIFY2(worst <= tolerance, qPrintable(QStringLiteral("channels differ by up to %1").arg(worst)));
}

void PictureBitmapTest::recordsTheLastPicture()
{
    QImage bitmap;
    QVERIFY(LoadPictureBitmap(bitmap, FixturePath("gif_transparent.gif").toStdString()));
    QCOMPARE(g_LastPicture.type, int(IMAGE_TYPE_GIF));
    QCOMPARE(bitmap.size(), QSize(20, 12));
    QCOMPARE(g_LastPicture.width, 20);
    QCOMPARE(g_LastPicture.height, 12);

    QVERIFY(!LoadPictureBitmap(bitmap, FixturePath("absent.png").toStdString()));
    QCOMPARE(g_LastPicture.type, 0);
    QCOMPARE(g_LastPicture.width, 0);
    QCOMPARE(g_LastPicture.height, 0);
}

void PictureBitmapTest::failureLeavesTheBitmapAlone_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("missing file") << QByteArray() << QString();
    QTest::newRow("GIF without an image") << QByteArray("GIF89a\2\0\2\0\0\0\0;", 14) << "empty.gif";
    QTest::newRow("damaged PNG") << QByteArray("\x89PNG\r\n\x1a\n broken", 15) << "broken.png";
    QTest::newRow("no extension") << QByteArray("BM") << "picture";
}

void PictureBitmapTest::failureLeavesTheBitmapAlone()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, fileName);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString path = dir.filePath(QStringLiteral("absent.bmp"));
    if (!fileName.isEmpty()) {
        path = dir.filePath(fileName);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QImage bitmap(3, 2, QImage::Format_RGB32);
    bitmap.fill(QColor(1, 2, 3));
    const QImage before = bitmap.copy();
    QVERIFY(!LoadPictureBitmap(bitmap, path.toStdString()));
    QCOMPARE(bitmap, before);
}

void PictureBitmapTest::convertsAPictureWithoutPixelsToANullImage()
{
    CImage picture;
    QVERIFY(PictureToImage(picture).isNull());
    QVERIFY(picture.Create(4, 3, 24));
    picture.SetPixelColor(0, 2, 200, 100, 50); // DIB row 2 is the top row
    const QImage image = PictureToImage(picture);
    QCOMPARE(image.size(), QSize(4, 3));
    QCOMPARE(image.pixel(0, 0), qRgb(200, 100, 50));
    QCOMPARE(image.pixel(0, 2), qRgb(0, 0, 0));
}

QTEST_MAIN(PictureBitmapTest)
#include "picture_bitmap_test.moc"
