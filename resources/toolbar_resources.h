#pragma once
// Toolbars of the main frame as data: their buttons, labels and tooltips.
#include <string>
#include <vector>

struct ToolButtonDef {
    int id = 0;          // command id; 0 for a separator
    std::string label;   // UTF-8, shown under the image when labels are on
    std::string tooltip; // UTF-8; "\n" separates the lines
};

// Bitmap ids name the toolbars.
inline constexpr int kToolbarTerminal = 389;
inline constexpr int kToolbarWeb = 390;
inline constexpr int kToolbarAddress = 416;
inline constexpr int kToolbarCloseTab = 353;
// The address toolbar's place holder for the address bar.
inline constexpr int kAddressBarId = 242;

const std::vector<ToolButtonDef>& LoadResourceToolbar(int id);
