#include "terminal/ui/term_painter.h"
#include "tests/support/null_screen_owner.h"

#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

#include <memory>
#include <set>
#include <string>

#include "platform/big5.h"
#include "terminal/term_screen.h"
#include "terminal/term_screen_owner.h"
#include "terminal/term_settings.h"
#include "terminal/ui/term_draw_surfaces.h"
#include "tests/support/scripted_message_box.h"

namespace {

// Colour indexes of the default palette.
constexpr uint8_t kBlack = 0;
constexpr uint8_t kBlue = 4;
constexpr uint8_t kBrightRed = 11;
constexpr uint8_t kBrightBlue = 14;
constexpr uint8_t kWhite = 17;

class PainterHost : public CTermPainter::Host {
public:
    bool IsActiveView() const override { return active; }
    bool IsConnected() const override { return connected; }
    bool ShowsScrollBar() const override { return false; }
    void SetScrollPosition(int position) override { scrollPosition = position; }
    int ScrollBarExtent() const override { return scrollBar; }

    int scrollBar = 0;
    bool active = true;
    bool connected = true;
    int scrollPosition = 0;
};

// The settings the painter reads, restored after each test.
struct SavedSettings {
    int backgroundMode = g_TermSettings.m_nBackgroundMode;
    std::string wallpaper = g_TermSettings.m_strWallpaper;
    int transparency = g_TermSettings.m_nTransparency;
    int cursorType = g_TermSettings.m_nCursorType;
    int dynamicFont = g_TermSettings.m_bDynamicFont;
    int urlDetect = g_TermSettings.m_bUrlDetect;
    int urlUnderline = g_TermSettings.m_bUrlUnderline;
    int refreshTime = g_TermSettings.m_nDesktopRefreshTime;

    void Restore() const
    {
        g_TermSettings.m_nBackgroundMode = backgroundMode;
        g_TermSettings.m_strWallpaper = wallpaper;
        g_TermSettings.m_nTransparency = transparency;
        g_TermSettings.m_nCursorType = cursorType;
        g_TermSettings.m_bDynamicFont = dynamicFont;
        g_TermSettings.m_bUrlDetect = urlDetect;
        g_TermSettings.m_bUrlUnderline = urlUnderline;
        g_TermSettings.m_nDesktopRefreshTime = refreshTime;
    }
};

// Ink of an image: the pixels that are not `background`, cropped to their
// bounding box (empty when there are none).
struct Ink {
    QRect box;
    std::vector<std::vector<bool>> rows;
    bool At(int x, int y) const { return rows[size_t(y)][size_t(x)]; }
};

Ink InkOf(const QImage& image, const QRect& area, QRgb background)
{
    Ink ink;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if ((image.pixel(x, y) | 0xFF000000u) != (background | 0xFF000000u))
                ink.box |= QRect(x, y, 1, 1);
    for (int y = ink.box.top(); y <= ink.box.bottom() && !ink.box.isEmpty(); ++y) {
        ink.rows.emplace_back();
        for (int x = ink.box.left(); x <= ink.box.right(); ++x)
            ink.rows.back().push_back((image.pixel(x, y) | 0xFF000000u) != (background | 0xFF000000u));
    }
    return ink;
}

// The ink of code drawn with no cell round it, stretched across as the
// glyph cache stretches it.
Ink UnclippedInk(const QFont& font, char32_t code, double stretch = 1.0)
{
    const int size = std::max(8, font.pixelSize()) * 4;
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.translate(size / 4, size * 3 / 4);
        painter.scale(stretch, 1.0);
        painter.drawText(QPoint(0, 0), QString::fromUcs4(&code, 1));
    }
    return InkOf(image, image.rect(), qRgb(0, 0, 0));
}

QRgb Rgb(COLORREF c)
{
    return qRgb(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

} // namespace

class TermDrawPainterTest : public QObject {
    Q_OBJECT

private:
    // A 20 x 6 terminal of 8 x 16 cells in a 160 x 96 view, unless told
    // otherwise.
    struct Rig {
        explicit Rig(int columns = 20, int rows = 6, QSize size = {160, 96})
            : live(&owner, columns, rows), history(&owner, columns, 5)
        {
            view.resize(size);
            painter = std::make_unique<CTermPainter>(host, surfaces, view);
            painter->Attach(&live, &history);
            LogFont font;
            font.lfHeight = 16;
            font.lfWidth = 8;
            font.lfWeight = 400;
            font.lfFaceName = "WenQuanYi Zen Hei Mono";
            painter->SetTermFont(font);
            painter->UpdateClientMetrics();
            surfaces.backBuffer.fill(Qt::black);
        }

        // Writes bytes at (column, row) in the given colours and attributes,
        // marking the cells changed as the screen does.
        void Put(int column, int row, const std::string& bytes, uint8_t fg, uint8_t bg, uint8_t attr = 0)
        {
            for (size_t i = 0; i < bytes.size(); ++i) {
                const int c = column + static_cast<int>(i);
                live.WriteCell(c, row, static_cast<uint8_t>(bytes[i]));
                TermCell& cell = live.CellRow(row)[c];
                cell.fg = fg;
                cell.bg = bg;
                cell.attr = attr;
            }
        }

        // The distinct colours inside one cell of the back buffer.
        std::set<QRgb> CellColors(int column, int row, bool withoutBottomRow = false) const
        {
            std::set<QRgb> colors;
            const QPoint origin = painter->GridOffset();
            const int height = painter->CellHeight() - (withoutBottomRow ? 1 : 0);
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < painter->CellWidth(); ++x)
                    colors.insert(surfaces.backBuffer.pixel(origin.x() + (column - 1) * painter->CellWidth() + x,
                                                            origin.y() + (row - 1) * painter->CellHeight() + y) |
                                  0xFF000000u);
            return colors;
        }

        std::set<QRgb> BottomRowColors(int column, int row) const
        {
            std::set<QRgb> colors;
            const QPoint origin = painter->GridOffset();
            const int y = origin.y() + row * painter->CellHeight() - 1;
            for (int x = 0; x < painter->CellWidth(); ++x)
                colors.insert(surfaces.backBuffer.pixel(origin.x() + (column - 1) * painter->CellWidth() + x, y) |
                              0xFF000000u);
            return colors;
        }

        QRgb Palette(uint8_t index) const { return Rgb(painter->Palette()[index]); }

        zelto::test::NullScreenOwner owner{8, 16};
        CTermScreen live;
        CTermScreen history;
        PainterHost host;
        CTermDrawSurfaces surfaces;
        QWidget view;
        std::unique_ptr<CTermPainter> painter;
    };

    SavedSettings m_saved;

    // An 80 x 24 terminal in a 640 x 480 view with the font fitted to it, as
    // a small window shows it.
    struct SmallWindowRig : Rig {
        SmallWindowRig() : Rig(80, 24, {640, 480})
        {
            painter->SetTermFont(CTermColorProfile::DefaultFont());
            painter->ApplyDynamicFont();
            painter->UpdateClientMetrics();
            surfaces.backBuffer.fill(Qt::black);
        }

        // The ink of bytes written white on black at column 3 of row 2.
        QRect InkOfText(const std::string& bytes, int cells)
        {
            for (size_t i = 0; i < bytes.size(); ++i)
                live.WriteCell(3 + int(i), 2, uint8_t(bytes[i]));
            painter->PaintReceived();
            const int w = painter->CellWidth(), h = painter->CellHeight();
            const QRect area(painter->GridOffset() + QPoint(2 * w, h), QSize(cells * w, h));
            return InkOf(surfaces.backBuffer, area, qRgb(0, 0, 0)).box;
        }
    };

private slots:
    void init()
    {
        m_saved = SavedSettings();
        g_TermSettings.m_nBackgroundMode = kBackgroundNone;
        g_TermSettings.m_bUrlDetect = 0;
        g_TermSettings.m_bUrlUnderline = 0;
        g_TermSettings.m_nDesktopRefreshTime = 0;
    }
    void cleanup() { m_saved.Restore(); }

    // The default font, and the font fitted to a 12 x 32 cell.
    static LogFont TestFont(bool fitted)
    {
        LogFont font = CTermColorProfile::DefaultFont();
        if (fitted) {
            font.lfHeight = 32;
            font.lfWidth = 12;
        }
        return font;
    }

    void ideographsAreDrawnWholeInsideTheirCells_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("fitted");
        for (const char* text : {"中", "文", "臺"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1 default").arg(QString::fromUtf8(text)))) << QString::fromUtf8(text) << false;
            QTest::newRow(qPrintable(QStringLiteral("%1 fitted").arg(QString::fromUtf8(text)))) << QString::fromUtf8(text) << true;
        }
    }
    void ideographsAreDrawnWholeInsideTheirCells()
    {
        QFETCH(QString, text);
        QFETCH(bool, fitted);
        Rig rig;
        rig.painter->SetTermFont(TestFont(fitted));
        rig.painter->UpdateClientMetrics();
        rig.surfaces.backBuffer.fill(rig.Palette(kBlack));
        rig.Put(3, 2, platform::Utf8ToBig5(text.toStdString()), kWhite, kBlack);
        rig.painter->PaintReceived();

        const int w = rig.painter->CellWidth(), h = rig.painter->CellHeight();
        const QRect cells(rig.painter->GridOffset() + QPoint(2 * w, h), QSize(2 * w, h));
        // Nothing spills out of the two cells...
        const QRect around = cells.adjusted(-w, -h, w, h);
        QCOMPARE(InkOf(rig.surfaces.backBuffer, around, rig.Palette(kBlack)).box.united(cells), cells);
        // ...and every pixel of the whole glyph is inside them.
        const Ink whole =
            UnclippedInk(rig.painter->Glyphs().WideFont(), text.toUcs4().at(0), rig.painter->Glyphs().Stretch());
        const Ink drawn = InkOf(rig.surfaces.backBuffer, cells, rig.Palette(kBlack));
        QVERIFY(!whole.box.isEmpty());
        QCOMPARE(drawn.box.size(), whole.box.size());
        for (int y = 0; y < whole.box.height(); ++y)
            for (int x = 0; x < whole.box.width(); ++x)
                if (whole.At(x, y))
                    QVERIFY2(drawn.At(x, y), qPrintable(QStringLiteral("ink lost at %1,%2").arg(x).arg(y)));
    }

    void boxLinesJoinAcrossCellsAndCorners_data()
    {
        QTest::addColumn<bool>("fitted");
        QTest::newRow("default") << false;
        QTest::newRow("fitted") << true;
    }
    void boxLinesJoinAcrossCellsAndCorners()
    {
        QFETCH(bool, fitted);
        Rig rig;
        rig.painter->SetTermFont(TestFont(fitted));
        rig.view.resize(20 * rig.painter->CellWidth(), 6 * rig.painter->CellHeight());
        rig.painter->UpdateClientMetrics();
        // ╔═╗ over ║  ║ over ╚═╝ (two cells each), and a row of three ═ below.
        rig.Put(1, 1, "\xF9\xDD\xA2\xA4\xF9\xDF", kWhite, kBlack);
        rig.Put(1, 2, "\xF9\xF8  \xF9\xF8", kWhite, kBlack);
        rig.Put(1, 3, "\xF9\xE3\xA2\xA4\xF9\xE5", kWhite, kBlack);
        rig.Put(1, 5, "\xA2\xA4\xA2\xA4\xA2\xA4", kWhite, kBlack);
        rig.painter->PaintReceived();
        const QImage& back = rig.surfaces.backBuffer;
        const QPoint grid = rig.painter->GridOffset();
        const int w = rig.painter->CellWidth(), h = rig.painter->CellHeight();
        const QRgb ink = rig.Palette(kWhite);
        auto inked = [&](int x, int y) { return (back.pixel(grid.x() + x, grid.y() + y) | 0xFF000000u) == ink; };

        // The ═ row: two lines with a gap, each unbroken over all six cells.
        std::vector<int> lineRows;
        for (int y = 4 * h; y < 5 * h; ++y)
            if (inked(0, y))
                lineRows.push_back(y);
        QVERIFY(lineRows.size() >= 2);
        QVERIFY(lineRows.back() - lineRows.front() + 1 > int(lineRows.size())); // a gap between
        for (int y : lineRows)
            for (int x = 0; x < 6 * w; ++x)
                QVERIFY2(inked(x, y), qPrintable(QStringLiteral("═ broken at %1,%2").arg(x).arg(y)));

        // The frame: the first and last ink of the middle row's ║ cells and
        // of the top and bottom ═ give both rectangles; their sides are
        // unbroken and their corners meet.
        auto runs = [](const std::vector<bool>& line) {
            std::vector<std::pair<int, int>> found;
            for (int i = 0; i < int(line.size()); ++i)
                if (line[size_t(i)] && (i == 0 || !line[size_t(i - 1)]))
                    found.push_back({i, i});
                else if (line[size_t(i)])
                    found.back().second = i;
            return found;
        };
        std::vector<bool> across, down;
        for (int x = 0; x < 6 * w; ++x)
            across.push_back(inked(x, h + h / 2));
        for (int y = 0; y < 3 * h; ++y)
            down.push_back(inked(3 * w, y));
        const auto columns = runs(across);
        const auto rows = runs(down);
        QCOMPARE(columns.size(), size_t(4)); // ║ ║: two lines at each side
        QCOMPARE(rows.size(), size_t(4));    // the top ═ and the bottom ═
        const QRect outer(QPoint(columns[0].first, rows[0].first), QPoint(columns[3].second, rows[3].second));
        const QRect inner(QPoint(columns[1].second, rows[1].second), QPoint(columns[2].first, rows[2].first));
        for (const QRect& r : {outer, inner}) {
            for (int x = r.left(); x <= r.right(); ++x)
                QVERIFY2(inked(x, r.top()) && inked(x, r.bottom()), qPrintable(QStringLiteral("side broken at x %1").arg(x)));
            for (int y = r.top(); y <= r.bottom(); ++y)
                QVERIFY2(inked(r.left(), y) && inked(r.right(), y), qPrintable(QStringLiteral("side broken at y %1").arg(y)));
        }
        QVERIFY(!inked(inner.center().x(), inner.center().y()));
    }

    void textFillsItsCellsInASmallWindow_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("cells");
        QTest::addColumn<bool>("width");
        QTest::addColumn<bool>("height");
        QTest::newRow("ideograph") << QStringLiteral("國") << 2 << true << true;
        QTest::newRow("ideographs") << QStringLiteral("中文") << 4 << true << true;
        QTest::newRow("letters") << QStringLiteral("Mg|W") << 4 << true << true;
    }
    void textFillsItsCellsInASmallWindow()
    {
        QFETCH(QString, text);
        QFETCH(int, cells);
        QFETCH(bool, width);
        QFETCH(bool, height);
        SmallWindowRig rig;
        QCOMPARE(rig.painter->CellWidth(), 8);
        QCOMPARE(rig.painter->CellHeight(), 20);
        const QRect ink = rig.InkOfText(platform::Utf8ToBig5(text.toStdString()), cells);
        QVERIFY(!ink.isEmpty());
        const QString spans = QStringLiteral("ink %1 x %2 in %3 x %4")
                                  .arg(ink.width()).arg(ink.height())
                                  .arg(cells * rig.painter->CellWidth()).arg(rig.painter->CellHeight());
        if (width)
            QVERIFY2(ink.width() * 10 >= cells * rig.painter->CellWidth() * 8, qPrintable(spans));
        if (height)
            QVERIFY2(ink.height() * 10 >= rig.painter->CellHeight() * 8, qPrintable(spans));
    }

    void etenKanaIsDrawn()
    {
        SmallWindowRig rig;
        for (const char* kana : {"\xC6\xE7", "\xC7\x7A", "\xC7\x7B", "\xC7\xF2"})
            QVERIFY2(rig.InkOfText(kana, 2).height() > rig.painter->CellHeight() / 3,
                     qPrintable(QByteArray(kana).toHex()));
    }

    void big5HalvesKeepTheirOwnColours()
    {
        Rig rig;
        rig.Put(3, 2, "\xA4\xA4", kBrightRed, kBlack);
        rig.live.CellRow(2)[4].fg = kBrightBlue;
        rig.live.CellRow(2)[4].bg = kWhite;
        rig.painter->PaintReceived();

        const std::set<QRgb> lead = rig.CellColors(3, 2);
        const std::set<QRgb> trail = rig.CellColors(4, 2);
        QVERIFY(lead.count(rig.Palette(kBrightRed)));
        QVERIFY(lead.count(rig.Palette(kBlack)));
        QVERIFY(!lead.count(rig.Palette(kBrightBlue)));
        QVERIFY(!lead.count(rig.Palette(kWhite)));
        QVERIFY(trail.count(rig.Palette(kBrightBlue)));
        QVERIFY(trail.count(rig.Palette(kWhite)));
        QVERIFY(!trail.count(rig.Palette(kBrightRed)));
        QVERIFY(!trail.count(rig.Palette(kBlack)));
    }

    void invalidPairIsDrawnAsTwoBlanks()
    {
        uint8_t leadByte = 0, trailByte = 0;
        for (int l = 0xA1; l <= 0xFE && trailByte == 0; ++l)
            for (int t = 0x40; t <= 0xFE && trailByte == 0; ++t)
                if (platform::IsBig5TrailByte(static_cast<uint8_t>(t)) &&
                    platform::Big5PairToUnicode(static_cast<uint8_t>(l), static_cast<uint8_t>(t)) == 0) {
                    leadByte = static_cast<uint8_t>(l);
                    trailByte = static_cast<uint8_t>(t);
                }
        QVERIFY(trailByte != 0);

        Rig rig;
        rig.Put(1, 1, std::string{static_cast<char>(leadByte), static_cast<char>(trailByte)}, kWhite, kBlue);
        rig.painter->PaintReceived();
        QCOMPARE(rig.CellColors(1, 1), std::set<QRgb>{rig.Palette(kBlue)});
        QCOMPARE(rig.CellColors(2, 1), std::set<QRgb>{rig.Palette(kBlue)});
    }

    void blinkingCellIsBlankInTheOffPhase()
    {
        Rig rig;
        rig.Put(2, 1, "A", kWhite, kBlue, kAttrBlink | kAttrUnderline);
        rig.painter->PaintReceived();
        // On: the glyph and an underline in the foreground colour.
        QVERIFY(rig.CellColors(2, 1, true).count(rig.Palette(kWhite)));
        QCOMPARE(rig.BottomRowColors(2, 1), std::set<QRgb>{rig.Palette(kWhite)});

        rig.painter->SetBlinkOff(true);
        rig.painter->RedrawAll();
        QCOMPARE(rig.CellColors(2, 1, true), std::set<QRgb>{rig.Palette(kBlue)});
        QCOMPARE(rig.BottomRowColors(2, 1), std::set<QRgb>{qRgb(0, 0, 0)});
    }

    void blinkTickRedrawsInThePhaseThenFlips()
    {
        Rig rig;
        rig.live.ExecuteCsi('m', "\x1b[5m");
        rig.live.PutChars(reinterpret_cast<const uint8_t*>("AB"), 2);
        rig.painter->PaintReceived();
        QVERIFY(!rig.painter->BlinkOff());

        const QRegion first = rig.painter->RepaintBlink();
        QVERIFY(!first.isEmpty());
        QVERIFY(rig.painter->BlinkOff());
        rig.painter->RepaintBlink();
        QCOMPARE(rig.CellColors(1, 1), std::set<QRgb>{rig.Palette(kBlack)});
        QVERIFY(!rig.painter->BlinkOff());

        // Idle views do not blink.
        rig.host.connected = false;
        QVERIFY(rig.painter->RepaintBlink().isEmpty());
    }

    void otherCellsKeepBlinkingWhenTheFirstStops()
    {
        Rig rig;
        rig.live.ExecuteCsi('m', "\x1b[5m");
        rig.live.PutChars(reinterpret_cast<const uint8_t*>("A"), 1);
        rig.live.ExecuteCsi('m', "\x1b[0m");
        rig.live.PutChars(reinterpret_cast<const uint8_t*>("bcd"), 3);
        rig.live.ExecuteCsi('m', "\x1b[5m");
        rig.live.PutChars(reinterpret_cast<const uint8_t*>("E"), 1);
        rig.painter->PaintReceived();
        QCOMPARE(rig.live.Dirty(1).firstBlink, 1);
        QCOMPARE(rig.live.Dirty(1).lastBlink, 5);

        // The first blinking cell is overwritten without blink.
        rig.live.CellRow(1)[1].attr = 0;
        rig.painter->SetBlinkOff(true);
        rig.painter->RepaintBlink();
        QCOMPARE(rig.live.Dirty(1).firstBlink, 5);
        QCOMPARE(rig.CellColors(5, 1), std::set<QRgb>{rig.Palette(kBlack)});
        QVERIFY(rig.CellColors(1, 1).size() > 1);
    }

    void onlyChangedCellsAreRedrawn()
    {
        Rig rig;
        rig.Put(1, 1, "hello", kWhite, kBlack);
        QVERIFY(!rig.painter->PaintReceived().isEmpty());

        // Same bytes and colours again: nothing reaches the widget.
        rig.Put(1, 1, "hello", kWhite, kBlack);
        QVERIFY(rig.painter->PaintReceived().isEmpty());

        rig.Put(1, 1, "hallo", kWhite, kBlack);
        const QRegion changed = rig.painter->PaintReceived();
        const int w = rig.painter->CellWidth(), h = rig.painter->CellHeight();
        QCOMPARE(changed.boundingRect(), QRect(rig.painter->GridOffset() + QPoint(w, 0), QSize(w, h)));

        // An inactive view draws nothing.
        rig.host.active = false;
        rig.Put(1, 1, "world", kWhite, kBlack);
        QVERIFY(rig.painter->PaintReceived().isEmpty());
    }

    void leadByteInTheLastColumnStaysInTheRow()
    {
        Rig rig;
        rig.Put(20, 3, "\xA4", kWhite, kBlue);
        const QRegion painted = rig.painter->PaintReceived();
        const QRect grid(rig.painter->GridOffset(), rig.painter->GridSize());
        QVERIFY(!painted.isEmpty());
        QVERIFY(grid.contains(painted.boundingRect()));
        // A lone lead byte shows as a blank.
        QCOMPARE(rig.CellColors(20, 3), std::set<QRgb>{rig.Palette(kBlue)});
    }

    void pictureShowsOnlyBehindBlackCells_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("centred") << kBackgroundCentred;
        QTest::newRow("tiled") << kBackgroundTiled;
        QTest::newRow("stretched") << kBackgroundStretched;
    }
    void pictureShowsOnlyBehindBlackCells()
    {
        QFETCH(int, mode);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("wall.png"));
        QImage picture(64, 64, QImage::Format_RGB32);
        picture.fill(qRgb(0, 200, 0));
        QVERIFY(picture.save(path));
        g_TermSettings.m_strWallpaper = platform::Utf8ToBig5(path.toStdString());
        g_TermSettings.m_nTransparency = 50;
        const QRgb dimmed = qRgb(0, 100, 0);

        Rig rig;
        // Around the middle of the view, inside the centred picture.
        rig.Put(10, 3, "  ", kWhite, kBlack);
        rig.Put(11, 4, " ", kWhite, kBlue);
        rig.painter->SetBackgroundMode(mode);
        QCOMPARE(rig.CellColors(10, 3), std::set<QRgb>{dimmed});
        QCOMPARE(rig.CellColors(11, 4), std::set<QRgb>{rig.Palette(kBlue)});

        // Entry 0 no longer black: the picture hides behind every cell.
        CTermColorProfile::ColorTable palette = rig.painter->Palette();
        palette[kBlack] = 0x00404040;
        rig.painter->SetPalette(palette);
        rig.painter->RedrawAll();
        QCOMPARE(rig.CellColors(10, 3), std::set<QRgb>{qRgb(0x40, 0x40, 0x40)});
    }

    void wallpaperThatCannotBeReadTurnsTheBackgroundOff()
    {
        g_TermSettings.m_strWallpaper = "/nonexistent/wall.png";
        zelto::test::ScriptedMessageBox boxes;
        boxes.Answer(platform::MessageBoxResult::Ok);
        Rig rig;
        rig.painter->SetBackgroundMode(kBackgroundTiled);
        QCOMPARE(g_TermSettings.m_nBackgroundMode, kBackgroundNone);
        QCOMPARE(boxes.Asked().size(), size_t(1));
        QCOMPARE(platform::Big5ToUtf8(boxes.Asked()[0].text), std::string("無效的桌布檔"));
    }

    void transparentModeShowsTheSnapshotBehindBlackCells()
    {
        g_TermSettings.m_nTransparency = 100;
        Rig rig;
        rig.Put(1, 1, " ", kWhite, kBlack);
        rig.Put(2, 1, " ", kWhite, kBlue);
        rig.painter->SetBackgroundMode(kBackgroundDesktop);
        QVERIFY(rig.surfaces.desktopCaptured);
        QVERIFY(!rig.surfaces.dimmedDesktop.isNull());
        QCOMPARE(rig.CellColors(2, 1), std::set<QRgb>{rig.Palette(kBlue)});
        // Behind the black cell: the snapshot's pixels, black where the
        // display server gave none.
        const QPoint at = rig.painter->GridOffset();
        QCOMPARE(rig.surfaces.backBuffer.pixel(at) | 0xFF000000u, rig.surfaces.dimmedDesktop.pixel(at) | 0xFF000000u);
    }

    void historyIsShownInTimeOrderAfterTheRingWraps()
    {
        Rig rig;
        // Ring of 5 rows, live screen of 6: append 8 lines numbered 1..8.
        zelto::test::NullScreenOwner owner{8, 16};
        CTermScreen live(&owner, 20, 3);
        rig.painter->Attach(&live, &rig.history);
        auto line = [&](int n) {
            std::vector<TermCell> cells(21);
            std::string text(22, ' ');
            text[1] = static_cast<char>('0' + n);
            rig.history.AppendHistoryRow(cells.data(), reinterpret_cast<const uint8_t*>(text.data()), 20);
        };
        for (int n = 1; n <= 2; ++n)
            line(n);
        QCOMPARE(rig.painter->HistoryLineCount(), 2);
        // Less than a page: the wheel does not enter scrollback.
        rig.painter->OnMouseWheel(120);
        QVERIFY(!rig.painter->InScrollback());

        for (int n = 3; n <= 8; ++n)
            line(n);
        QCOMPARE(rig.painter->HistoryLineCount(), 5);
        for (int l = 1; l <= 5; ++l)
            QCOMPARE(rig.history.Char(1, rig.painter->HistoryRingRow(l)), static_cast<uint8_t>('0' + 3 + l));
        QCOMPARE(rig.painter->HistoryRingRow(6), 0);

        // Positions are clamped to the last full page (lines 3..5 of 5).
        rig.painter->ShowScrollback(99);
        QCOMPARE(rig.painter->ScrollbackPosition(), 3);
        rig.painter->ShowScrollback(-4);
        QCOMPARE(rig.painter->ScrollbackPosition(), 1);
        rig.painter->LeaveScrollback();
        QCOMPARE(rig.host.scrollPosition, rig.painter->ScrollMaximum());
    }

    void wheelAndScrollBarMoveThroughTheHistory()
    {
        Rig rig;
        zelto::test::NullScreenOwner owner{8, 16};
        CTermScreen live(&owner, 20, 3);
        rig.painter->Attach(&live, &rig.history);
        std::vector<TermCell> cells(21);
        const std::string text(22, 'x');
        for (int n = 0; n < 5; ++n)
            rig.history.AppendHistoryRow(cells.data(), reinterpret_cast<const uint8_t*>(text.data()), 20);
        const int lastPage = 3;

        rig.painter->OnMouseWheel(-120);
        QVERIFY(!rig.painter->InScrollback());
        rig.painter->OnMouseWheel(120);
        QVERIFY(rig.painter->InScrollback());
        QCOMPARE(rig.painter->ScrollbackPosition(), lastPage - 1);
        rig.painter->OnMouseWheel(-120);
        QCOMPARE(rig.painter->ScrollbackPosition(), lastPage);
        rig.painter->OnMouseWheel(-120);
        QVERIFY(!rig.painter->InScrollback());

        struct Step {
            int code;
            int thumb;
            bool inScrollback;
            int position;
        };
        const Step steps[] = {
            {kSbLineDown, 0, false, 0}, // outside scrollback: only the bar moves
            {kSbPageUp, 0, true, 1},    {kSbLineDown, 0, true, 2},  {kSbThumbTrack, 3, true, 3},
            {kSbLineUp, 0, true, 2},    {kSbPageDown, 0, false, 0},
        };
        for (const Step& step : steps) {
            rig.painter->OnVScroll(step.code, step.thumb);
            QCOMPARE(rig.painter->InScrollback(), step.inScrollback);
            if (step.inScrollback)
                QCOMPARE(rig.painter->ScrollbackPosition(), step.position);
            else
                QCOMPARE(rig.host.scrollPosition, rig.painter->ScrollMaximum());
        }
    }

    void dynamicFontHeightIsThePositiveCellHeight()
    {
        Rig rig;
        // The view's own scroll bar is not client area.
        rig.host.scrollBar = 40;
        rig.view.resize(400, 240);
        rig.painter->ApplyDynamicFont();
        QCOMPARE(rig.painter->TermLogFont().lfHeight, 40);
        QCOMPARE(rig.painter->TermLogFont().lfWidth, 18);
        QCOMPARE(rig.painter->CellHeight(), 40);
        QCOMPARE(rig.painter->CellWidth(), 18);
        rig.painter->UpdateClientMetrics();
        QCOMPARE(rig.painter->GridOffset(), QPoint(0, 0));
    }

    void frameGrowsToTheGridAndNeverShrinks()
    {
        QWidget frame;
        Rig rig;
        rig.view.setParent(&frame);
        frame.resize(100, 60);
        rig.view.setGeometry(0, 0, 100, 40);
        rig.painter->FitFrameToTerm();
        // 20 x 8 = 160 wide, 6 x 16 + 15 = 111 high, plus 20 outside the view.
        QCOMPARE(frame.size(), QSize(160, 131));
        frame.resize(900, 700);
        rig.view.setGeometry(0, 0, 900, 680);
        rig.painter->FitFrameToTerm();
        QCOMPARE(frame.size(), QSize(900, 700));
    }

    void caretFollowsCursorType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("height");
        QTest::newRow("underline") << 0 << 2;
        QTest::newRow("block") << 1 << 16;
        QTest::newRow("none") << 2 << 0;
    }
    void caretFollowsCursorType()
    {
        QFETCH(int, type);
        QFETCH(int, height);
        g_TermSettings.m_nCursorType = type;
        Rig rig;
        rig.live.SetCursor(3, 2);
        rig.painter->CreateTermCaret();
        rig.painter->UpdateCaretPos();
        const QRect caret = rig.painter->CaretRect();
        QCOMPARE(caret.height(), height);
        if (height > 0) {
            const QPoint grid = rig.painter->GridOffset();
            QCOMPARE(caret.left(), grid.x() + 2 * 8);
            QCOMPARE(caret.bottom() + 1, grid.y() + 2 * 16);
        }
        rig.host.connected = false;
        rig.painter->CreateTermCaret();
        QVERIFY(rig.painter->CaretRect().isEmpty());
    }

    void brightnessScalesEveryComponent_data()
    {
        QTest::addColumn<int>("format");
        QTest::newRow("32") << int(QImage::Format_RGB32);
        QTest::newRow("24") << int(QImage::Format_RGB888);
    }
    void brightnessScalesEveryComponent()
    {
        QFETCH(int, format);
        QImage image(3, 2, static_cast<QImage::Format>(format));
        image.fill(qRgb(200, 101, 50));
        AdjustBitmapBrightness(image, 30);
        QCOMPARE(image.format(), static_cast<QImage::Format>(format));
        QCOMPARE(image.pixel(2, 1) | 0xFF000000u, qRgb(60, 30, 15));
        AdjustBitmapBrightness(image, 0);
        QCOMPARE(image.pixel(0, 0) | 0xFF000000u, qRgb(0, 0, 0));
    }

    void brightnessScalesSixteenBitFields()
    {
        struct Case {
            QImage::Format format;
            uint16_t full;
            uint16_t half;
        };
        const Case cases[] = {
            {QImage::Format_RGB16, 0xFFFF, static_cast<uint16_t>((15 << 11) | (31 << 5) | 15)},
            {QImage::Format_RGB555, 0x7FFF, static_cast<uint16_t>((15 << 10) | (15 << 5) | 15)},
        };
        for (const Case& c : cases) {
            QImage image(2, 2, c.format);
            for (int y = 0; y < 2; ++y)
                reinterpret_cast<uint16_t*>(image.scanLine(y))[0] = reinterpret_cast<uint16_t*>(image.scanLine(y))[1] =
                    c.full;
            AdjustBitmapBrightness(image, 50);
            QCOMPARE(reinterpret_cast<const uint16_t*>(image.constScanLine(1))[1], c.half);
        }
    }
};

QTEST_MAIN(TermDrawPainterTest)
#include "termdraw_painter_test.moc"
