#include "shell/tab_reorder.h"

#include <algorithm>
#include <numeric>

#include "platform/big5.h"

std::vector<int> MoveTabOrder(int count, int from, int to)
{
    if (from == to || from < 0 || from >= count || to < -1 || to >= count)
        return {};
    std::vector<int> order;
    order.reserve(count);
    auto append = [&order](int first, int last) {
        for (int i = first; i <= last; ++i)
            order.push_back(i);
    };
    if (to == -1) {
        append(0, from - 1);
        append(from + 1, count - 1);
        order.push_back(from);
    } else if (from < to) {
        const int k = to == from + 1 ? to : to - 1;
        append(0, from - 1);
        append(from + 1, k);
        order.push_back(from);
        append(k + 1, count - 1);
    } else {
        append(0, to - 1);
        order.push_back(from);
        append(to, from - 1);
        append(from + 1, count - 1);
    }
    return order;
}

std::vector<int> SortTabOrder(const std::vector<TabSortKey>& tabs)
{
    std::vector<int> order(tabs.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&tabs](int a, int b) {
        if (tabs[a].terminal != tabs[b].terminal)
            return tabs[a].terminal;
        return platform::Big5CompareNoCase(tabs[a].text, tabs[b].text) < 0;
    });
    return order;
}
