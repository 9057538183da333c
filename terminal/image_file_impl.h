#pragma once
// A picture read from a file: the file is read whole, then its bytes are
// decoded by the reader of its format.
#include <cstddef>
#include <cstdint>
#include <string>

#include "terminal/image_impl.h"

class CImageFileImpl : public CImageImpl {
public:
    // Larger files are refused before they are read.
    static constexpr uintmax_t kMaxFileBytes = uintmax_t{128} << 20;

    bool ReadImage(const std::string& fileName) override;
    // Decodes a whole file held in memory (data may be null when size is 0).
    virtual bool ReadImageData(const uint8_t* data, size_t size) = 0;

    const std::string& GetFileName() const { return m_fileName; }

private:
    std::string m_fileName;
};
