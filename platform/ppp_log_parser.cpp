#include "platform/ppp_log_parser.h"

namespace platform {
namespace {

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

bool StartsWith(std::string_view text, std::string_view part) { return text.substr(0, part.size()) == part; }

// Lines pppd writes on every link, which never explain why one failed.
constexpr std::string_view kRoutine[] = {
    "Connect: ",       "Serial connection established", "Using interface ", "Script ",
    "Connection terminated", "Terminating on signal", "Sent ",  "Connect time ",
    "local  IP address", "remote IP address", "primary   DNS", "secondary DNS",
    "Modem hangup",    "Hangup (SIGHUP)",
};

} // namespace

PppLogLine PppLogParser::Classify(std::string text)
{
    PppLogLine line;
    // "PAP peer authentication failed for x" is about the peer, not us.
    const bool aboutPeer = Contains(text, "peer authentication");
    if (!aboutPeer && Contains(text, "authentication succeeded"))
        line.event = PppLogEvent::Authenticated;
    else if (!aboutPeer && (Contains(text, "authentication failed") || StartsWith(text, "Authentication failed")))
        line.event = PppLogEvent::AuthenticationFailed;
    else {
        for (const std::string_view routine : kRoutine) {
            if (StartsWith(text, routine)) {
                line.event = PppLogEvent::Progress;
                break;
            }
        }
    }
    line.text = std::move(text);
    return line;
}

std::vector<PppLogLine> PppLogParser::Feed(std::string_view bytes)
{
    std::vector<PppLogLine> lines;
    for (const char c : bytes) {
        if (c == '\n') {
            const size_t start = m_partial.find_first_not_of(" \t");
            if (start != std::string::npos)
                lines.push_back(Classify(m_partial.substr(start)));
            m_partial.clear();
        } else if (m_partial.size() < kMaxLine) {
            const unsigned char u = static_cast<unsigned char>(c);
            if (c == '\t')
                m_partial += ' ';
            else if (u >= 0x20 && u < 0x7F)
                m_partial += c;
            else if (c != '\r')
                m_partial += '?';
        }
    }
    return lines;
}

std::optional<PppLogLine> PppLogParser::Finish()
{
    auto lines = Feed("\n");
    if (lines.empty())
        return std::nullopt;
    return std::move(lines.front());
}

} // namespace platform
