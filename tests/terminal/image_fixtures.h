#pragma once
// Shared by the picture tests: the committed picture fixtures and a plain
// pixel surface to draw on.
#include <cstdint>
#include <string>
#include <vector>

#include "terminal/image_impl.h"

namespace zelto::test {

std::string PictureFixturePath(const std::string& name);
std::vector<uint8_t> ReadPictureFixture(const std::string& name);

// A surface of its own pixels, every one set to fill.
class SurfaceBuffer {
public:
    SurfaceBuffer(int width, int height, uint32_t fill);
    ImageSurface& Surface() { return m_surface; }
    uint32_t At(int x, int y) const { return m_pixels[size_t(y) * size_t(m_surface.stride) + size_t(x)]; }

private:
    std::vector<uint32_t> m_pixels;
    ImageSurface m_surface;
};

// 0xffRRGGBB of a picture pixel, x and y counted from the top left.
uint32_t PixelFromTop(const CImageImpl& image, int x, int y);

} // namespace zelto::test
