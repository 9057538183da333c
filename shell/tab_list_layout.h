#pragma once
// Geometry of the open-tabs report shown during a Ctrl+Tab walk: one cell
// per tab, seven to a row, in activation order.
#include <vector>

struct TabListRect {
    int x = 0, y = 0, width = 0, height = 0;
};

struct TabListLayout {
    int width = 400;
    int height = 0;
    TabListRect edit;                // the text box under the cells
    std::vector<TabListRect> cells;  // the i-th tab of the walk
};

TabListLayout LayOutTabList(int tabCount);
