#include "terminal/term_color_profile.h"

#include <cstdio>
#include <cstring>
#include <limits>

#include "platform/big5.h"
#include "platform/profile.h"

namespace {

constexpr std::string_view kSection = "Default";
constexpr std::string_view kFontEntry = "strFont";
constexpr size_t kFontNumberCount = 13;

std::string ColorEntry(size_t index)
{
    return "strCOLOR" + std::to_string(index);
}

void PutLong(uint8_t* out, int32_t value)
{
    uint32_t bits = uint32_t(value);
    for (int i = 0; i < 4; ++i)
        out[i] = uint8_t(bits >> (8 * i));
}

int32_t GetLong(const uint8_t* in)
{
    uint32_t bits = 0;
    for (int i = 0; i < 4; ++i)
        bits |= uint32_t(in[i]) << (8 * i);
    return int32_t(bits);
}

// The leading decimal number of text, as the C library reads it: blanks
// skipped, an optional sign, digits; 0 when there are none. Saturates.
int32_t LeadingNumber(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > int64_t(std::numeric_limits<int32_t>::max()) + 1)
            value = int64_t(std::numeric_limits<int32_t>::max()) + 1;
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<int32_t>::max())
        value = std::numeric_limits<int32_t>::max();
    return int32_t(value);
}

std::string ColorToText(COLORREF color)
{
    return std::to_string(color & 0xFF) + "," + std::to_string((color >> 8) & 0xFF) + "," +
           std::to_string((color >> 16) & 0xFF);
}

COLORREF ColorFromText(std::string_view text)
{
    // R before the first comma, G up to the second, B the rest.
    uint32_t parts[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        size_t comma = i < 2 ? text.find(',') : std::string_view::npos;
        parts[i] = uint32_t(LeadingNumber(text.substr(0, comma))) & 0xFF;
        if (comma == std::string_view::npos)
            break;
        text.remove_prefix(comma + 1);
    }
    return parts[0] | parts[1] << 8 | parts[2] << 16;
}

} // namespace

std::array<uint8_t, LogFont::kByteSize> LogFont::ToBytes() const
{
    std::array<uint8_t, kByteSize> bytes{};
    PutLong(&bytes[0], lfHeight);
    PutLong(&bytes[4], lfWidth);
    PutLong(&bytes[8], lfEscapement);
    PutLong(&bytes[12], lfOrientation);
    PutLong(&bytes[16], lfWeight);
    bytes[20] = lfItalic;
    bytes[21] = lfUnderline;
    bytes[22] = lfStrikeOut;
    bytes[23] = lfCharSet;
    bytes[24] = lfOutPrecision;
    bytes[25] = lfClipPrecision;
    bytes[26] = lfQuality;
    bytes[27] = lfPitchAndFamily;
    std::string_view face = platform::Big5Truncate(lfFaceName, kFaceSize - 1);
    std::memcpy(&bytes[28], face.data(), face.size());
    return bytes;
}

std::optional<LogFont> LogFont::FromBytes(const uint8_t* data, size_t size)
{
    if (!data || size != kByteSize)
        return std::nullopt;
    const uint8_t* face = data + 28;
    const void* end = std::memchr(face, 0, kFaceSize);
    if (!end)
        return std::nullopt;
    LogFont font;
    font.lfHeight = GetLong(data);
    font.lfWidth = GetLong(data + 4);
    font.lfEscapement = GetLong(data + 8);
    font.lfOrientation = GetLong(data + 12);
    font.lfWeight = GetLong(data + 16);
    font.lfItalic = data[20];
    font.lfUnderline = data[21];
    font.lfStrikeOut = data[22];
    font.lfCharSet = data[23];
    font.lfOutPrecision = data[24];
    font.lfClipPrecision = data[25];
    font.lfQuality = data[26];
    font.lfPitchAndFamily = data[27];
    font.lfFaceName.assign(reinterpret_cast<const char*>(face), static_cast<const uint8_t*>(end) - face);
    return font;
}

CTermColorProfile::CTermColorProfile(platform::Profile& profile)
    : m_profile(&profile)
{
    Load();
}

const CTermColorProfile::ColorTable& CTermColorProfile::DefaultColors()
{
    static const ColorTable colors = {
        0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0, 0x000080,
        0x000000, 0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF,
    };
    return colors;
}

LogFont CTermColorProfile::DefaultFont()
{
    LogFont font;
    font.lfHeight = 18;
    font.lfWidth = 9;
    font.lfWeight = 400;
    font.lfCharSet = 136;
    font.lfOutPrecision = 3;
    font.lfClipPrecision = 2;
    font.lfQuality = 1;
    font.lfPitchAndFamily = 0x31;
    font.lfFaceName = platform::Utf8ToBig5("細明體");
    return font;
}

void CTermColorProfile::Load()
{
    for (size_t i = 0; i < kColorCount; ++i) {
        std::string entry = ColorEntry(i);
        std::string text = m_profile->GetProfileString(kSection, entry);
        if (text.empty()) {
            m_colors[i] = DefaultColors()[i];
            m_profile->WriteProfileString(kSection, entry, ColorToText(m_colors[i]));
        } else {
            m_colors[i] = ColorFromText(text);
        }
    }
    m_font = DefaultFont();
    std::string text = m_profile->GetProfileString(kSection, kFontEntry);
    if (text.empty())
        m_profile->WriteProfileString(kSection, kFontEntry, FontToText());
    else
        SetFontFromText(text);
}

void CTermColorProfile::Save()
{
    for (size_t i = 0; i < kColorCount; ++i)
        m_profile->WriteProfileString(kSection, ColorEntry(i), ColorToText(m_colors[i]));
    m_profile->WriteProfileString(kSection, kFontEntry, FontToText());
}

bool CTermColorProfile::SetFontFromText(std::string_view text)
{
    int32_t numbers[kFontNumberCount];
    for (size_t i = 0; i < kFontNumberCount; ++i) {
        size_t comma = text.find(',');
        if (comma == std::string_view::npos)
            return false;
        numbers[i] = LeadingNumber(text.substr(0, comma));
        text.remove_prefix(comma + 1);
    }
    LogFont font;
    font.lfHeight = numbers[0];
    font.lfWidth = numbers[1];
    font.lfEscapement = numbers[2];
    font.lfOrientation = numbers[3];
    font.lfWeight = numbers[4];
    font.lfItalic = uint8_t(numbers[5]);
    font.lfUnderline = uint8_t(numbers[6]);
    font.lfStrikeOut = uint8_t(numbers[7]);
    font.lfCharSet = uint8_t(numbers[8]);
    font.lfOutPrecision = uint8_t(numbers[9]);
    font.lfClipPrecision = uint8_t(numbers[10]);
    font.lfQuality = uint8_t(numbers[11]);
    font.lfPitchAndFamily = uint8_t(numbers[12]);
    // The face is everything after the 13th comma, blanks and all.
    font.lfFaceName = std::string(text);
    SetFont(font);
    return true;
}

std::string CTermColorProfile::FontToText() const
{
    const LogFont& f = m_font;
    char numbers[160];
    std::snprintf(numbers, sizeof numbers, "%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,", int(f.lfHeight),
                  int(f.lfWidth), int(f.lfEscapement), int(f.lfOrientation), int(f.lfWeight), f.lfItalic,
                  f.lfUnderline, f.lfStrikeOut, f.lfCharSet, f.lfOutPrecision, f.lfClipPrecision, f.lfQuality,
                  f.lfPitchAndFamily);
    return numbers + f.lfFaceName;
}

void CTermColorProfile::SetFont(const LogFont& font)
{
    m_font = font;
    // A face never outgrows the 32 bytes of its stored form.
    std::string_view face = font.lfFaceName;
    face = face.substr(0, face.find('\0'));
    m_font.lfFaceName = std::string(platform::Big5Truncate(face, LogFont::kFaceSize - 1));
}
