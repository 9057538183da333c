#pragma once
// What both views share: the keys a label edit keeps from the accelerators,
// a screen point for the catalogue, and the popup menu items.
#include <QPoint>

#include "hostfolio/catalog_controls.h"

class QEvent;
class QMenu;
class QAction;
class QDialog;
class QDialogButtonBox;
class QObject;

// Whether a key press waiting to become a shortcut belongs to an open label
// edit instead: Enter, Escape, Delete, or any key with Ctrl held.
bool LabelEditKeepsKey(const QEvent* event);

inline ScreenPoint ToScreenPoint(const QPoint& global) { return {global.x(), global.y()}; }


// A popup item that sends id to receiver's OnCommand when chosen.
QAction* AddPopupItem(QMenu& menu, const char* text, int id, bool enabled);
