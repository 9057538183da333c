#pragma once
// The tree of the Tab Manager panel: the link tree with what works on its
// two live roots, the open tabs and the Favorites folder.
#include "shell/ui/link_tree_ctrl.h"

class CTabManagerTree : public CLinkTreeCtrl {
    Q_OBJECT
public:
    using CLinkTreeCtrl::CLinkTreeCtrl;

    // Whether an item is being dragged.
    bool IsDragging() const { return m_bDragging; }

private:
    bool m_bDragging = false;
};
