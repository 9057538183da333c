#include "shell/address_classification.h"

#include "platform/big5.h"
#include "shell/shell_helpers.h"

#include <algorithm>
#include <string_view>

namespace {

bool BeginsWith(const std::string& text, std::string_view prefix)
{
    return StrNCmpNoCase(text, prefix, prefix.size()) == 0;
}

bool IsAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Cuts the text before the first "/" found beyond position from, so that
// nothing follows the host part.
void CutAtSlashAfter(std::string& text, size_t from)
{
    if (from >= text.size())
        return;
    size_t slash = platform::Big5FindChar(text, '/', from);
    if (slash != std::string::npos && slash > from)
        text.erase(slash);
}

// The text before the first "."; empty when there is none.
std::string_view HeadBeforeDot(std::string_view text)
{
    size_t dot = platform::Big5FindChar(text, '.');
    return dot == std::string_view::npos ? std::string_view{} : text.substr(0, dot);
}

// Drive paths such as "c:\dir" or "c:/dir".
bool IsDrivePath(const std::string& text)
{
    size_t forward = platform::Big5Find(text, ":/");
    size_t backward = platform::Big5Find(text, ":\\");
    return std::min(forward, backward) == 1 && IsAsciiLetter(text[0]);
}

int ClassifyWithoutScheme(std::string& address, int defaultToWeb)
{
    std::string_view head = HeadBeforeDot(address);
    size_t colon = platform::Big5FindChar(head, ':');
    if (colon != std::string_view::npos && colon > 0)
        address.erase(0, colon + 1);
    address.erase(0, address.find_first_not_of('/'));

    head = HeadBeforeDot(address);
    size_t dot = platform::Big5FindChar(address, '.');
    bool slashAfterDot = dot != std::string::npos && platform::Big5FindChar(address, '/', dot) != std::string::npos;
    if (head == "www" || slashAfterDot) {
        address.insert(0, "http://");
        return kAddressHttp;
    }
    if (head == "bbs" || defaultToWeb == 0) {
        address.insert(0, "telnet://");
        return kAddressTelnet;
    }
    address.insert(0, "http://");
    return kAddressHttp;
}

} // namespace

void NormalizeSlashes(std::string& address, size_t start, size_t count)
{
    size_t made = 0;
    while (start + made < address.size()) {
        if (made < count) {
            char& c = address[start + made];
            if (c == '\\')
                c = '/';
            else if (c != '/')
                address.insert(start + made, 1, '/');
            ++made;
            continue;
        }
        char c = address[start + count];
        if (c != '/' && c != '\\')
            break;
        address.erase(start + count, 1);
    }
}

int ClassifyAddress(std::string& address, int defaultToWeb)
{
    // A page's source, as its source tab keeps it: the page's own address
    // is made canonical behind the prefix, and it always opens as a web page.
    constexpr std::string_view kViewSource = "view-source:";
    if (BeginsWith(address, kViewSource) && address.size() > kViewSource.size()) {
        std::string page = address.substr(kViewSource.size());
        const int kind = ClassifyAddress(page, 1);
        address = std::string(kViewSource) + page;
        return kind == kAddressHttps || kind == kAddressFile ? kind : kAddressHttp;
    }
    if (BeginsWith(address, "bbs:")) {
        NormalizeSlashes(address, 4, 2);
        CutAtSlashAfter(address, 6);
        address.replace(0, 3, "telnet");
        return kAddressTelnet;
    }
    if (BeginsWith(address, "telnet:")) {
        NormalizeSlashes(address, 7, 2);
        CutAtSlashAfter(address, 9);
        return kAddressTelnet;
    }
    if (BeginsWith(address, "ssh:")) {
        NormalizeSlashes(address, 4, 2);
        CutAtSlashAfter(address, 6);
        return kAddressSsh;
    }
    if (BeginsWith(address, "http:")) {
        NormalizeSlashes(address, 5, 2);
        return kAddressHttp;
    }
    if (BeginsWith(address, "https:")) {
        NormalizeSlashes(address, 6, 2);
        return kAddressHttps;
    }
    if (BeginsWith(address, "file:")) {
        NormalizeSlashes(address, 5, 3);
        return kAddressFile;
    }
    if (BeginsWith(address, "\\\\")) {
        NormalizeSlashes(address, 2, 0);
        address.insert(0, "file://");
        return kAddressFile;
    }
    if (BeginsWith(address, "\\") || address == "/") {
        NormalizeSlashes(address, 0, 0);
        address.insert(0, "file:///");
        return kAddressFile;
    }
    if (IsDrivePath(address)) {
        NormalizeSlashes(address, 2, 1);
        address.insert(0, "file:///");
        return kAddressFile;
    }
    return ClassifyWithoutScheme(address, defaultToWeb);
}
