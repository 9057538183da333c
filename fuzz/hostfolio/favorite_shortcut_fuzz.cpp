// Favorites shortcut files: read as a site the way the mirror reads them, and
// a site's shortcut written back: no value of it can add a line, a key or a
// section to the file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "hostfolio/bbs_node.h"
#include "hostfolio/favorite_site.h"
#include "platform/favorite_shortcut.h"
#include "platform/ini_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const platform::IniFile ini(std::string(reinterpret_cast<const char*>(data), size));
    const platform::FavoriteShortcut read = platform::FavoriteShortcutFromIni(ini);
    for (const bool bbsFile : {false, true}) {
        const auto site = CBbsNode::ParseLine(FavoriteSiteLine("name", bbsFile, read));
        if (!site->IsSite())
            std::abort();
        platform::FavoriteShortcut written;
        written.site = site->Name();
        written.addr = site->Address();
        written.port = site->PortText();
        written.comment = site->Comment();
        written.url = "telnet://" + site->Address() + ":" + site->PortText() + "/#vuno#/f/name.url";
        platform::IniFile out;
        if (!platform::StoreBbsSiteShortcut(out, written))
            continue;
        if (out.SectionNames() != std::vector<std::string>{"BBSSiteSetting", "InternetShortcut"} ||
            out.KeyNames("BBSSiteSetting") != std::vector<std::string>{"SITE", "ADDR", "PORT", "COMMENT"} ||
            out.KeyNames("InternetShortcut") != std::vector<std::string>{"URL"})
            std::abort();
    }
    return 0;
}
