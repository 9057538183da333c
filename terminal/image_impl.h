#pragma once
// A picture held as a device-independent bitmap: one block with the info
// header, the colour table and the rows bottom-up, plus an optional palette.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct PaletteEntry {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    uint8_t flags = 0;
    bool operator==(const PaletteEntry&) const = default;
};
using ImagePalette = std::vector<PaletteEntry>;

// A 32-bit surface to draw on, one 0xffRRGGBB value per pixel (the layout of
// an RGB32 QImage). A surface without pixels is a missing target.
struct ImageSurface {
    uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0; // pixels from one row to the next
};

// The DIB's leading header, in file byte order on little-endian machines.
struct BitmapInfoHeader {
    uint32_t size;
    int32_t width;
    int32_t height;
    uint16_t planes;
    uint16_t bitCount;
    uint32_t compression;
    uint32_t sizeImage;
    int32_t xPelsPerMeter;
    int32_t yPelsPerMeter;
    uint32_t clrUsed;
    uint32_t clrImportant;
};
static_assert(sizeof(BitmapInfoHeader) == 40);

class CImageImpl {
public:
    // No picture may need more bytes than this: background-sized pictures fit
    // easily, and no file can ask for an unbounded allocation.
    static constexpr size_t kMaxImageBytes = size_t{64} << 20;
    static constexpr int kMaxDimension = 65535;

    CImageImpl() = default;
    virtual ~CImageImpl() = default;
    CImageImpl(const CImageImpl&) = delete;
    CImageImpl& operator=(const CImageImpl&) = delete;

    // Depth 1, 4, 8 or 24. colorType -1 takes 0 for indexed depths, 2 above.
    bool Create(int width, int height, int depth, int colorType = -1);
    virtual bool ReadImage(const std::string& fileName);

    bool IsValid() const { return !m_dib.empty(); }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    int GetDepth() const { return m_depth; }
    int GetColorType() const { return m_colorType; }
    int GetEffWidth() const { return m_effWidth; }
    uint8_t* GetBits() { return m_bits; }
    const uint8_t* GetBits() const { return m_bits; }
    const std::vector<uint8_t>& GetDib() const { return m_dib; }
    int GetTransparentIndex() const { return m_transparentIndex; }
    void SetTransparentIndex(int index) { m_transparentIndex = index; }

    // Pixel access; y counts DIB rows, so row 0 is the bottom of the picture.
    bool IsInside(int x, int y) const;
    int GetPixelIndex(int x, int y) const;
    bool SetPixelIndex(int x, int y, int index);
    bool GetPixelColor(int x, int y, uint8_t& red, uint8_t& green, uint8_t& blue) const;
    bool SetPixelColor(int x, int y, uint8_t red, uint8_t green, uint8_t blue);

    void SetPalette(ImagePalette palette);
    // A missing green array takes the red one, a missing blue one the green one.
    void SetPaletteRGB(int count, const uint8_t* red, const uint8_t* green, const uint8_t* blue);
    void SetPaletteTriples(int count, const uint8_t* triples);
    const ImagePalette* GetPalette() const { return m_palette ? &*m_palette : nullptr; }

    // Copies the picture unscaled with its top-left source pixel (srcX, srcY),
    // counted from the top, at (x, y); -1 sizes mean the rest of the picture.
    bool Draw(ImageSurface& target, int x, int y, int width = -1, int height = -1,
              int srcX = 0, int srcY = 0) const;
    // Scales a source rectangle (from the top) onto a destination rectangle,
    // nearest pixel; the transparent index, when set, leaves the target as it was.
    bool Stretch(ImageSurface& target, int destX, int destY, int destWidth, int destHeight,
                 int srcX = 0, int srcY = 0, int srcWidth = -1, int srcHeight = -1) const;

private:
    int IndexAt(const uint8_t* row, int x) const;
    uint32_t ColorOfIndex(int index) const;
    uint32_t ColorAt(int x, int row) const;

    uint8_t* m_bits = nullptr;
    int m_width = 0;
    int m_height = 0;
    int m_depth = 0;
    int m_colorType = 0;
    int m_effWidth = 0;
    std::vector<uint8_t> m_dib;
    int m_transparentIndex = -1;
    std::optional<ImagePalette> m_palette;
};

// Bytes per DIB row, 32-bit aligned; 0 when the row would be absurdly long.
size_t DibRowBytes(int width, int depth);
// A zero-filled DIB block: header, colour table (the 16 standard colours
// repeated for indexed depths) and rows. Empty when the size is refused.
std::vector<uint8_t> CreateDib(int depth, int width, int height);
// Turns the DIB's colour table into palette indices 0..n-1 (16 bits each).
void SetDibColorTable(std::vector<uint8_t>& dib, const ImagePalette& palette);
ImagePalette CreatePaletteRGB(int count, const uint8_t* red, const uint8_t* green, const uint8_t* blue);
int GetNearestIndex(const ImagePalette& palette, uint8_t red, uint8_t green, uint8_t blue);
bool GetPaletteColor(const ImagePalette& palette, int index, uint8_t& red, uint8_t& green, uint8_t& blue);
