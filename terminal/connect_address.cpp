#include "terminal/connect_address.h"

namespace {

std::string_view TrimTrailingBlanks(std::string_view text)
{
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

bool StartsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

// Leading blanks, then 1 to 65535; whatever follows the digits is ignored,
// as a classified address may keep text after its port ("host:23\x").
bool ReadPort(std::string_view text, int& port)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    size_t digitsStart = i;
    long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > 65535)
            return false;
    }
    if (i == digitsStart || value == 0)
        return false;
    port = int(value);
    return true;
}

} // namespace

bool ParseConnectAddress(std::string_view address, std::string& host, int& port, int& ssh)
{
    ssh = 0;
    host.clear();
    port = kDefaultTelnetPort;

    std::string_view rest = TrimTrailingBlanks(address);
    if (StartsWith(rest, "telnet://")) {
        rest.remove_prefix(9);
    } else if (StartsWith(rest, "bbs://")) {
        rest.remove_prefix(6);
    } else if (StartsWith(rest, "ssh://")) {
        rest.remove_prefix(6);
        ssh = 1;
    }
    rest = TrimTrailingBlanks(rest);
    if (rest.empty())
        return false;

    size_t separator = rest.find(':');
    if (separator == std::string_view::npos || separator + 1 == rest.size()) {
        separator = rest.find(' ');
        if (separator == std::string_view::npos || separator + 1 == rest.size()) {
            host = std::string(rest);
            return true;
        }
    }
    host = std::string(rest.substr(0, separator));
    return !host.empty() && ReadPort(rest.substr(separator + 1), port);
}
