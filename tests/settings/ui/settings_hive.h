#pragma once
// A test's own registry and profile: a temporary HOME, the terminal key open
// in g_TermRegKey, the settings record loaded from it and a colour profile.
#include <memory>

#include "platform/profile.h"
#include "terminal/term_color_profile.h"
#include "tests/support/temp_home.h"

namespace zelto::test {

class SettingsHive {
public:
    SettingsHive();
    ~SettingsHive();

    platform::Profile& Profile() { return *m_profile; }
    CTermColorProfile& ColorProfile() { return *m_colors; }

private:
    TempHome m_home;
    std::unique_ptr<platform::Profile> m_profile;
    std::unique_ptr<CTermColorProfile> m_colors;
};

} // namespace zelto::test
