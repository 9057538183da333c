#include "shell/tab_labels.h"

#include <string_view>

#include "platform/big5.h"
#include "shell/shell_helpers.h"

namespace {

bool StartsWith(const std::string& text, std::string_view prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

} // namespace

std::string ShapeTabLabel(const std::string& title)
{
    if (title.size() < 6)
        return title + std::string(7 - title.size(), ' ');
    if (title.size() >= 15)
        return std::string(platform::Big5Truncate(title, 12)) + "..";
    return title;
}

std::string FormatTabText(int index, const std::string& title)
{
    return std::to_string(index + 1) + "." + ShapeTabLabel(title);
}

std::string FormatTabTip(int index, const std::string& address)
{
    if (index < 0 || index > 8)
        return address;
    return address + " " + platform::Utf8ToBig5("熱鍵") + ":Ctrl+" + std::to_string(index + 1);
}

std::string FormatTerminalAddress(const std::string& host, int port, bool ssh)
{
    return std::string(ssh ? "ssh://" : "bbs://") + host + ":" + std::to_string(port);
}

std::optional<std::string> AddressBarText(const std::string& address)
{
    if (address.find("ZEgid") != std::string::npos)
        return std::string("about:blank");
    std::string text = TrimBlanks(address);
    if (text.empty())
        return std::nullopt;
    if (text.size() >= 3 && text.compare(text.size() - 3, 3, ":23") == 0)
        text.erase(text.size() - 3);
    return text;
}

int AddressBarImage(const std::string& text)
{
    if (StartsWith(text, "bbs"))
        return 1;
    if (StartsWith(text, "ssh"))
        return 2;
    return 0;
}
