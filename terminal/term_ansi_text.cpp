#include "terminal/term_ansi_text.h"

#include <string_view>

namespace {

// The five rendition bits and their codes, in the order they are written.
constexpr struct {
    uint8_t bit;
    char code;
} kRenditions[] = {{kAttrBold, '1'}, {kAttrUnderline, '4'}, {kAttrBlink, '5'}, {kAttrReverse, '7'},
                   {kAttrConcealed, '8'}};
constexpr uint8_t kRenditionBits = kAttrBold | kAttrUnderline | kAttrBlink | kAttrReverse | kAttrConcealed;

constexpr char kEsc = '\x1b';

} // namespace

void CTermAnsiWriter::AppendCell(const TermCell& cell, uint8_t byte)
{
    // Hot-text marks are not renditions: only the five bits are compared.
    const uint8_t attributes = cell.attr & kRenditionBits;
    const uint8_t before = m_current.attr;
    std::string sequence;
    bool reset = false;
    if (attributes != before) {
        sequence = "\x1b[";
        reset = (before & ~attributes) != 0;
        bool first = true;
        for (const auto& rendition : kRenditions) {
            const bool write = reset ? (attributes & rendition.bit) : (attributes & rendition.bit) && !(before & rendition.bit);
            if (!write)
                continue;
            if (reset || !first)
                sequence += ';';
            sequence += rendition.code;
            first = false;
        }
        if (reset) {
            // The reset takes the colours back to 7 and 0.
            m_current.fg = kDefaultForeground;
            m_current.bg = kDefaultBackground;
        }
        m_current.attr = attributes;
    }
    if (cell.fg != m_current.fg) {
        sequence += sequence.empty() ? "\x1b[" : ";";
        sequence += std::to_string(30 + cell.fg % 10);
        m_current.fg = cell.fg;
    }
    if (cell.bg != m_current.bg) {
        sequence += sequence.empty() ? "\x1b[" : ";";
        sequence += std::to_string(40 + cell.bg);
        m_current.bg = cell.bg;
    }
    if (!sequence.empty()) {
        sequence += 'm';
        // "37;40m" at the end is the default colours: written as a reset,
        // unless that would also drop attributes that stay on unwritten.
        constexpr std::string_view kDefaults = "37;40m";
        const bool dropsAttributes = !reset && before != 0;
        if (!dropsAttributes && sequence.size() >= kDefaults.size() &&
            sequence.compare(sequence.size() - kDefaults.size(), kDefaults.size(), kDefaults) == 0) {
            if (sequence == "\x1b[37;40m") {
                sequence = "\x1b[m";
            } else {
                const std::string kept = sequence.substr(2, sequence.size() - 2 - kDefaults.size() - 1);
                sequence = "\x1b[;" + kept + "m";
            }
        }
        m_strText += sequence;
    }
    m_strText += static_cast<char>(byte);
}

std::string CTermAnsiWriter::Finish()
{
    m_strText += "\x1b[m";
    return std::move(m_strText);
}

std::string PlainPasteBytes(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const auto byte = static_cast<uint8_t>(c);
        if ((byte >= 0x20 && byte != 0x7F) || c == '\t' || c == '\r' || c == '\n')
            out += c;
    }
    return out;
}

std::string AnsiPasteBytes(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == kEsc) {
            out += "\x03\x08";
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string HostLineEnds(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            out += '\r';
        out += text[i];
    }
    return out;
}
