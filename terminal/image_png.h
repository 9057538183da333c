#pragma once
#include "terminal/image_file_impl.h"

// PNG pictures through libpng: palette pictures become 8-bit ones with their
// palette, everything else 24-bit, alpha laid over the colour (31, 127, 255).
class CImagePNG : public CImageFileImpl {
public:
    bool ReadImageData(const uint8_t* data, size_t size) override;
    // Reads on past chunks whose checksum is wrong (the fuzz target, which
    // would otherwise stop at the checksum of every changed chunk).
    void SetIgnoreChecksums(bool ignore) { m_bIgnoreChecksums = ignore; }

private:
    bool m_bIgnoreChecksums = false;
};
