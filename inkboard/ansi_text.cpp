#include "inkboard/ansi_text.h"

bool AttributesDiffer(const AnsiCell& a, const AnsiCell& b)
{
    return a.blink != b.blink || a.underline != b.underline || a.bold != b.bold || a.fg != b.fg || a.bg != b.bg;
}

void WriteAttributeChange(std::string& text, const AnsiCell& prev, const AnsiCell& cur)
{
    if (!AttributesDiffer(prev, cur))
        return;
    AnsiCell p = prev;
    std::string items;
    auto add = [&items](const std::string& item) {
        if (!items.empty())
            items += ';';
        items += item;
    };
    // A flag can only be switched off by a reset, after which p is the default.
    if ((p.blink && !cur.blink) || (p.bold && !cur.bold) || (p.underline && !cur.underline)) {
        add("0");
        p = kDefaultCell;
    }
    if (cur.fg != p.fg)
        add("3" + std::to_string(cur.fg));
    if (cur.bg != p.bg)
        add("4" + std::to_string(cur.bg));
    if (cur.blink && !p.blink)
        add("5");
    if (cur.bold && !p.bold)
        add("1");
    if (cur.underline && !p.underline)
        add("4");
    text += "\x1b[";
    text += items;
    text += 'm';
}

bool ParseDecimal(std::string_view digits, uint64_t& value)
{
    value = 0;
    int count = 0;
    for (char c : digits) {
        if (c < '0' || c > '9' || ++count > 19)
            return false;
        value = value * 10 + static_cast<uint64_t>(c - '0');
    }
    return true;
}

std::string ToTextModeFile(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

std::string FromTextModeFile(std::string_view bytes)
{
    const size_t eof = bytes.find('\x1a');
    if (eof != std::string_view::npos)
        bytes = bytes.substr(0, eof);
    std::string out;
    out.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            continue;
        out += bytes[i];
    }
    if (!out.empty() && out.back() == '\n')
        out.pop_back();
    return out;
}
