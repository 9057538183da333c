#include "hostfolio/maker_site.h"

#include "platform/server_address.h"

std::string MakerWebHost() { return platform::ServerAddress(kMakerSiteSetting, kBuiltInMakerSite); }
