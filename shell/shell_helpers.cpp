#include "shell/shell_helpers.h"

#include "platform/message_box.h"

#include <cctype>

namespace {

unsigned char FoldedAt(std::string_view text, size_t i)
{
    unsigned char c = i < text.size() ? static_cast<unsigned char>(text[i]) : 0;
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

} // namespace

std::string TrimBlanks(std::string_view text)
{
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

int StrNCmpNoCase(std::string_view a, std::string_view b, size_t n)
{
    for (size_t i = 0; i < n; ++i) {
        unsigned char ca = FoldedAt(a, i);
        unsigned char cb = FoldedAt(b, i);
        if (ca != cb)
            return ca - cb;
        if (ca == 0)
            break;
    }
    return 0;
}

int ShowCustomMessageBox(const std::string& text, int type, const std::string& caption)
{
    using platform::MessageBoxIcon;
    using platform::MessageBoxResult;
    using platform::MessageBoxType;
    MessageBoxResult result;
    switch (type) {
    case kMessageBoxOk:
        platform::ShowMessageBox(text, caption, MessageBoxType::Ok, MessageBoxIcon::Information);
        return kButtonOk;
    case kMessageBoxOkCancel:
        result = platform::ShowMessageBox(text, caption, MessageBoxType::OkCancel, MessageBoxIcon::Warning);
        return result == MessageBoxResult::Ok ? kButtonOk : kButtonCancel;
    case kMessageBoxYesNo:
        result = platform::ShowMessageBox(text, caption, MessageBoxType::YesNo, MessageBoxIcon::Question);
        return result == MessageBoxResult::Yes ? kButtonYes : kButtonNo;
    default:
        result = platform::ShowMessageBox(text, caption, MessageBoxType::OkCancel, MessageBoxIcon::Question);
        return result == MessageBoxResult::Ok ? kButtonOk : kButtonCancel;
    }
}

bool ExtractTagText(std::string_view tag, std::string& text, std::string& content)
{
    const std::string open = "<" + std::string(tag) + ">";
    const std::string close = "</" + std::string(tag) + ">";
    const size_t start = text.find(open);
    const size_t end = start == std::string::npos ? start : text.find(close, start + open.size());
    if (end == std::string::npos) {
        content.clear();
        return false;
    }
    content = text.substr(start + open.size(), end - start - open.size());
    text.erase(0, end + close.size());
    return true;
}

bool SplitAtSeparator(std::string& text, std::string& head, std::string_view delimiter)
{
    if (text.empty())
        return false;
    const size_t at = delimiter.empty() ? std::string::npos : text.find(delimiter);
    if (at == std::string::npos) {
        head = std::move(text);
        text.clear();
    } else {
        head = text.substr(0, at);
        text.erase(0, at + delimiter.size());
    }
    return true;
}

namespace {

void AppendPercentByte(std::string& out, unsigned char c)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    out += '%';
    out += kDigits[c >> 4];
    out += kDigits[c & 0x0F];
}

} // namespace

std::string PercentEncode(std::string_view text)
{
    std::string out;
    out.reserve(text.size() * 3);
    for (const unsigned char c : text)
        AppendPercentByte(out, c);
    return out;
}

std::string FormEncode(std::string_view text)
{
    std::string out;
    for (const unsigned char c : text) {
        if (std::isalnum(c) && c < 0x80)
            out += static_cast<char>(c);
        else if (c == '-' || c == '.' || c == '_' || c == '*')
            out += static_cast<char>(c);
        else if (c == ' ')
            out += '+';
        else
            AppendPercentByte(out, c);
    }
    return out;
}

void SplitInHalves(int total, int& second, int& first)
{
    if (total <= 0) {
        second = first = 0;
        return;
    }
    first = total / 2;
    second = total - first;
}
