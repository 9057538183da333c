#pragma once
// A picture file of any known format, read by the reader its extension names.
#include <cstdint>
#include <memory>
#include <string>

#include "terminal/image_impl.h"

enum ImageType : int {
    IMAGE_TYPE_UNKNOWN = -1,
    IMAGE_TYPE_BMP = 0,
    IMAGE_TYPE_JPG = 1,
    IMAGE_TYPE_GIF = 2,
    IMAGE_TYPE_XPM = 3, // known, but no reader
    IMAGE_TYPE_PNG = 4,
};

// The text after the last "."; empty when there is none or nothing follows it.
std::string GetFileExtension(const std::string& fileName);
// The type an extension names, compared without regard to letter case.
int FindImageType(const std::string& extension);

class CImage {
public:
    CImage() = default;
    CImage(const CImage&) = delete;
    CImage& operator=(const CImage&) = delete;

    // Reads a file; type -1 takes it from the extension.
    bool Load(const std::string& fileName, int type = IMAGE_TYPE_UNKNOWN);
    // Makes the reader of a type, dropping the old one; false for a type without one.
    bool CreateImpl(const std::string& fileName, int type);
    bool Create(int width, int height, int depth, int colorType = -1);

    int GetType() const { return m_type; }
    const std::string& GetFileName() const { return m_fileName; }
    CImageImpl* GetImpl() { return m_impl.get(); }
    const CImageImpl* GetImpl() const { return m_impl.get(); }
    bool IsValid() const { return m_impl && m_impl->IsValid(); }

    int GetEffWidth() const { return m_impl ? m_impl->GetEffWidth() : 0; }
    int GetWidth() const { return m_impl ? m_impl->GetWidth() : 0; }
    int GetHeight() const { return m_impl ? m_impl->GetHeight() : 0; }
    int GetDepth() const { return m_impl ? m_impl->GetDepth() : 0; }
    int GetColorType() const { return m_impl ? m_impl->GetColorType() : 0; }
    uint8_t* GetBits() { return m_impl ? m_impl->GetBits() : nullptr; }
    bool IsInside(int x, int y) const { return m_impl && m_impl->IsInside(x, y); }

    bool Draw(ImageSurface& target, int x, int y, int width = -1, int height = -1,
              int srcX = 0, int srcY = 0) const;
    bool Stretch(ImageSurface& target, int destX, int destY, int destWidth, int destHeight,
                 int srcX = 0, int srcY = 0, int srcWidth = -1, int srcHeight = -1) const;
    int GetPixelIndex(int x, int y) const;
    bool GetPixelColor(int x, int y, uint8_t& red, uint8_t& green, uint8_t& blue) const;
    bool SetPixelIndex(int x, int y, int index);
    bool SetPixelColor(int x, int y, uint8_t red, uint8_t green, uint8_t blue);
    void SetPaletteRGB(int count, const uint8_t* red, const uint8_t* green, const uint8_t* blue);
    void SetPaletteTriples(int count, const uint8_t* triples);
    void SetPalette(ImagePalette palette);
    const ImagePalette* GetPalette() const;

private:
    int m_type = IMAGE_TYPE_UNKNOWN;
    std::string m_fileName;
    std::unique_ptr<CImageImpl> m_impl;
};
