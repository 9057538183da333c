#pragma once
// The kinds of the portal search and stock quote bars: a label for the
// bar's list and the address its query goes to.
#include <string>
#include <string_view>
#include <vector>

struct PortalQueryKind {
    const char* label;  // UTF-8, shown in the list
    std::string format; // "http://host/...%s..."
};

const std::vector<PortalQueryKind>& SearchKinds();
const std::vector<PortalQueryKind>& StockKinds();

// The address of a query: every byte of text percent-encoded into the
// kind's format. Empty for an empty text or a kind out of range.
std::string BuildPortalQuery(const std::vector<PortalQueryKind>& kinds, int index, std::string_view text);
