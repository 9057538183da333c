#include "platform/ui/qt_sound.h"

#include <QApplication>

namespace platform {

void QtSound::Beep(BeepKind kind)
{
    // The display's bell for the simple beep, and where the desktop has no
    // sound for the kind.
    const std::string file = kind == BeepKind::Simple ? std::string() : FindBeepSoundFile(kind);
    if (file.empty() || !StartSoundPlayer(file))
        QApplication::beep();
}

bool QtSound::PlayFileAsync(const std::string& path)
{
    return StartSoundPlayer(path);
}

} // namespace platform
