#pragma once
// Reads arbitrary bytes with one picture reader, then draws what was read so
// that every pixel access runs over the decoded rows.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "terminal/image_impl.h"

// prepare: set up the reader before it reads.
template <typename Reader, typename Prepare>
int FuzzImageReader(const uint8_t* data, size_t size, Prepare prepare)
{
    Reader picture;
    prepare(picture);
    if (!picture.ReadImageData(data, size) || !picture.IsValid())
        return 0;
    std::vector<uint32_t> pixels(48 * 48);
    ImageSurface surface{pixels.data(), 48, 48, 48};
    picture.Draw(surface, -3, -3);
    picture.SetTransparentIndex(0);
    picture.Stretch(surface, 0, 0, 48, 48);
    return 0;
}

template <typename Reader>
int FuzzImageReader(const uint8_t* data, size_t size)
{
    return FuzzImageReader<Reader>(data, size, [](Reader&) {});
}
