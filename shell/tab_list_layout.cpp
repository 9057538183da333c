#include "shell/tab_list_layout.h"

TabListLayout LayOutTabList(int tabCount)
{
    TabListLayout layout;
    const int n = tabCount > 0 ? tabCount : 0;
    const int extraRows = n > 0 ? (n - 1) / 7 : 0;
    layout.height = extraRows * 50 + 124;
    layout.edit = {10, layout.height - 64, 374, 54};
    const int left = extraRows > 0 ? 34 : (390 - n * 46) / 2;
    for (int i = 0; i < n; ++i) {
        const int x = left + (i % 7) * 46;
        const int y = (i / 7) * 46;
        layout.cells.push_back({x, y + 10, 36, 36});
    }
    return layout;
}
