#pragma once
// The desktop's opener (xdg-open) as a script that writes down what it was
// given, first on PATH while the object lives.
#include <filesystem>
#include <memory>
#include <string>

#include "tests/support/scoped_env.h"

namespace zelto::test {

class RecordingDesktop {
public:
    explicit RecordingDesktop(const std::filesystem::path& folder);

    // The target of the latest open, waiting (bounded) for one; empty when
    // nothing was opened in time.
    std::string WaitForOpened() const;

private:
    std::filesystem::path m_opened;
    std::unique_ptr<ScopedEnv> m_path;
};

} // namespace zelto::test
