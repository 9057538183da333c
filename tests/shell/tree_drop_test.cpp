#include "shell/tree_drop.h"

#include <gtest/gtest.h>

namespace {

using K = TreeItemKind;
using A = DropAction;

TEST(TreeDropTest, DraggedKindByTargetKind)
{
    struct Case {
        DropCase drop;
        A action;
    } cases[] = {
        // Onto itself or below itself, or onto its own parent: a beep.
        {{K::Folder, K::Folder, true}, A::Beep},
        {{K::Folder, K::Shortcut, true}, A::Beep},
        {{K::Shortcut, K::Folder, false, true}, A::Beep},
        {{K::OpenTab, K::OpenTabsRoot, false, true}, A::Beep},
        {{K::OpenTabsRoot, K::OpenTab, true}, A::Beep},
        // The open-tabs root opens what is dropped on it.
        {{K::Shortcut, K::OpenTabsRoot}, A::OpenDragged},
        {{K::Folder, K::OpenTabsRoot}, A::OpenDragged},
        // An open tab: a tab moves there, a favourite opens.
        {{K::OpenTab, K::OpenTab}, A::MoveTab},
        {{K::Shortcut, K::OpenTab}, A::OpenDragged},
        {{K::Folder, K::OpenTab}, A::OpenDragged},
        // Favourites: tabs are saved there, favourites move unless already there.
        {{K::OpenTab, K::Folder}, A::SaveTabs},
        {{K::OpenTab, K::Shortcut}, A::SaveTabs},
        {{K::OpenTabsRoot, K::FavoritesRoot}, A::SaveTabs},
        {{K::Shortcut, K::Folder}, A::MoveFavorite},
        {{K::Folder, K::FavoritesRoot}, A::MoveFavorite},
        {{K::Shortcut, K::Shortcut, false, false, true}, A::Nothing},
        {{K::Shortcut, K::Shortcut}, A::MoveFavorite},
        // No target: over the page in front it opens, elsewhere nothing.
        {{K::Shortcut, K::None, false, false, false, true}, A::OpenDragged},
        {{K::OpenTab, K::None, false, false, false, true}, A::OpenDragged},
        {{K::Shortcut, K::None}, A::Nothing},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecideDrop(c.drop), c.action)
            << int(c.drop.dragged) << " on " << int(c.drop.target) << " inside " << c.drop.targetInsideDragged
            << " parent " << c.drop.targetIsParent;
}

} // namespace
