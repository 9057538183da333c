#include "shell/tree_drop.h"

DropAction DecideDrop(const DropCase& drop)
{
    const bool tabs = drop.dragged == TreeItemKind::OpenTab || drop.dragged == TreeItemKind::OpenTabsRoot;
    switch (drop.target) {
    case TreeItemKind::None:
        return drop.overPage ? DropAction::OpenDragged : DropAction::Nothing;
    default:
        break;
    }
    if (drop.targetInsideDragged || drop.targetIsParent)
        return DropAction::Beep;
    switch (drop.target) {
    case TreeItemKind::OpenTabsRoot:
        return DropAction::OpenDragged;
    case TreeItemKind::OpenTab:
        return drop.dragged == TreeItemKind::OpenTab ? DropAction::MoveTab : DropAction::OpenDragged;
    default:
        break;
    }
    if (tabs)
        return DropAction::SaveTabs;
    return drop.destinationIsOwnFolder ? DropAction::Nothing : DropAction::MoveFavorite;
}
