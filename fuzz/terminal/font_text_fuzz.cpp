// The stored font text of the colour profile: whatever is read back, writing
// it out and reading it again gives the same font.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/profile.h"
#include "terminal/term_color_profile.h"

namespace {

char g_folder[] = "/tmp/zelto-fuzz-XXXXXX";

void RemoveFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(g_folder, ignored);
}

CTermColorProfile& Profile()
{
    static platform::Profile profile("Orvane Interactive Group", "Zelto");
    static CTermColorProfile colors(profile);
    return colors;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The profile lives in the registry stand-in: keep it out of the real home.
    if (!mkdtemp(g_folder))
        std::abort();
    std::atexit(RemoveFolder);
    setenv("HOME", g_folder, 1);
    setenv("XDG_CONFIG_HOME", g_folder, 1);
    setenv("XDG_DATA_HOME", g_folder, 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CTermColorProfile& colors = Profile();
    if (!colors.SetFontFromText(std::string_view(reinterpret_cast<const char*>(data), size)))
        return 0;
    const LogFont font = colors.Font();
    if (!colors.SetFontFromText(colors.FontToText()) || !(colors.Font() == font))
        std::abort();
    return 0;
}
