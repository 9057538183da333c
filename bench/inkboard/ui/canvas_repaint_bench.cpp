// Repainting a full 80 x 40 page of coloured Big5 cells into the canvas.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <memory>
#include <string>

#include "inkboard/inkboard_doc.h"
#include "inkboard/ui/inkboard_view.h"

namespace {

QApplication& App()
{
    static int argc = 1;
    static char name[] = "canvas_repaint_bench";
    static char* argv[] = {name, nullptr};
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QApplication app(argc, argv);
    return app;
}

void BM_RepaintFullBig5Page(benchmark::State& state)
{
    App();
    CInkboardDoc doc;
    std::string text;
    for (int row = 0; row < 40; ++row) {
        for (int pair = 0; pair < 40; ++pair)
            text += "\x1b[" + std::to_string(30 + pair % 8) + ";" + std::to_string(40 + (pair + row) % 8) +
                    (pair % 3 ? "m" : ";1m") + "\xa4\xa4";
        text += "\r\n";
    }
    doc.Buffer().ParseAnsiText(text);
    CInkboardView view(&doc);
    QFont font(QStringLiteral("WenQuanYi Zen Hei Mono"));
    font.setPixelSize(19);
    view.SetEditFont(font);
    view.resize(1000, 900);
    const int width = CCanvasDC::kPageCells * view.Canvas().CellWidth();
    const int height = 40 * view.Canvas().CellHeight();
    view.Canvas().EnsureHeight(height);
    for (auto _ : state) {
        view.RepaintRect(0, 0, width, height);
        benchmark::DoNotOptimize(view.Canvas().Image().constBits());
    }
    state.SetLabel("80 x 40 cells");
}
BENCHMARK(BM_RepaintFullBig5Page)->Unit(benchmark::kMillisecond);

} // namespace
