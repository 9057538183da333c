#pragma once
// The terminal's eighteen colours and its font, kept in the profile section
// "Default". Also the font description shared by the settings record.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {
class Profile;
}

// 0x00BBGGRR, as stored values and other programs expect.
using COLORREF = uint32_t;

// A font as Windows describes it (LOGFONTA). The stored form is exactly the
// 60 bytes of that structure, little-endian, face name NUL-terminated.
struct LogFont {
    static constexpr size_t kByteSize = 60;
    static constexpr size_t kFaceSize = 32;

    int32_t lfHeight = 0;
    int32_t lfWidth = 0;
    int32_t lfEscapement = 0;
    int32_t lfOrientation = 0;
    int32_t lfWeight = 0;
    uint8_t lfItalic = 0;
    uint8_t lfUnderline = 0;
    uint8_t lfStrikeOut = 0;
    uint8_t lfCharSet = 0;
    uint8_t lfOutPrecision = 0;
    uint8_t lfClipPrecision = 0;
    uint8_t lfQuality = 0;
    uint8_t lfPitchAndFamily = 0;
    // CP950 bytes, at most kFaceSize - 1 of them.
    std::string lfFaceName;

    bool operator==(const LogFont&) const = default;

    std::array<uint8_t, kByteSize> ToBytes() const;
    // Only an exactly 60-byte block whose face is NUL-terminated.
    static std::optional<LogFont> FromBytes(const uint8_t* data, size_t size);
};

class CTermColorProfile {
public:
    static constexpr size_t kColorCount = 18;
    // Index of the link highlight colour.
    static constexpr size_t kHighlightIndex = 8;
    using ColorTable = std::array<COLORREF, kColorCount>;

    // Loads at once; profile must outlive this object.
    explicit CTermColorProfile(platform::Profile& profile);
    virtual ~CTermColorProfile() = default;

    void Load();
    void Save();

    // Reads the 13 numbers and the face (all the text after the 13th comma).
    // A text with fewer fields leaves the font as it is and gives false.
    bool SetFontFromText(std::string_view text);
    std::string FontToText() const;

    void CopyFontTo(LogFont& font) const { font = m_font; }
    void SetFont(const LogFont& font);
    const LogFont& Font() const { return m_font; }

    void GetColors(ColorTable& colors) const { colors = m_colors; }
    void SetColors(const ColorTable& colors) { m_colors = colors; }

    static const ColorTable& DefaultColors();
    static LogFont DefaultFont();

private:
    platform::Profile* m_profile;
    ColorTable m_colors = DefaultColors();
    LogFont m_font;
};
