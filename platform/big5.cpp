#include "platform/big5.h"

#include <array>
#include <cerrno>
#include <iconv.h>
#include <optional>
#include <unordered_map>
#include <vector>

namespace platform {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr int kTrailSpan = 0xFE - 0x40 + 1;

// Length of the character that starts at text[i]: 2 for a lead byte followed
// by a trail byte, else 1. A stray lead byte stands alone so that it never
// swallows a following "/" or NUL.
size_t CharLength(std::string_view text, size_t i)
{
    if (IsBig5LeadByte(static_cast<uint8_t>(text[i])) && i + 1 < text.size()
        && IsBig5TrailByte(static_cast<uint8_t>(text[i + 1])))
        return 2;
    return 1;
}

// Runs iconv on one whole input; false when any of it did not convert.
bool ConvertAll(iconv_t cd, std::string_view in, std::string* out)
{
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char buffer[16];
    char* dst = buffer;
    size_t dstLeft = sizeof buffer;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) == static_cast<size_t>(-1) || srcLeft != 0)
        return false;
    if (iconv(cd, nullptr, nullptr, &dst, &dstLeft) == static_cast<size_t>(-1))
        return false;
    out->assign(buffer, dst);
    return true;
}

char32_t DecodeUtf32Le(const std::string& bytes)
{
    if (bytes.size() != 4)
        return 0;
    return static_cast<char32_t>(static_cast<uint8_t>(bytes[0]))
        | static_cast<char32_t>(static_cast<uint8_t>(bytes[1])) << 8
        | static_cast<char32_t>(static_cast<uint8_t>(bytes[2])) << 16
        | static_cast<char32_t>(static_cast<uint8_t>(bytes[3])) << 24;
}

// The ETEN extension (kana, circled numbers, Cyrillic) that BBS art uses:
// the code page puts it in the private use area, which no font draws, so it
// is read through the Hong Kong table, which holds the real characters.
constexpr uint16_t kEtenFirst = 0xC6A1;
constexpr uint16_t kEtenLast = 0xC8FE;

bool IsPrivateUse(char32_t c) { return c >= 0xE000 && c <= 0xF8FF; }

// Every CP950 pair and the two single high bytes decoded once through iconv.
struct DecodeTable {
    std::vector<char32_t> pairs = std::vector<char32_t>(size_t(0xFE - 0x81 + 1) * kTrailSpan, 0);
    std::array<char32_t, 256> singles{};
    // Characters of the ETEN range by code point, for the way back.
    std::unordered_map<char32_t, uint16_t> etenCodes;

    char32_t& Pair(int lead, int trail) { return pairs[size_t(lead - 0x81) * kTrailSpan + size_t(trail - 0x40)]; }

    void DecodeEten()
    {
        iconv_t cd = iconv_open("UTF-32LE", "BIG5-HKSCS");
        if (cd == reinterpret_cast<iconv_t>(-1))
            return;
        std::string out;
        for (int code = kEtenFirst; code <= kEtenLast; ++code) {
            const int lead = code >> 8;
            const int trail = code & 0xFF;
            if (!IsBig5TrailByte(static_cast<uint8_t>(trail)))
                continue;
            char32_t& pair = Pair(lead, trail);
            if (pair != 0 && !IsPrivateUse(pair))
                continue;
            const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            if (!ConvertAll(cd, std::string_view(bytes, 2), &out))
                continue;
            const char32_t c = DecodeUtf32Le(out);
            if (c == 0 || IsPrivateUse(c))
                continue;
            pair = c;
            etenCodes.emplace(c, static_cast<uint16_t>(code));
        }
        iconv_close(cd);
    }

    DecodeTable()
    {
        for (int b = 0; b < 0x80; ++b)
            singles[b] = static_cast<char32_t>(b);
        iconv_t cd = iconv_open("UTF-32LE", "CP950");
        if (cd == reinterpret_cast<iconv_t>(-1))
            return;
        std::string out;
        for (int b = 0x80; b <= 0xFF; ++b) {
            const char one = static_cast<char>(b);
            if (ConvertAll(cd, std::string_view(&one, 1), &out))
                singles[b] = DecodeUtf32Le(out);
        }
        for (int lead = 0x81; lead <= 0xFE; ++lead) {
            for (int trail = 0x40; trail <= 0xFE; ++trail) {
                if (!IsBig5TrailByte(static_cast<uint8_t>(trail)))
                    continue;
                const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
                if (ConvertAll(cd, std::string_view(pair, 2), &out))
                    Pair(lead, trail) = DecodeUtf32Le(out);
            }
        }
        iconv_close(cd);
        DecodeEten();
    }
};

const DecodeTable& Table()
{
    static const DecodeTable table;
    return table;
}

// The two bytes of an ETEN character, empty for any other code point.
std::string EtenBytes(char32_t c)
{
    const auto& codes = Table().etenCodes;
    const auto found = codes.find(c);
    if (found == codes.end())
        return {};
    return {static_cast<char>(found->second >> 8), static_cast<char>(found->second & 0xFF)};
}

// Bytes taken by the UTF-8 sequence that starts with b (1 for a bad byte).
size_t Utf8SequenceLength(uint8_t b)
{
    if (b >= 0xF0 && b <= 0xF4)
        return 4;
    if (b >= 0xE0)
        return b <= 0xEF ? 3 : 1;
    if (b >= 0xC2)
        return 2;
    return 1;
}

uint8_t FoldLower(uint8_t b) { return (b >= 'A' && b <= 'Z') ? static_cast<uint8_t>(b + 32) : b; }

std::string MapAscii(std::string_view text, bool upper)
{
    std::string out(text);
    for (size_t i = 0; i < out.size();) {
        const size_t len = CharLength(out, i);
        if (len == 1) {
            char& c = out[i];
            if (upper && c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 32);
            else if (!upper && c >= 'A' && c <= 'Z')
                c = static_cast<char>(c + 32);
        }
        i += len;
    }
    return out;
}

} // namespace

std::optional<char32_t> DecodeUtf8(std::string_view text, size_t* used)
{
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    *used = 1;
    if (text.empty())
        return std::nullopt;
    const uint8_t lead = byte(0);
    if (lead < 0x80)
        return lead;
    size_t length;
    char32_t code;
    char32_t least;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, code = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, code = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, code = lead & 0x07, least = 0x10000;
    } else {
        return std::nullopt;
    }
    if (text.size() < length)
        return std::nullopt;
    for (size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return std::nullopt;
        code = (code << 6) | (byte(i) & 0x3F);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return std::nullopt;
    *used = length;
    return code;
}

void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string Big5ToUtf8(std::string_view big5)
{
    const DecodeTable& table = Table();
    std::string out;
    out.reserve(big5.size() * 3 / 2);
    for (size_t i = 0; i < big5.size();) {
        const uint8_t b = static_cast<uint8_t>(big5[i]);
        const size_t len = CharLength(big5, i);
        char32_t c = len == 2 ? Big5PairToUnicode(b, static_cast<uint8_t>(big5[i + 1])) : table.singles[b];
        if (c == 0 && !(len == 1 && b == 0))
            c = kReplacement;
        AppendUtf8(out, c);
        i += len;
    }
    return out;
}

std::string Utf8ToBig5(std::string_view utf8)
{
    std::string out;
    iconv_t cd = iconv_open("CP950", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return out;
    out.reserve(utf8.size());
    char* src = const_cast<char*>(utf8.data());
    size_t srcLeft = utf8.size();
    char buffer[256];
    while (srcLeft > 0) {
        char* dst = buffer;
        size_t dstLeft = sizeof buffer;
        const size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        out.append(buffer, dst);
        if (rc != static_cast<size_t>(-1))
            break;
        if (errno == E2BIG)
            continue;
        // A character CP950 lacks, or a broken sequence: one "?" for it,
        // unless it is one of the ETEN characters.
        size_t skip = 1;
        const size_t want = Utf8SequenceLength(static_cast<uint8_t>(*src));
        while (skip < want && skip < srcLeft && (static_cast<uint8_t>(src[skip]) & 0xC0) == 0x80)
            ++skip;
        size_t used = 0;
        const std::optional<char32_t> code =
            skip == want && want > 1 ? DecodeUtf8(std::string_view(src, skip), &used) : std::nullopt;
        const std::string eten = code ? EtenBytes(*code) : std::string();
        out += eten.empty() ? std::string("?") : eten;
        src += skip;
        srcLeft -= skip;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    char* dst = buffer;
    size_t dstLeft = sizeof buffer;
    iconv(cd, nullptr, nullptr, &dst, &dstLeft);
    out.append(buffer, dst);
    iconv_close(cd);
    return out;
}

char32_t Big5PairToUnicode(uint8_t lead, uint8_t trail)
{
    if (!IsBig5LeadByte(lead) || !IsBig5TrailByte(trail))
        return 0;
    return Table().pairs[size_t(lead - 0x81) * kTrailSpan + (trail - 0x40)];
}

std::string UnicodeToBig5(char32_t code)
{
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return {};
    if (code < 0x80)
        return std::string(1, static_cast<char>(code));
    std::string utf8;
    AppendUtf8(utf8, code);
    iconv_t cd = iconv_open("CP950", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return {};
    std::string out;
    if (!ConvertAll(cd, utf8, &out))
        out = EtenBytes(code);
    iconv_close(cd);
    return out;
}

size_t Big5Find(std::string_view text, std::string_view needle, size_t from)
{
    for (size_t i = 0; i < text.size(); i += CharLength(text, i)) {
        if (i < from)
            continue;
        if (text.substr(i, needle.size()) == needle)
            return i;
    }
    if (needle.empty() && from <= text.size())
        return text.size();
    return std::string_view::npos;
}

size_t Big5FindChar(std::string_view text, char c, size_t from)
{
    for (size_t i = 0; i < text.size(); i += CharLength(text, i)) {
        if (i >= from && text[i] == c && CharLength(text, i) == 1)
            return i;
    }
    return std::string_view::npos;
}

size_t Big5FindLastChar(std::string_view text, char c)
{
    size_t found = std::string_view::npos;
    for (size_t i = 0; i < text.size(); i += CharLength(text, i)) {
        if (text[i] == c && CharLength(text, i) == 1)
            found = i;
    }
    return found;
}

std::string_view Big5Truncate(std::string_view text, size_t maxBytes)
{
    if (text.size() <= maxBytes)
        return text;
    size_t end = 0;
    while (end < text.size()) {
        const size_t len = CharLength(text, end);
        if (end + len > maxBytes)
            break;
        end += len;
    }
    return text.substr(0, end);
}

std::string Big5ToLower(std::string_view text) { return MapAscii(text, false); }

std::string Big5ToUpper(std::string_view text) { return MapAscii(text, true); }

int Big5CompareNoCase(std::string_view a, std::string_view b)
{
    size_t i = 0;
    size_t j = 0;
    while (i < a.size() && j < b.size()) {
        const size_t la = CharLength(a, i);
        const size_t lb = CharLength(b, j);
        uint8_t ca = static_cast<uint8_t>(a[i]);
        uint8_t cb = static_cast<uint8_t>(b[j]);
        if (la == 1)
            ca = FoldLower(ca);
        if (lb == 1)
            cb = FoldLower(cb);
        if (ca != cb)
            return ca < cb ? -1 : 1;
        if (la != lb)
            return la < lb ? -1 : 1;
        if (la == 2 && a[i + 1] != b[j + 1])
            return static_cast<uint8_t>(a[i + 1]) < static_cast<uint8_t>(b[j + 1]) ? -1 : 1;
        i += la;
        j += lb;
    }
    if (i < a.size())
        return 1;
    if (j < b.size())
        return -1;
    return 0;
}

} // namespace platform
