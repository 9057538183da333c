// Painting a full 80 x 24 screen of Big5 text, colours changing every few
// cells, into the back buffer.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>

#include <memory>

#include "platform/big5.h"
#include "terminal/term_screen.h"
#include "tests/support/null_screen_owner.h"
#include "terminal/term_screen_owner.h"
#include "terminal/term_settings.h"
#include "terminal/ui/term_draw_surfaces.h"
#include "terminal/ui/term_painter.h"

namespace {

class Host : public CTermPainter::Host {
public:
    bool IsActiveView() const override { return true; }
    bool IsConnected() const override { return true; }
    bool ShowsScrollBar() const override { return false; }
    void SetScrollPosition(int) override {}
};

QApplication& App()
{
    static int argc = 1;
    static char name[] = "termdraw_paint_bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

struct Screen {
    Screen() : live(&owner, 80, 24), history(&owner, 80, 100)
    {
        view.resize(80 * 9, 24 * 18);
        painter = std::make_unique<CTermPainter>(host, surfaces, view);
        painter->Attach(&live, &history);
        font.lfHeight = 18;
        font.lfWidth = 9;
        font.lfWeight = 400;
        font.lfFaceName = platform::Utf8ToBig5("細明體");
        painter->SetTermFont(font);
        painter->UpdateClientMetrics();
        // Common characters from the start of the Big5 table, in varied colours.
        int lead = 0xA4, trail = 0x40;
        for (int row = 1; row <= 24; ++row) {
            for (int column = 1; column < 80; column += 2) {
                live.WriteCell(column, row, static_cast<uint8_t>(lead));
                live.WriteCell(column + 1, row, static_cast<uint8_t>(trail));
                const int run = (column - 1) / 3 + row;
                for (int c = column; c <= column + 1; ++c) {
                    TermCell& cell = live.CellRow(row)[c];
                    cell.fg = static_cast<uint8_t>(1 + run % 7 + (run % 2 ? 10 : 0));
                    cell.bg = static_cast<uint8_t>(run % 3 == 0 ? 4 : 0);
                    cell.attr = c % 11 == 0 ? kAttrUnderline : 0;
                }
                if (++trail == 0x7F)
                    trail = 0xA1;
                if (trail == 0xFF) {
                    trail = 0x40;
                    ++lead;
                }
            }
        }
        painter->PaintReceived();
    }

    // Before any widget.
    QApplication& app = App();
    zelto::test::NullScreenOwner owner{9, 18};
    CTermScreen live;
    CTermScreen history;
    Host host;
    CTermDrawSurfaces surfaces;
    QWidget view;
    LogFont font;
    std::unique_ptr<CTermPainter> painter;
};

// Every cell drawn again; the glyphs are known from earlier frames.
void BM_PaintFullScreen(benchmark::State& state)
{
    Screen screen;
    for (auto _ : state) {
        const QRegion region = screen.painter->RedrawAll();
        benchmark::DoNotOptimize(region.rectCount());
    }
}
BENCHMARK(BM_PaintFullScreen)->Unit(benchmark::kMillisecond);

// The first frame after a font change: every glyph is rasterised anew.
void BM_PaintFullScreenAfterFontChange(benchmark::State& state)
{
    Screen screen;
    for (auto _ : state) {
        screen.painter->SetTermFont(screen.font);
        const QRegion region = screen.painter->RedrawAll();
        benchmark::DoNotOptimize(region.rectCount());
    }
}
BENCHMARK(BM_PaintFullScreenAfterFontChange)->Unit(benchmark::kMillisecond);

// The same with a tiled picture behind the black-backed cells.
void BM_PaintFullScreenOverPicture(benchmark::State& state)
{
    Screen screen;
    screen.surfaces.composition = QImage(80 * 9, 24 * 18, QImage::Format_RGB32);
    screen.surfaces.composition.fill(qRgb(0, 90, 40));
    const int mode = g_TermSettings.m_nBackgroundMode;
    g_TermSettings.m_nBackgroundMode = kBackgroundTiled;
    for (auto _ : state) {
        const QRegion region = screen.painter->RedrawAll();
        benchmark::DoNotOptimize(region.rectCount());
    }
    g_TermSettings.m_nBackgroundMode = mode;
}
BENCHMARK(BM_PaintFullScreenOverPicture)->Unit(benchmark::kMillisecond);

} // namespace
