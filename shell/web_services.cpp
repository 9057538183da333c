#include "shell/web_services.h"

#include "platform/atomic_file.h"
#include "platform/http_request.h"
#include "platform/profile.h"
#include "platform/server_address.h"
#include "resources/ad_logo.h"
#include "shell/address_queue.h"
#include "shell/shell_helpers.h"

#include <charconv>

std::string MakerHomePage()
{
    return platform::ServerUrl(kMakerSiteSetting, kBuiltInMakerSite, "/");
}

bool HttpPost(std::string& reply, const std::string& server, const std::string& object, const std::string& body,
              const std::string& verb, const std::atomic<bool>* cancel)
{
    platform::HttpRequestOptions options;
    options.method = verb;
    options.url = "http://" + server + object;
    options.body = body;
    options.userAgent = "Zelto";
    options.headers = {"Content-type: application/x-www-form-urlencoded"};
    options.connectTimeoutMs = 5000;
    options.totalTimeoutMs = 15000;
    options.maxReplyBytes = 1u << 20;
    options.cancel = cancel;
    auto result = platform::HttpRequest(options);
    if (!result.Ok())
        return false;
    reply = std::move(result.body);
    return true;
}

std::string BuiltInAdPage()
{
    const std::string site = "http://" + std::string(kBuiltInMakerSite) + "/";
    // The logo travels inside the page: with no network, a picture on the
    // maker's host would stay a broken one.
    return "<html><head><base target=_blank></head>"
           "<body marginheight=0 marginwidth=0 leftmargin=11 topmargin=24 scroll=no bgcolor=0>"
           "<a href=\"" + site + "\"><img src=\"data:image/svg+xml," + PercentEncode(AdLogoSvg())
           + "\" width=80 height=32 border=0></a>"
           "                                                  "
           "</body></html>";
}

bool ShouldAnnounceVersion(int n, int storedVersion)
{
    return n > kOwnVersionNumber && storedVersion + kVersionBase < n;
}

namespace {

int ParseNumber(const std::string& text)
{
    int n = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    return error == std::errc() ? n : 0;
}

void WriteAdPage(const WebServiceContext& context)
{
    std::string page;
    const auto server = platform::ServerAddress(kAdServerSetting, kBuiltInAdServer);
    if (!HttpPost(page, server, "/ad2-2.php", "", "POST", context.cancel) || page.empty())
        page = BuiltInAdPage();
    platform::WriteFileAtomically(context.dataFolder + "AD.html", page);
}

} // namespace

int AdAndVersionThread(const WebServiceContext& context)
{
    WriteAdPage(context);

    std::string reply;
    const auto server = platform::ServerAddress(kVersionServerSetting, kBuiltInVersionServer);
    if (!HttpPost(reply, server, "/zelto2.0.html", "", "GET", context.cancel))
        return -1;
    std::string number;
    if (!ExtractTagText("Zelto", reply, number))
        return 0;
    const int n = ParseNumber(number);
    const int last = context.profile->GetProfileInt("Register", "ver", kOwnVersionNumber - kVersionBase);
    if (ShouldAnnounceVersion(n, last)) {
        // Stored relative to the 2.1 base, so a later major version is
        // announced once, not at every start.
        context.profile->WriteProfileInt("Register", "ver", n - kVersionBase);
        PushAddressRequest(MakerHomePage());
        if (context.postOpenQueued)
            context.postOpenQueued();
        if (context.postNewVersion)
            context.postNewVersion(n);
    }
    return 0;
}

int RegistrationThread(const WebServiceContext& context)
{
    const std::string address = context.profile->GetProfileString("Settings", "strVireo");
    const auto server = platform::ServerAddress(kSignupServerSetting, kBuiltInSignupServer);
    std::string reply;
    if (!HttpPost(reply, server, "/regemail.php", "email=" + FormEncode(address), "POST", context.cancel))
        return -1;
    std::string answer;
    if (!ExtractTagText("Zelto", reply, answer) || answer != "1")
        return -1;
    context.profile->WriteProfileString("Settings", "strVireo", "0");
    return 0;
}

bool IsAcceptableEmail(const std::string& address)
{
    const size_t at = address.find('@');
    return at != std::string::npos && at >= 2 && address.find('.', at) != std::string::npos;
}
