#pragma once
#include "terminal/image_file_impl.h"

// Windows and OS/2 bitmaps of 1, 4, 8, 16, 24 or 32 bits per pixel:
// uncompressed, run-length coded (8 and 4 bits) or with colour masks (16 and
// 32 bits). Pictures deeper than 8 bits are kept as 24-bit ones.
class CImageBMP : public CImageFileImpl {
public:
    bool ReadImageData(const uint8_t* data, size_t size) override;
};
