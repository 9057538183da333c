#pragma once
#include "terminal/image_file_impl.h"

// The first image of a GIF file, as an 8-bit picture with the file's colour
// table as its palette. Each reading keeps its own decoder state.
class CImageGIF : public CImageFileImpl {
public:
    bool ReadImageData(const uint8_t* data, size_t size) override;
};
