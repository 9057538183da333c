#pragma once
// Splits what pppd and chat write to their log pipes into lines and tells
// the lines that move a dial on from the rest. The bytes come from another
// program (and, through chat, from the modem): lines are bounded and kept to
// printable ASCII.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class PppLogEvent {
    Message,                // anything else: a candidate for the reason of a failure
    Progress,               // a routine line (connect, interface, counters)
    Authenticated,          // we were accepted by the peer
    AuthenticationFailed,   // the peer refused our login
};

struct PppLogLine {
    PppLogEvent event = PppLogEvent::Message;
    std::string text;
};

class PppLogParser {
public:
    static constexpr size_t kMaxLine = 512;

    // The lines that bytes complete, in order.
    std::vector<PppLogLine> Feed(std::string_view bytes);
    // The unfinished last line, once the pipe has ended.
    std::optional<PppLogLine> Finish();

    static PppLogLine Classify(std::string text);

private:
    std::string m_partial;
};

} // namespace platform
