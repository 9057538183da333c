#include "platform/ui/qt_sound.h"

#include <QApplication>

namespace platform {

void QtSound::Beep(BeepKind)
{
    QApplication::beep();
}

bool QtSound::PlayFileAsync(const std::string& path)
{
    return StartSoundPlayer(path);
}

} // namespace platform
