#include "hostfolio/favorite_site.h"

#include "platform/big5.h"

namespace {

constexpr std::string_view kTelnet = "telnet://";
constexpr size_t kMaxNameBytes = 250;

} // namespace

std::string FavoriteSiteLine(std::string_view fileName, bool bbsFile, const platform::FavoriteShortcut& s)
{
    std::string name;
    std::string address;
    std::string port;
    std::string comment;
    if (bbsFile) {
        name = s.site;
        address = s.addr;
        port = s.port;
        comment = s.comment;
    } else {
        name = std::string(fileName);
        address = s.url;
        comment = s.myComment;
        // The tag and the shortcut's own path after it are no part of the address.
        std::string_view url = s.url;
        url = url.substr(0, url.find("/#vuno#"));
        if (url.substr(0, kTelnet.size()) == kTelnet) {
            if (!s.addr.empty()) {
                name = s.site;
                address = s.addr;
                port = s.port;
                comment = s.comment;
            } else {
                std::string_view rest = url.substr(kTelnet.size());
                while (!rest.empty() && rest.back() == '/')
                    rest.remove_suffix(1);
                const size_t colon = rest.rfind(':');
                if (colon == std::string_view::npos) {
                    address = std::string(rest);
                    port = "23";
                } else {
                    address = std::string(rest.substr(0, colon));
                    port = std::string(rest.substr(colon + 1));
                }
            }
        }
    }
    return "//" + name + ";" + address + ";" + port + ";" + comment;
}

bool IsSafeFavoriteName(std::string_view name)
{
    if (name.empty() || name == "." || name == ".." || name.front() == '.' || name.size() > kMaxNameBytes)
        return false;
    for (const char c : name) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F || c == '/')
            return false;
    }
    return platform::Big5FindChar(name, '\\') == std::string_view::npos;
}
