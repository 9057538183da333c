#pragma once
#include "terminal/image_file_impl.h"

// JPEG pictures through libjpeg, always as 24-bit pictures; grey pictures
// are widened to colour, CMYK ones refused.
class CImageJPG : public CImageFileImpl {
public:
    bool ReadImageData(const uint8_t* data, size_t size) override;
};
