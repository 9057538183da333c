#include "tests/support/recording_desktop.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

namespace zelto::test {

RecordingDesktop::RecordingDesktop(const std::filesystem::path& folder) : m_opened(folder / "opened.txt")
{
    const std::filesystem::path bin = folder / "desktop-bin";
    std::filesystem::create_directories(bin);
    {
        std::ofstream script(bin / "xdg-open");
        // Written aside and renamed, so a reader never sees half a line.
        script << "#!/bin/sh\nprintf '%s' \"$1\" > '" << m_opened.string() << ".tmp' && mv '" << m_opened.string()
               << ".tmp' '" << m_opened.string() << "'\n";
    }
    std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
    const char* path = std::getenv("PATH");
    m_path = std::make_unique<ScopedEnv>("PATH", bin.string() + ":" + (path ? path : "/usr/bin:/bin"));
}

std::string RecordingDesktop::WaitForOpened() const
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        std::ifstream in(m_opened);
        if (in) {
            std::stringstream text;
            text << in.rdbuf();
            return text.str();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return {};
}

} // namespace zelto::test
