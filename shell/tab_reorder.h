#pragma once
// New tab orders for dragging a tab and for sorting. Each returns the old
// index of the tab that goes to each position; empty means "leave as is".
#include <string>
#include <vector>

// to = -1 puts the tab behind the last one. Dropping a tab on its right-hand
// neighbour swaps the two; otherwise it lands just before the drop target.
std::vector<int> MoveTabOrder(int count, int from, int to);

struct TabSortKey {
    bool terminal = false;
    std::string text; // window text, CP950 bytes
};

// Terminal tabs first, then web tabs, each by window text without letter
// case; tabs that compare equal keep their order.
std::vector<int> SortTabOrder(const std::vector<TabSortKey>& tabs);
