#include "tests/terminal/image_fixtures.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace zelto::test {

std::string PictureFixturePath(const std::string& name)
{
    return std::string(ZELTO_FIXTURES_DIR) + "/pictures/" + name;
}

std::vector<uint8_t> ReadPictureFixture(const std::string& name)
{
    std::ifstream in(PictureFixturePath(name), std::ios::binary);
    if (!in)
        throw std::runtime_error("missing picture fixture " + name);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

SurfaceBuffer::SurfaceBuffer(int width, int height, uint32_t fill)
    : m_pixels(size_t(width) * size_t(height), fill), m_surface{m_pixels.data(), width, height, width}
{
}

uint32_t PixelFromTop(const CImageImpl& image, int x, int y)
{
    uint8_t red = 0, green = 0, blue = 0;
    if (!image.GetPixelColor(x, image.GetHeight() - 1 - y, red, green, blue))
        throw std::out_of_range("pixel outside the picture");
    return 0xff000000u | uint32_t(red) << 16 | uint32_t(green) << 8 | blue;
}

} // namespace zelto::test
