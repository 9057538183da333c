#pragma once
// The main program's requests to the maker's servers, run on worker threads:
// the advertisement page with the version check, and the e-mail sign-up.
// They report only through the profile, "AD.html", the address queue and the
// callbacks (which post messages); they never touch a window.
#include <atomic>
#include <functional>
#include <string>

namespace platform {
class Profile;
}

// Built-in hosts of the services; each is a setting (platform/server_address.h).
inline constexpr char kAdServerSetting[] = "AdServer";
inline constexpr char kVersionServerSetting[] = "VersionServer";
inline constexpr char kSignupServerSetting[] = "SignupServer";
inline constexpr char kMakerSiteSetting[] = "MakerSite";
inline constexpr char kBuiltInAdServer[] = "ad.zelto.example";
inline constexpr char kBuiltInVersionServer[] = "version.zelto.example";
inline constexpr char kBuiltInSignupServer[] = "signup.zelto.example";
inline constexpr char kBuiltInMakerSite[] = "www.zelto.example";

// This program's number on the version server: version 2.1, build 401.
inline constexpr int kOwnVersionNumber = 21401;
// What "Register" "ver" stores: the announced number less this base.
inline constexpr int kVersionBase = 21000;

// The maker's home page ("http://" + the MakerSite host + "/").
std::string MakerHomePage();

// POSTs or GETs object on server ("host" or "host:port") with the form
// header and agent "Zelto". True with the body in reply for status 200;
// false leaves reply as it was. Bounded in time; cancel stops it early.
bool HttpPost(std::string& reply, const std::string& server, const std::string& object, const std::string& body,
              const std::string& verb, const std::atomic<bool>* cancel = nullptr);

// The page shown when the advertisement server gives none.
std::string BuiltInAdPage();

// True when the server's number n is newer than this program and than the
// last announced one.
bool ShouldAnnounceVersion(int n, int storedVersion);

struct WebServiceContext {
    platform::Profile* profile = nullptr;
    std::string dataFolder;  // ends in "/"
    // Posts WM_ZE_OPEN_QUEUED (wParam 0) to the frame.
    std::function<void()> postOpenQueued;
    // Posts WM_ZE_NEW_VERSION with the server's number to the frame.
    std::function<void(int)> postNewVersion;
    const std::atomic<bool>* cancel = nullptr;
};

// Writes the advertisement page to "AD.html" (the built-in one on any
// failure), then asks for the newest version and announces a newer one once.
// Returns 0 after a successful version request, -1 otherwise.
int AdAndVersionThread(const WebServiceContext& context);

// Sends the address kept in "strVireo"; a confirmed sign-up stores "0".
// Returns 0 when signed up, -1 otherwise.
int RegistrationThread(const WebServiceContext& context);

// The e-mail dialog's rule: an "@" with at least two characters before it,
// and a "." at or after it.
bool IsAcceptableEmail(const std::string& address);
