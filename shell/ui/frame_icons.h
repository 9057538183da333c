#pragma once
// The frame's own icon drawings: tab images and toolbar buttons, drawn in
// code so that no picture file is needed.
#include <QIcon>

// Tab images: 0 web page, 1 terminal idle, 2 connected, 3 connecting.
QIcon DrawTabImage(int image);
// A toolbar button's picture by command id (20 x 20, 16 x 16 when small).
QIcon DrawToolbarImage(int command, bool small);
