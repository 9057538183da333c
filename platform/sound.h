#pragma once
// The one sound interface: system beeps and wave files played without
// waiting. Tests install a recording fake.
#include <memory>
#include <string>

namespace platform {

enum class BeepKind { Default, Asterisk, Exclamation, Hand, Question };

class SoundProvider {
public:
    virtual ~SoundProvider() = default;
    virtual void Beep(BeepKind kind) = 0;
    // Starts playing the file and returns at once; false when it cannot be played.
    virtual bool PlayFileAsync(const std::string& path) = 0;
};

void Beep(BeepKind kind = BeepKind::Default);
bool PlaySoundFileAsync(const std::string& path);
// Installs provider and returns the one it replaces.
std::shared_ptr<SoundProvider> SetSoundProvider(std::shared_ptr<SoundProvider> provider);

} // namespace platform
