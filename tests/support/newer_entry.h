#pragma once
// Makes a folder entry whose creation time lies strictly after a given one.
// File system clocks tick coarsely, so entries made one after the other can
// share a time; what sorts by time must be given distinct times to show
// its order.
#include <cstdint>
#include <filesystem>
#include <optional>

namespace zelto::test {

// Runs make() until timeOf(path) is later than last, removing what make
// created between tries; the new time, or nothing when it never moved on.
template <class Make, class TimeOf>
std::optional<int64_t> MakeNewerThan(int64_t last, const std::filesystem::path& path, Make make, TimeOf timeOf)
{
    for (int tries = 0; tries < 1000000; ++tries) {
        make();
        if (const int64_t created = timeOf(path.string()); created > last)
            return created;
        std::filesystem::remove_all(path);
    }
    return std::nullopt;
}

} // namespace zelto::test
