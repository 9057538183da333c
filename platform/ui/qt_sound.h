#pragma once
// Sound of the programs: the window system's beep for every beep kind, and
// files through the sound player.
#include "platform/sound.h"

namespace platform {

class QtSound : public SoundProvider {
public:
    void Beep(BeepKind kind) override;
    bool PlayFileAsync(const std::string& path) override;
};

} // namespace platform
