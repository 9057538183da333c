#pragma once
// The pictures of the Tab Manager: its tree's image list, the picture behind
// the tree and the pointer over the panel's arrow button, all our own.
#include <QCursor>
#include <QIcon>
#include <QString>

inline constexpr int kLinkTreeImageCount = 22;

// Image index of the tree: 0 folder, 1 SSH, 2 BBS, 3 web page, 4-6 terminal
// tabs (idle, connected, connecting), 7-9 partner sections, 18-19 their links.
QIcon DrawLinkTreeImage(int index);
// The Qt resource of the tree's background tile.
QString LinkTreeBackgroundResource();
QCursor GripButtonCursor();
