#pragma once
// The version service's reply: text read line by line (a line ends after its
// line feed, or after 1023 bytes), each line carrying at most one tag such as
// "<MajorVer>31</MajorVer>" or "<PhoneNumber3>...</PhoneNumber3>". Also the
// request that asks for it. Texts are bytes as the service sends them.
#include "ringlink/isp_entry.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ringlink {

inline constexpr size_t kReplyLineBuffer = 1024;

struct VersionReply {
    std::string MajorVer;
    std::string MinorVer;
    std::string UpdateInfo;
    std::string ForceUpdate;
    std::string NumISP;
    std::array<IspEntry, kMaxIsp> isps;
};

// Cuts a byte stream into the lines a 1024-byte line buffer reads.
class CReplyLineReader {
public:
    // The lines completed by bytes, in order.
    std::vector<std::string> Feed(std::string_view bytes);
    // The last line when the peer closed after part of one.
    std::optional<std::string> Finish();

private:
    std::string m_line;
};

// For a name such as "PhoneNumber": when the line holds "<PhoneNumberd"
// with one digit d and also the opening tag "<PhoneNumberd>", the tag name
// goes to *tagName and d is returned; else -1.
int FindTagIndex(std::string_view line, std::string_view name, std::string* tagName);
// The text between the first opening and the first closing tag of tagName;
// empty when the closing tag is missing or comes first. False when the line
// holds no opening tag.
bool ExtractTagValue(std::string_view line, std::string_view tagName, std::string* value);
// Stores the value of the first known tag of line in *reply.
void ApplyReplyLine(std::string_view line, VersionReply* reply);
// All of a reply at once (as the thread would read it).
VersionReply ParseVersionReply(std::string_view bytes);

// The table a reply asks to store: nothing when it must be ignored (no
// NumISP, more than 10, an incomplete entry, or an entry that is not safe to
// dial); a count of 0 or less comes with no entries.
struct IspTableUpdate {
    int32_t count = 0;
    std::vector<IspEntry> entries;
};
std::optional<IspTableUpdate> ReplyIspTable(const VersionReply& reply);

// Whether the reply names a version to tell about (both version tags).
bool HasVersion(const VersionReply& reply);
bool IsForcedUpdate(const VersionReply& reply);
bool IsNewVersion(const VersionReply& reply);
// "3.1.2" from MajorVer "31" and MinorVer "2".
std::string NewestVersion(const VersionReply& reply);

// The request's two sends: the GET line and the Host line.
std::string VersionRequestLine(std::string_view uniqueKey, uint32_t connCounter, uint32_t oemId, int ispIndex);
std::string VersionHostLine(std::string_view host);

} // namespace ringlink
