#pragma once
// How the Tab Manager's tree orders a folder of favourites: folders first,
// then SSH, BBS and web shortcuts, each kind by name without letter case.
#include <string>
#include <string_view>
#include <vector>

// The kind a shortcut shows with: 3 web for "http://" and "https://", 1 for
// "ssh://", 2 (a BBS) for anything else, an unreadable shortcut included.
int LinkKindOfUrl(std::string_view url);

struct LinkChildKey {
    int kind = 0;     // 0 folder, 1 SSH, 2 BBS, 3 web
    std::string name; // CP950
};

// Where a new child goes among children already in order: before the first
// of a higher kind, or of its kind with a greater name.
int SortedChildPosition(const std::vector<LinkChildKey>& children, int kind, std::string_view name);
