#pragma once
// What letting go of a dragged item of the Tab Manager's tree does, from the
// kinds of the dragged item and of the item under the cursor.
enum class TreeItemKind { None, OpenTabsRoot, OpenTab, FavoritesRoot, Folder, Shortcut };

enum class DropAction {
    Nothing,
    Beep,
    OpenDragged,   // the dragged item opens (as a tab, or a folder as a group)
    MoveTab,       // the dragged tab moves to the target tab's place
    SaveTabs,      // the dragged tab, or all tabs, become shortcuts in the target folder
    MoveFavorite,  // the dragged favourite moves into the target folder
};

struct DropCase {
    TreeItemKind dragged = TreeItemKind::None;
    TreeItemKind target = TreeItemKind::None; // None: the cursor is on no item
    bool targetInsideDragged = false;         // the target is the dragged item or lies below it
    bool targetIsParent = false;              // the target is the dragged item's parent
    bool destinationIsOwnFolder = false;      // the folder a favourite would go to is the one it is in
    bool overPage = false;                    // no target, and the cursor is over the page in front
};

DropAction DecideDrop(const DropCase& drop);
