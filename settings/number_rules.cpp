#include "settings/number_rules.h"

#include "platform/big5.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

NumberCheck CheckIntField(std::string_view text, int low, int high, int& value)
{
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    const size_t digits = i;
    long long number = 0;
    while (i < text.size() && IsDigit(text[i])) {
        // Past any int, the text is only out of range.
        if (number < 1'000'000'000'000LL)
            number = number * 10 + (text[i] - '0');
        ++i;
    }
    if (i == digits)
        return NumberCheck::NotInteger;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    if (i != text.size())
        return NumberCheck::NotInteger;
    if (negative)
        number = -number;
    if (number < low || number > high)
        return NumberCheck::OutOfRange;
    value = int(number);
    return NumberCheck::Ok;
}

std::optional<int> ParsePortField(std::string_view text)
{
    text = text.substr(0, 9);
    int port = 0;
    for (char c : text) {
        if (!IsDigit(c))
            break;
        port = port * 10 + (c - '0');
    }
    if (port > 65535)
        return std::nullopt;
    return port;
}

std::string RangeMessage(int low, int high)
{
    return platform::Utf8ToBig5("請輸入一個在 " + std::to_string(low) + " 到 " + std::to_string(high) + " 之間的整數.");
}

std::string NotIntegerMessage() { return platform::Utf8ToBig5("請輸入一整數."); }

std::string FitField(std::string_view text, size_t maxBytes) { return std::string(platform::Big5Truncate(text, maxBytes)); }
