#pragma once
#include "terminal/image_file_impl.h"

// Windows and OS/2 bitmaps, uncompressed, of 1, 4, 8, 16, 24 or 32 bits per
// pixel; 16- and 32-bit pictures are kept as 24-bit ones.
class CImageBMP : public CImageFileImpl {
public:
    bool ReadImageData(const uint8_t* data, size_t size) override;
};
