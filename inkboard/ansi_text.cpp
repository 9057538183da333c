#include "inkboard/ansi_text.h"

#include <algorithm>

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
    auto addColor = [&add](char kind, int32_t index) {
        std::string item(1, kind);
        item += std::to_string(index);
        add(item);
    };
    if (cur.fg != p.fg)
        addColor('3', cur.fg);
    if (cur.bg != p.bg)
        addColor('4', cur.bg);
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

namespace {

// Applies one SGR parameter; false for a value the editor does not know.
bool ApplyParameter(AnsiCell& attribute, uint64_t value)
{
    if (value == 0) {
        attribute = kDefaultCell;
    } else if (value == 1) {
        attribute.bold = 1;
    } else if (value == 4) {
        attribute.underline = 1;
    } else if (value == 5) {
        attribute.blink = 1;
    } else if (value >= 30 && value <= 37) {
        attribute.fg = static_cast<int32_t>(value - 30);
    } else if (value >= 40 && value <= 47) {
        attribute.bg = static_cast<int32_t>(value - 40);
    } else if (value != 7 && value != 8) {
        return false;
    }
    return true;
}

} // namespace

size_t ReadSgrSequence(std::string_view text, size_t esc, AnsiCell& attribute)
{
    const size_t resume = std::min(esc + 2, text.size());
    size_t digitsFrom = resume;
    for (size_t j = resume; j < text.size(); ++j) {
        const char ch = text[j];
        if (ch >= '0' && ch <= '9')
            continue;
        if (ch != ';' && ch != 'm')
            return resume;
        uint64_t value = 0;
        if (!ParseDecimal(text.substr(digitsFrom, j - digitsFrom), value) || !ApplyParameter(attribute, value))
            return resume;
        if (ch == 'm')
            return j + 1;
        digitsFrom = j + 1;
    }
    return resume;
}

std::string WriteAnsiText(const std::vector<CellRow>& rows, int fromRow, int fromColumn, int toRow, int toColumn,
                          const SendLayout* send)
{
    std::string text;
    if (send)
        text.append(static_cast<size_t>(send->wrapHead + send->startColumn), ' ');
    text += "\x1b[0m";
    AnsiCell prev = kDefaultCell;
    int counter = send ? send->startColumn : 0;
    auto rowBreak = [&] {
        text += "\r\n\x1b[0m";
        prev = kDefaultCell;
        if (send)
            text.append(static_cast<size_t>(send->wrapHead), ' ');
        counter = 0;
    };
    for (int r = fromRow; r <= toRow; ++r) {
        const CellRow& row = rows[r];
        const int c0 = r == fromRow ? fromColumn : 0;
        const int c1 = r == toRow ? toColumn : static_cast<int>(row.size());
        for (int c = c0; c < c1; ++c) {
            const AnsiCell& cell = row[c];
            // A pair or a tab that does not fit whole starts the next line.
            if (send && counter + (cell.IsLead() ? 2 : cell.IsTabCell() ? kTabCells : 1) > send->wrapWidth)
                rowBreak();
            WriteAttributeChange(text, prev, cell);
            text += cell.cls == kClassTab ? ' ' : static_cast<char>(cell.byte);
            prev = cell;
            ++counter;
        }
        if (r != toRow)
            rowBreak();
    }
    text += "\x1b[0m";
    return text;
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
