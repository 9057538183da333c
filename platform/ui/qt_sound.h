#pragma once
// Sound of the programs: the window system's bell for the simple beep, the
// desktop's event sounds for the other kinds (the bell where it has none),
// and files through the sound player.
#include "platform/sound.h"

namespace platform {

class QtSound : public SoundProvider {
public:
    void Beep(BeepKind kind) override;
    bool PlayFileAsync(const std::string& path) override;
};

} // namespace platform
