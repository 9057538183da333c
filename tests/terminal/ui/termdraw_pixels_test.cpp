// The pixels a terminal view composes from captured host streams: each
// stream under each drawing setup must give the picture recorded in
// painter_pixels.golden, and feeding a stream in small pieces (a paint
// after each, rows moved as the screen scrolls) must end in the same
// pixels as drawing it whole.
#include <QCryptographicHash>
#include <QFile>
#include <QtTest>

#include <memory>
#include <string>

#include "terminal/term_color_profile.h"
#include "terminal/term_settings.h"
#include "terminal/ui/term_draw_surfaces.h"
#include "terminal/ui/term_painter.h"
#include "terminal/ui/termix_view.h"
#include "tests/support/temp_home.h"

namespace {

const char* const kStreams[] = {"big5_status", "hyperbbs", "scroll_regions"};

QByteArray Fixture(const QString& relative)
{
    QFile file(QStringLiteral(ZELTO_FIXTURES_DIR "/") + relative);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The drawing setups: the profile's font, a large cell, the off phase of
// blinking, a tiled wallpaper behind black cells.
enum class Setup { Default, LargeCell, BlinkOff, Tiled };

const char* SetupName(Setup setup)
{
    switch (setup) {
    case Setup::LargeCell:
        return "large";
    case Setup::BlinkOff:
        return "blinkoff";
    case Setup::Tiled:
        return "tiled";
    default:
        return "default";
    }
}

} // namespace

class TermDrawPixelsTest : public QObject {
    Q_OBJECT

    zelto::test::TempHome m_home;
    int m_savedMode = 0;
    std::string m_savedWallpaper;

    std::unique_ptr<CTERMIXView> MakeView(Setup setup)
    {
        g_TermSettings.m_nTermWidth = 80;
        g_TermSettings.m_nTermHeight = 24;
        g_TermSettings.m_bUrlDetect = 0;
        g_TermSettings.m_bUrlUnderline = 0;
        g_TermSettings.m_bDynamicFont = 0;
        g_TermSettings.m_nBackgroundMode = kBackgroundNone;
        auto view = std::make_unique<CTERMIXView>();
        view->resize(1000, 800);
        view->show();
        if (setup == Setup::LargeCell) {
            LogFont font = CTermColorProfile::DefaultFont();
            font.lfHeight = 32;
            font.lfWidth = 12;
            view->Painter().SetTermFont(font);
            view->Painter().UpdateClientMetrics();
        }
        if (setup == Setup::Tiled) {
            g_TermSettings.m_strWallpaper = ZELTO_FIXTURES_DIR "/pictures/bmp_24.bmp";
            g_TermSettings.m_nTransparency = 60;
            view->Painter().SetBackgroundMode(kBackgroundTiled);
        }
        if (setup == Setup::BlinkOff)
            view->Painter().SetBlinkOff(true);
        return view;
    }

    // The grid's pixels in the shared back buffer.
    static QImage GridPixels(const CTERMIXView& view)
    {
        const CTermPainter& painter = const_cast<CTERMIXView&>(view).Painter();
        return g_TermSurfaces.backBuffer.copy(QRect(painter.GridOffset(), painter.GridSize()));
    }

    static QByteArray Digest(const QImage& image)
    {
        QCryptographicHash hash(QCryptographicHash::Sha1);
        for (int y = 0; y < image.height(); ++y)
            hash.addData(QByteArrayView(reinterpret_cast<const char*>(image.constScanLine(y)),
                                        qsizetype(image.width()) * 4));
        return hash.result().toHex();
    }

private slots:
    void init()
    {
        m_savedMode = g_TermSettings.m_nBackgroundMode;
        m_savedWallpaper = g_TermSettings.m_strWallpaper;
    }
    void cleanup()
    {
        g_TermSettings.m_nBackgroundMode = m_savedMode;
        g_TermSettings.m_strWallpaper = m_savedWallpaper;
    }

    void composedPicturesMatchTheRecordedOnes_data()
    {
        QTest::addColumn<QString>("stream");
        QTest::addColumn<int>("setup");
        for (const char* stream : kStreams)
            for (Setup setup : {Setup::Default, Setup::LargeCell, Setup::BlinkOff, Setup::Tiled})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(stream), QLatin1String(SetupName(setup)))))
                    << QString::fromLatin1(stream) << int(setup);
    }

    void composedPicturesMatchTheRecordedOnes()
    {
        QFETCH(QString, stream);
        QFETCH(int, setup);
        const QByteArray bytes = Fixture("terminal/" + stream + ".bin");
        QVERIFY(!bytes.isEmpty());
        auto view = MakeView(Setup(setup));
        view->FeedReceived(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
        const QByteArray digest = Digest(GridPixels(*view));

        const QString key = stream + ' ' + SetupName(Setup(setup));
        const QList<QByteArray> lines = Fixture("terminal/painter_pixels.golden").split('\n');
        QByteArray recorded;
        for (const QByteArray& line : lines)
            if (line.startsWith(key.toLatin1() + ' '))
                recorded = line.mid(key.size() + 1);
        if (qEnvironmentVariableIsSet("ZELTO_UPDATE_GOLDEN")) {
            qInfo().noquote() << key << digest;
            return;
        }
        QVERIFY2(!recorded.isEmpty(), qPrintable("no recorded picture for " + key));
        QCOMPARE(digest, recorded);
    }

    void piecemealFeedEndsInTheWholePicture_data()
    {
        QTest::addColumn<QString>("stream");
        QTest::addColumn<int>("piece");
        for (const char* stream : kStreams)
            for (int piece : {1, 7, 64, 300})
                QTest::newRow(qPrintable(QStringLiteral("%1 by %2").arg(QLatin1String(stream)).arg(piece)))
                    << QString::fromLatin1(stream) << piece;
    }

    void piecemealFeedEndsInTheWholePicture()
    {
        QFETCH(QString, stream);
        QFETCH(int, piece);
        QByteArray bytes = Fixture("terminal/" + stream + ".bin");
        QVERIFY(!bytes.isEmpty());
        // Enough line feeds after it that the screen scrolls its rows up,
        // then reverse line feeds at the top that scroll them down, then
        // lines inserted inside the screen.
        for (int n = 0; n < 30; ++n)
            bytes += "\x1b[3" + QByteArray::number(n % 8) + "mline " + QByteArray::number(n) + "\r\n";
        bytes += "\x1b[1;1H";
        for (int n = 0; n < 16; ++n)
            bytes += "\x1bM\x1b[4" + QByteArray::number(n % 8) + "mback " + QByteArray::number(n) + "\r";
        for (int n = 0; n < 4; ++n)
            bytes += "\x1b[" + QByteArray::number(5 + n) + ";1H\x1b[2Linserted " + QByteArray::number(n);
        auto view = MakeView(Setup::Default);
        for (qsizetype at = 0; at < bytes.size(); at += piece)
            view->FeedReceived(reinterpret_cast<const uint8_t*>(bytes.constData() + at),
                               size_t(std::min<qsizetype>(piece, bytes.size() - at)));
        const QImage piecemeal = GridPixels(*view);
        view->Painter().RedrawAll();
        QCOMPARE(piecemeal, GridPixels(*view));
    }
};

QTEST_MAIN(TermDrawPixelsTest)
#include "termdraw_pixels_test.moc"
