// Log bytes in, split at any point: the lines are the same as from one feed,
// bounded and printable.
#include "platform/ppp_log_parser.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

std::vector<platform::PppLogLine> Lines(std::string_view bytes, size_t split)
{
    platform::PppLogParser parser;
    auto lines = parser.Feed(bytes.substr(0, split));
    for (auto& line : parser.Feed(bytes.substr(split)))
        lines.push_back(std::move(line));
    if (auto last = parser.Finish())
        lines.push_back(std::move(*last));
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto whole = Lines(bytes, size);
    const auto split = Lines(bytes, size / 2);
    if (whole.size() != split.size())
        std::abort();
    for (size_t i = 0; i < whole.size(); ++i) {
        if (whole[i].text != split[i].text || whole[i].event != split[i].event)
            std::abort();
        if (whole[i].text.empty() || whole[i].text.size() > platform::PppLogParser::kMaxLine)
            std::abort();
        for (const char c : whole[i].text) {
            if (c < 0x20 || c > 0x7E)
                std::abort();
        }
    }
    return 0;
}
