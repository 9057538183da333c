// Version reply bytes in: reading never fails, the same bytes give the same
// reply however they arrive, and a table taken from them is one that is
// safe to store and dial.
#include "ringlink/version_reply.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const ringlink::VersionReply whole = ringlink::ParseVersionReply(bytes);
    // Fed in two parts, as two receives would give them.
    ringlink::VersionReply split;
    ringlink::CReplyLineReader reader;
    for (const auto& part : {bytes.substr(0, size / 3), bytes.substr(size / 3)}) {
        for (const auto& line : reader.Feed(part)) {
            if (line.size() >= ringlink::kReplyLineBuffer)
                std::abort();
            ringlink::ApplyReplyLine(line, &split);
        }
    }
    if (const auto last = reader.Finish())
        ringlink::ApplyReplyLine(*last, &split);
    if (split.MajorVer != whole.MajorVer || split.MinorVer != whole.MinorVer || split.NumISP != whole.NumISP
        || split.isps != whole.isps)
        std::abort();
    if (ringlink::HasVersion(whole))
        (void)ringlink::NewestVersion(whole);
    if (const auto table = ringlink::ReplyIspTable(whole)) {
        if (table->count > ringlink::kMaxIsp)
            std::abort();
        for (const auto& entry : table->entries) {
            if (!ringlink::IsSafeIspEntry(entry))
                std::abort();
        }
    }
    return 0;
}
