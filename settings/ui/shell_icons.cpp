#include "settings/ui/shell_icons.h"

#include <QPixmap>

// Resources of a static library must be registered by hand; from the global
// namespace, as the macro requires.
static void RegisterShellIcons()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(shell_icons);
        return true;
    }();
    (void)registered;
}

namespace {

const char* IconFile(int iconId)
{
    switch (iconId) {
    case kShellIconFolder:
        return ":/icons/shell/folder.xpm";
    case kShellIconSound:
        return ":/icons/shell/sound.xpm";
    default:
        return nullptr;
    }
}

} // namespace

QIcon LoadShellIcon(int iconId, int width, int height)
{
    const char* file = IconFile(iconId);
    if (!file || width <= 0 || height <= 0)
        return {};
    RegisterShellIcons();
    QPixmap picture(QString::fromLatin1(file));
    if (picture.isNull())
        return {};
    if (picture.width() != width || picture.height() != height)
        picture = picture.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return QIcon(picture);
}
