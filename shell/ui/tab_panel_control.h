#pragma once
// What the Tab Manager's tree asks of the side panel it sits in.
class CTabPanelControl {
public:
    virtual ~CTabPanelControl() = default;
    // Folds the panel to its splitter column.
    virtual void Collapse() = 0;
    // Shows or hides the whole panel, as the frame's Tab Manager command does.
    virtual void OnTabManagerCommand() = 0;
};
