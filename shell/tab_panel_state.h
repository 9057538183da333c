#pragma once
// The width logic of the Tab Manager side panel, without windows: what the
// splitter column does with presses, drags, releases and double clicks, and
// what the panel keeps between runs. The panel never sizes itself: each
// wanted width is posted to the tab view, which lays the panel out and
// reports the new width back through SetWidth.
#include <optional>
#include <vector>

class CTabPanelState {
public:
    static constexpr int kGripWidth = 6;
    static constexpr int kExpandMinimum = kGripWidth + 50;
    static constexpr int kDefaultWidth = 150;
    static constexpr int kDragThreshold = 4;

    // What one event asks of the tab view: widths to post (8801), in order,
    // and whether the pages are laid out again (7391).
    struct Posts {
        std::vector<int> widths;
        bool relayout = false;
    };

    // From the stored "nTabWidth" and "nOldWidth".
    void Load(int tabWidth, int oldWidth);
    // What is stored at exit: {nTabWidth, nOldWidth}. Collapsed or hidden,
    // the remembered width stays what it was.
    std::pair<int, int> Save() const;

    // The tab view laid the panel out at width.
    void SetWidth(int width) { m_nWidth = width; }

    Posts Collapse();
    Posts Expand();
    // Command 33018: shows a hidden panel expanded, hides a shown one.
    Posts ToggleShown();

    // A left press at screen x; inColumn: on the splitter column; panelRight:
    // the panel's right edge on screen.
    void Press(int x, bool inColumn, int panelRight);
    // A move to screen x while pressed; parentLeft/parentRight: the tab
    // view's client edges on screen.
    Posts Move(int x, int parentLeft, int parentRight);
    // The release; onHotButton: over the arrow button while it is hot.
    Posts Release(bool onHotButton);
    Posts DoubleClick();

    int Width() const { return m_nWidth; }
    int OldWidth() const { return m_nOldWidth; }
    bool Expanded() const { return m_bExpanded; }
    bool Dragging() const { return m_bDragging; }

private:
    bool m_bExpanded = true;
    bool m_bDragging = false;
    int m_nLastX = 0;
    int m_nDragOffset = 0;
    int m_nOldWidth = kDefaultWidth;
    int m_nWidth = kDefaultWidth;
};
