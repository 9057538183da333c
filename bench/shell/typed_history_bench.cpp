// One keystroke in the address bar over a full history: the prefix search
// and the completion list it fills.
#include <benchmark/benchmark.h>

#include <string>

#include "shell/typed_history.h"

namespace {

void BM_Keystroke(benchmark::State& state)
{
    CTypedHistory history;
    uint32_t now = 0;
    history.SetClock([&now] { return ++now; });
    static const char* const schemes[] = {"bbs://", "http://www.", "https://", "ssh://"};
    for (int i = 0; history.Count() < CTypedHistory::kMaxEntries; ++i)
        history.Add(std::string(schemes[i % 4]) + "host" + std::to_string(i % 97) + ".example" +
                    std::to_string(i) + "/page");
    // What the user types, one character more each time.
    const std::string typed = "http://www.host4";
    size_t listed = 0;
    for (auto _ : state) {
        for (size_t n = 1; n <= typed.size(); ++n) {
            history.SetPrefix(typed.substr(0, n));
            listed += history.Fill(CTypedHistory::kCompletion, false).size();
        }
    }
    benchmark::DoNotOptimize(listed);
    state.SetItemsProcessed(int64_t(state.iterations() * typed.size()));
}
BENCHMARK(BM_Keystroke)->Unit(benchmark::kMicrosecond);

} // namespace
