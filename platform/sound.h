#pragma once
// The one sound interface: system beeps and wave files played without
// waiting. Tests install a recording fake.
#include <memory>
#include <string>

namespace platform {

// Simple is the plain bell of the display, with no sound of its own; the
// others are the desktop's event sounds.
enum class BeepKind { Default, Asterisk, Exclamation, Hand, Question, Simple };

class SoundProvider {
public:
    virtual ~SoundProvider() = default;
    virtual void Beep(BeepKind kind) = 0;
    // Starts playing the file and returns at once; false when it cannot be played.
    virtual bool PlayFileAsync(const std::string& path) = 0;
};

void Beep(BeepKind kind = BeepKind::Default);
bool PlaySoundFileAsync(const std::string& path);
// Installs provider and returns the one it replaces. With none installed
// (nullptr) a provider without Qt is used: beeps play the sound theme's file
// for the kind (FindBeepSoundFile) and files go to StartSoundPlayer.
std::shared_ptr<SoundProvider> SetSoundProvider(std::shared_ptr<SoundProvider> provider);

// Plays a sound file with the first sound player found on PATH (paplay, then
// aplay), started from an argument vector, and returns without waiting. One
// sound plays at a time: one still playing is stopped first. False when the
// path is not a readable file, no player is installed or it cannot start.
bool StartSoundPlayer(const std::string& path);
// Stops the sound StartSoundPlayer is playing, if any.
void StopSoundPlayer();
// The file of the "freedesktop" sound theme in the XDG data folders that
// stands for the beep kind (the theme's bell when it has no better one);
// empty when none is installed.
std::string FindBeepSoundFile(BeepKind kind);

} // namespace platform
