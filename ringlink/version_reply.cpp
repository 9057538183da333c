#include "ringlink/version_reply.h"

#include "ringlink/dialup_settings.h"

#include <algorithm>
#include <climits>
#include <cstdio>

namespace ringlink {
namespace {

std::string OpeningTag(std::string_view name) { return "<" + std::string(name) + ">"; }
std::string ClosingTag(std::string_view name) { return "</" + std::string(name) + ">"; }

// The tag names of an entry's fields, in the order of precedence.
constexpr std::string_view kIndexedNames[] = {"PhoneNumber", "PhoneDesc", "UserName",
                                              "Password",    "SMTPserver", "EntryName"};

std::string* IndexedField(IspEntry& entry, std::string_view name)
{
    if (name == "PhoneNumber")
        return &entry.PhoneNumber;
    if (name == "PhoneDesc")
        return &entry.PhoneDesc;
    if (name == "UserName")
        return &entry.UserName;
    if (name == "Password")
        return &entry.Password;
    if (name == "SMTPserver")
        return &entry.SMTPserver;
    return &entry.EntryName;
}

// The value as C's atoi reads it, held to the int32 range.
int32_t LeadingNumber(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    int64_t n = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        n = std::min<int64_t>(n * 10 + (text[i] - '0'), int64_t(1) << 32);
    n = negative ? -n : n;
    return static_cast<int32_t>(std::clamp<int64_t>(n, INT32_MIN, INT32_MAX));
}

// Only what a key or a counter may hold goes into the request line.
std::string QueryText(std::string_view text)
{
    std::string out;
    for (unsigned char c : text) {
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
            out += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            out += escaped;
        }
    }
    return out;
}

} // namespace

std::vector<std::string> CReplyLineReader::Feed(std::string_view bytes)
{
    std::vector<std::string> lines;
    for (char c : bytes) {
        m_line += c;
        if (c == '\n' || m_line.size() == kReplyLineBuffer - 1) {
            lines.push_back(std::move(m_line));
            m_line.clear();
        }
    }
    return lines;
}

std::optional<std::string> CReplyLineReader::Finish()
{
    if (m_line.empty())
        return std::nullopt;
    std::string last = std::move(m_line);
    m_line.clear();
    return last;
}

int FindTagIndex(std::string_view line, std::string_view name, std::string* tagName)
{
    const std::string start = "<" + std::string(name);
    const size_t at = line.find(start);
    if (at == std::string_view::npos || at + start.size() >= line.size())
        return -1;
    const char digit = line[at + start.size()];
    if (digit < '0' || digit > '9')
        return -1;
    const std::string candidate = std::string(name) + digit;
    if (line.find(OpeningTag(candidate)) == std::string_view::npos)
        return -1;
    *tagName = candidate;
    return digit - '0';
}

bool ExtractTagValue(std::string_view line, std::string_view tagName, std::string* value)
{
    const std::string opening = OpeningTag(tagName);
    const size_t open = line.find(opening);
    if (open == std::string_view::npos)
        return false;
    const size_t close = line.find(ClosingTag(tagName));
    const size_t begin = open + opening.size();
    if (close == std::string_view::npos || close < begin)
        value->clear();
    else
        value->assign(line.substr(begin, close - begin));
    return true;
}

void ApplyReplyLine(std::string_view line, VersionReply* reply)
{
    const std::pair<std::string_view, std::string*> plain[] = {
        {"MajorVer", &reply->MajorVer},
        {"MinorVer", &reply->MinorVer},
        {"UpdateInfo", &reply->UpdateInfo},
        {"ForceUpdate", &reply->ForceUpdate},
        {"NumISP", &reply->NumISP},
    };
    for (const auto& [name, field] : plain) {
        if (ExtractTagValue(line, name, field))
            return;
    }
    for (std::string_view name : kIndexedNames) {
        std::string tagName;
        const int index = FindTagIndex(line, name, &tagName);
        if (index >= 0) {
            ExtractTagValue(line, tagName, IndexedField(reply->isps[static_cast<size_t>(index)], name));
            return;
        }
    }
}

VersionReply ParseVersionReply(std::string_view bytes)
{
    VersionReply reply;
    CReplyLineReader reader;
    for (const auto& line : reader.Feed(bytes))
        ApplyReplyLine(line, &reply);
    if (const auto last = reader.Finish())
        ApplyReplyLine(*last, &reply);
    return reply;
}

std::optional<IspTableUpdate> ReplyIspTable(const VersionReply& reply)
{
    if (reply.NumISP.empty())
        return std::nullopt;
    const int32_t n = LeadingNumber(reply.NumISP);
    if (n > kMaxIsp)
        return std::nullopt;
    IspTableUpdate update;
    update.count = n;
    for (int32_t i = 0; i < n; ++i) {
        const IspEntry& entry = reply.isps[static_cast<size_t>(i)];
        // A plain-HTTP reply must not choose what is dialled or where.
        if (!IsSafeIspEntry(entry))
            return std::nullopt;
        update.entries.push_back(entry);
    }
    return update;
}

bool HasVersion(const VersionReply& reply) { return !reply.MajorVer.empty() && !reply.MinorVer.empty(); }

bool IsForcedUpdate(const VersionReply& reply) { return reply.ForceUpdate == "TRUE"; }

bool IsNewVersion(const VersionReply& reply) { return HasVersion(reply) && reply.MajorVer != kCurrentVersion; }

std::string NewestVersion(const VersionReply& reply)
{
    // A one-character MajorVer has no second digit to read.
    const char major = reply.MajorVer.empty() ? '0' : reply.MajorVer[0];
    const char minor = reply.MajorVer.size() < 2 ? '0' : reply.MajorVer[1];
    return std::string(1, major) + "." + std::string(1, minor) + "." + reply.MinorVer;
}

std::string VersionRequestLine(std::string_view uniqueKey, uint32_t connCounter, uint32_t oemId, int ispIndex)
{
    return "GET /ver3.php?key=" + QueryText(uniqueKey) + "&count=" + std::to_string(static_cast<int32_t>(connCounter))
        + "&oem=" + std::to_string(static_cast<int32_t>(oemId)) + "&coem=0&ver=" + kCurrentVersion
        + "&isp=" + std::to_string(ispIndex) + " HTTP/1.1\r\n";
}

std::string VersionHostLine(std::string_view host) { return "Host:" + std::string(host) + "\r\n\r\n"; }

} // namespace ringlink
