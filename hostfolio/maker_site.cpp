#include "hostfolio/maker_site.h"

#include "hostfolio/registry_values.h"
#include "hostfolio/site_text.h"

std::string MakerWebHost()
{
    const auto value = ReadRegistryString(platform::HKEY_CURRENT_USER,
                                          "Software\\Orvane Interactive Group\\Zelto\\Servers", "MakerSite");
    const std::string host = value ? std::string(TrimWhite(*value)) : std::string();
    return host.empty() ? kBuiltInMakerSite : host;
}
