#include "terminal/image.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "terminal/image_bmp.h"
#include "terminal/image_gif.h"
#include "terminal/image_jpg.h"
#include "terminal/image_png.h"

namespace {

struct ExtensionType {
    std::string_view extension;
    int type;
};

// Sorted by extension for the binary search.
constexpr std::array<ExtensionType, 5> kExtensionTypes = {{
    {"BMP", IMAGE_TYPE_BMP},
    {"GIF", IMAGE_TYPE_GIF},
    {"JPG", IMAGE_TYPE_JPG},
    {"PNG", IMAGE_TYPE_PNG},
    {"XPM", IMAGE_TYPE_XPM},
}};

int CompareNoCase(std::string_view a, std::string_view b)
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const int ca = std::toupper(static_cast<unsigned char>(a[i]));
        const int cb = std::toupper(static_cast<unsigned char>(b[i]));
        if (ca != cb)
            return ca - cb;
    }
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

} // namespace

std::string GetFileExtension(const std::string& fileName)
{
    const size_t dot = fileName.rfind('.');
    if (dot == std::string::npos)
        return {};
    return fileName.substr(dot + 1);
}

int FindImageType(const std::string& extension)
{
    size_t low = 0;
    size_t high = kExtensionTypes.size();
    while (low < high) {
        const size_t middle = (low + high) / 2;
        const int order = CompareNoCase(extension, kExtensionTypes[middle].extension);
        if (order == 0)
            return kExtensionTypes[middle].type;
        if (order < 0)
            high = middle;
        else
            low = middle + 1;
    }
    return IMAGE_TYPE_UNKNOWN;
}

bool CImage::Load(const std::string& fileName, int type)
{
    m_fileName = fileName;
    if (type == IMAGE_TYPE_UNKNOWN)
        type = FindImageType(GetFileExtension(fileName));
    if ((!m_impl || type != m_type) && !CreateImpl(fileName, type))
        return false;
    return m_impl->ReadImage(fileName);
}

bool CImage::CreateImpl(const std::string& fileName, int type)
{
    m_impl.reset();
    m_fileName = fileName;
    m_type = type;
    switch (type) {
    case IMAGE_TYPE_BMP:
        m_impl = std::make_unique<CImageBMP>();
        break;
    case IMAGE_TYPE_JPG:
        m_impl = std::make_unique<CImageJPG>();
        break;
    case IMAGE_TYPE_GIF:
        m_impl = std::make_unique<CImageGIF>();
        break;
    case IMAGE_TYPE_PNG:
        m_impl = std::make_unique<CImagePNG>();
        break;
    default:
        return false;
    }
    return true;
}

bool CImage::Create(int width, int height, int depth, int colorType)
{
    if (!m_impl && !CreateImpl(m_fileName, IMAGE_TYPE_BMP))
        return false;
    return m_impl->Create(width, height, depth, colorType);
}

bool CImage::Draw(ImageSurface& target, int x, int y, int width, int height, int srcX, int srcY) const
{
    return m_impl && m_impl->Draw(target, x, y, width, height, srcX, srcY);
}

bool CImage::Stretch(ImageSurface& target, int destX, int destY, int destWidth, int destHeight,
                     int srcX, int srcY, int srcWidth, int srcHeight) const
{
    return m_impl && m_impl->Stretch(target, destX, destY, destWidth, destHeight, srcX, srcY, srcWidth, srcHeight);
}

int CImage::GetPixelIndex(int x, int y) const
{
    return m_impl ? m_impl->GetPixelIndex(x, y) : -1;
}

bool CImage::GetPixelColor(int x, int y, uint8_t& red, uint8_t& green, uint8_t& blue) const
{
    return m_impl && m_impl->GetPixelColor(x, y, red, green, blue);
}

bool CImage::SetPixelIndex(int x, int y, int index)
{
    return m_impl && m_impl->SetPixelIndex(x, y, index);
}

bool CImage::SetPixelColor(int x, int y, uint8_t red, uint8_t green, uint8_t blue)
{
    return m_impl && m_impl->SetPixelColor(x, y, red, green, blue);
}

void CImage::SetPaletteRGB(int count, const uint8_t* red, const uint8_t* green, const uint8_t* blue)
{
    if (m_impl)
        m_impl->SetPaletteRGB(count, red, green, blue);
}

void CImage::SetPaletteTriples(int count, const uint8_t* triples)
{
    if (m_impl)
        m_impl->SetPaletteTriples(count, triples);
}

void CImage::SetPalette(ImagePalette palette)
{
    if (m_impl)
        m_impl->SetPalette(std::move(palette));
}

const ImagePalette* CImage::GetPalette() const
{
    return m_impl ? m_impl->GetPalette() : nullptr;
}
