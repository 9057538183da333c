#pragma once
// The small icons that buttons of the settings pages show, from our own
// drawings, looked up by the icon numbers those pages use.
#include <QIcon>

// Browse for a folder or a file.
constexpr int kShellIconFolder = 4;
// Play the chosen sound.
constexpr int kShellIconSound = 41;

// The icon of the number drawn at width x height; a null icon for a number we
// have no drawing for or a size that is not positive.
QIcon LoadShellIcon(int iconId, int width, int height);
