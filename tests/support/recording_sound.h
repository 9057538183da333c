#pragma once
// Stands in for the sound output while it is alive: records every beep and
// every file asked to play, plays nothing, and answers file requests with a
// chosen result (true at first).
#include "platform/sound.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace zelto::test {

class RecordingSound {
public:
    // Installs itself as the sound provider; the one it replaced comes back on destruction.
    RecordingSound();
    ~RecordingSound();
    RecordingSound(const RecordingSound&) = delete;
    RecordingSound& operator=(const RecordingSound&) = delete;

    std::vector<platform::BeepKind> Beeps() const;
    std::vector<std::string> PlayedFiles() const;
    // What the following file requests answer.
    void SetPlayResult(bool played);

private:
    struct State {
        mutable std::mutex mutex;
        std::vector<platform::BeepKind> beeps;
        std::vector<std::string> files;
        bool playResult = true;
    };
    class Provider;

    std::shared_ptr<State> m_state;
    std::shared_ptr<platform::SoundProvider> m_previous;
};

} // namespace zelto::test
