// Throughput of the receive path as a terminal view runs it: 4 KiB reads
// through ParseIncoming, then the double-byte halves of the dirty rows are
// marked and the change records reset. Inputs come from the corpus script
// (text.bin, sgr.bin, cup.bin) in $ZELTO_BENCH_CORPUS, or are generated
// next to this program on the first run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "terminal/telnet_protocol.h"
#include "tests/support/null_screen_owner.h"
#include "terminal/term_screen_owner.h"
#include "terminal/term_settings.h"

namespace {

constexpr size_t kReadSize = 4096;

std::filesystem::path CorpusFolder()
{
    if (const char* folder = std::getenv("ZELTO_BENCH_CORPUS"))
        return folder;
    const std::filesystem::path folder =
        std::filesystem::canonical("/proc/self/exe").parent_path() / "term_parse_corpus";
    if (!std::filesystem::exists(folder / "cup.bin")) {
        std::filesystem::create_directories(folder);
        const std::string command = "python3 '" ZELTO_SOURCE_DIR "/../shared/bench/gen_corpus.py' '" +
                                    folder.string() + "'";
        if (std::system(command.c_str()) != 0)
            std::fprintf(stderr, "could not generate the corpus with: %s\n", command.c_str());
    }
    return folder;
}

const std::vector<uint8_t>& Corpus(const char* name)
{
    static std::vector<uint8_t> files[3];
    static const char* names[3] = {"text.bin", "sgr.bin", "cup.bin"};
    for (int i = 0; i < 3; ++i) {
        if (std::string(name) != names[i])
            continue;
        if (files[i].empty()) {
            std::ifstream in(CorpusFolder() / name, std::ios::binary);
            files[i].assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        return files[i];
    }
    std::abort();
}

void FeedLikeTheView(CTelnetProtocol& telnet, const uint8_t* bytes, size_t count)
{
    CTermScreen& screen = telnet.Screen();
    screen.SetChangedRect(screen.Columns(), 1, screen.Rows() + 1, 0);
    telnet.ParseIncoming(bytes, count);
    const int last = std::min(screen.ChangedLastRow(), screen.Rows());
    for (int row = std::max(screen.ChangedFirstRow(), 1); row <= last; ++row)
        if (screen.Dirty(row).dirty)
            screen.MarkDoubleByteHalves(row, screen.Dirty(row).lastDirty);
    screen.ResetRowDirty();
}

void ParseIncoming(benchmark::State& state, const char* name)
{
    const std::vector<uint8_t>& corpus = Corpus(name);
    if (corpus.empty()) {
        state.SkipWithError("corpus missing");
        return;
    }
    zelto::test::NullScreenOwner owner{12, 24};
    CTelnetProtocol telnet(owner);
    for (auto _ : state) {
        for (size_t at = 0; at < corpus.size(); at += kReadSize)
            FeedLikeTheView(telnet, corpus.data() + at, std::min(kReadSize, corpus.size() - at));
        benchmark::DoNotOptimize(telnet.Screen().CursorRow());
    }
    const double bytes = static_cast<double>(corpus.size()) * static_cast<double>(state.iterations());
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
    state.counters["MB"] = benchmark::Counter(bytes / 1e6, benchmark::Counter::kIsRate);
}

BENCHMARK_CAPTURE(ParseIncoming, big5_text, "text.bin")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ParseIncoming, sgr_art, "sgr.bin")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ParseIncoming, cursor_redraw, "cup.bin")->Unit(benchmark::kMillisecond);

} // namespace
