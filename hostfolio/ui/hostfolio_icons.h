#pragma once
// Hostfolio's pictures, drawn here: the shared 16x16 images of the tree and
// the list (closed folder, open folder, BBS site, web site), the program
// icon and the 20x20 toolbar images.
#include <QIcon>

QIcon CatalogImage(int image);
// The image faded, for a row or item that was cut.
QIcon CutCatalogImage(int image);
QIcon ProgramIcon();
QIcon ToolbarImage(int command);
