// Time from received bytes reaching a terminal view to the repaint of what
// they changed being requested: the telnet layer, the screen, the pair
// marking and the painting into the back buffer, for the view in front.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>
#include <string>

#include "platform/big5.h"
#include "terminal/term_settings.h"
#include "terminal/ui/termix_view.h"

namespace {

QApplication& App()
{
    static int argc = 1;
    static char name[] = "termview_latency_bench";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

constexpr int kUpdates = 46;

// One screen update as a BBS sends it: a moved cursor and a coloured line
// of Big5 text. A row's second update has other colours, so that every
// update changes what is on the window.
std::string Update(int n)
{
    std::string bytes = "\x1b[" + std::to_string(n % 23 + 1) + ";1H";
    for (int i = 0; i < 8; ++i)
        bytes += "\x1b[1;3" + std::to_string((i + n / 23) % 8) + ";4" + std::to_string(7 - i) + "m"
            + platform::Utf8ToBig5("測試文字");
    bytes += "\x1b[m";
    return bytes;
}

void BM_ReceivedLineToRepaintRequest(benchmark::State& state)
{
    App();
    g_TermSettings.m_nTermWidth = 80;
    g_TermSettings.m_nTermHeight = 24;
    g_TermSettings.m_bUrlDetect = 0;
    auto view = std::make_unique<CTERMIXView>();
    view->show();
    QCoreApplication::processEvents();
    std::string updates[kUpdates];
    for (int i = 0; i < kUpdates; ++i)
        updates[i] = Update(i);
    int n = 0;
    for (auto _ : state) {
        const std::string& bytes = updates[n++ % kUpdates];
        view->FeedReceived(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(updates[0].size()));
}
BENCHMARK(BM_ReceivedLineToRepaintRequest)->Unit(benchmark::kMicrosecond);

} // namespace
