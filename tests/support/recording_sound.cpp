#include "tests/support/recording_sound.h"

#include <utility>

namespace zelto::test {

class RecordingSound::Provider : public platform::SoundProvider {
public:
    explicit Provider(std::shared_ptr<State> state) : m_state(std::move(state)) {}

    void Beep(platform::BeepKind kind) override
    {
        std::lock_guard lock(m_state->mutex);
        m_state->beeps.push_back(kind);
    }

    bool PlayFileAsync(const std::string& path) override
    {
        std::lock_guard lock(m_state->mutex);
        m_state->files.push_back(path);
        return m_state->playResult;
    }

private:
    std::shared_ptr<State> m_state;
};

RecordingSound::RecordingSound() : m_state(std::make_shared<State>())
{
    m_previous = platform::SetSoundProvider(std::make_shared<Provider>(m_state));
}

RecordingSound::~RecordingSound()
{
    platform::SetSoundProvider(m_previous);
}

std::vector<platform::BeepKind> RecordingSound::Beeps() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->beeps;
}

std::vector<std::string> RecordingSound::PlayedFiles() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->files;
}

void RecordingSound::SetPlayResult(bool played)
{
    std::lock_guard lock(m_state->mutex);
    m_state->playResult = played;
}

} // namespace zelto::test
