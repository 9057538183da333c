#include "tests/settings/ui/settings_hive.h"

#include <QtGlobal>

#include "platform/registry_key.h"
#include "terminal/term_settings.h"

namespace zelto::test {

SettingsHive::SettingsHive()
{
    if (!g_TermRegKey.Create(platform::HKEY_CURRENT_USER, "Software\\Zelto\\Termix"))
        qFatal("the terminal key cannot be created");
    g_TermSettings.SetRegistryKey(&g_TermRegKey);
    g_TermSettings.LoadAll();
    m_profile = std::make_unique<platform::Profile>("Zelto", "Zelto");
    m_colors = std::make_unique<CTermColorProfile>(*m_profile);
}

SettingsHive::~SettingsHive() = default;

} // namespace zelto::test
